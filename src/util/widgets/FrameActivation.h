#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QMdiSubWindow;
class QWidget;

namespace util {

// Calls `activated` each time the frame child hosting `window` becomes the active one: a window
// of the frame gains the focus that way. It follows the window into whatever frame child shows it.
class FrameActivation : public QObject {
    Q_OBJECT
public:
    FrameActivation(QWidget* window, std::function<void()> activated);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QWidget* window_;
    std::function<void()> activated_;
    QPointer<QMdiSubWindow> followed_;
};

}  // namespace util
