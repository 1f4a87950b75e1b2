#pragma once

#include <QPointer>
#include <QSizeGrip>

namespace util {

// The size grip of a resizable window: it sits in the window's bottom right corner, resizes the
// window (or the frame's child window that holds it) from that corner, and is hidden while that
// window is maximised.
class CornerGrip : public QSizeGrip {
    Q_OBJECT
public:
    explicit CornerGrip(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void followHost();
    void updateVisibility();

    QWidget* window_;
    QPointer<QWidget> host_;  // the window that is maximised or not: top level or frame child
};

}  // namespace util
