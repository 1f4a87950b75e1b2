#pragma once

#include <QObject>
#include <QSize>

class QMdiArea;

namespace app {

// The main window's background picture (":/icons/sfondo.svg"): drawn to fill the frame's empty
// area, again whenever the area changes size, behind the child windows.
class FrameBackground : public QObject {
    Q_OBJECT
public:
    explicit FrameBackground(QMdiArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintFor(const QSize& size);

    QMdiArea* area_;
    QSize drawn_;
};

}  // namespace app
