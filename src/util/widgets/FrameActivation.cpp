/*
 * Each time the window is shown, follows its QMdiSubWindow parent and calls the callback when that
 * frame turns active; the window owns this filter.
 */
#include "util/widgets/FrameActivation.h"

#include <QEvent>
#include <QMdiSubWindow>

namespace util {

FrameActivation::FrameActivation(QWidget* window, std::function<void()> activated)
    : QObject(window), window_(window), activated_(std::move(activated)) {
    window->installEventFilter(this);
}

bool FrameActivation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Show) {
        follow();
    }
    return QObject::eventFilter(watched, event);
}

void FrameActivation::follow() {
    auto* frame = qobject_cast<QMdiSubWindow*>(window_->parentWidget());
    // Without a frame parent, or with the frame already followed, nothing is connected, so
    // repeated Show events never double the callback.
    if (!frame || frame == followed_) {
        return;
    }
    followed_ = frame;
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        // Only the change into the active state counts.
        if (!(before & Qt::WindowActive) && (now & Qt::WindowActive)) {
            activated_();
        }
    });
}

}  // namespace util
