/*
 * Keeps a QSizeGrip in the bottom right corner of its window and hides it while the enclosing
 * top-level window or MDI sub-window is maximised or full screen. It watches the window's events
 * to move itself on resize and to find the host again on show or reparenting. It also watches the
 * host's events for state changes.
 */
#include "util/widgets/CornerGrip.h"

#include <QEvent>
#include <QMdiSubWindow>

namespace util {

CornerGrip::CornerGrip(QWidget* window) : QSizeGrip(window), window_(window) {
    setObjectName(QStringLiteral("SizeGrip"));
    window_->installEventFilter(this);
    followHost();
    place();
}

bool CornerGrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        switch (event->type()) {
            case QEvent::Resize:
                place();
                break;
            case QEvent::Show:
            case QEvent::ParentChange:
                followHost();
                break;
            default:
                break;
        }
    }
    // When the window is itself the host, both checks can act on the same event.
    if (watched == host_ && event->type() == QEvent::WindowStateChange) {
        updateVisibility();
    }
    return QSizeGrip::eventFilter(watched, event);
}

void CornerGrip::place() {
    const QSize size = sizeHint();
    resize(size);
    move(window_->width() - size.width(), window_->height() - size.height());
    // Raising keeps the grip above sibling widgets added later.
    raise();
}

void CornerGrip::followHost() {
    QWidget* host = window_;
    // Climbs to the first top-level window or MDI sub-window, whose maximised state decides
    // whether the grip shows.
    while (host && !host->isWindow() && !qobject_cast<QMdiSubWindow*>(host)) {
        host = host->parentWidget();
    }
    if (host == host_) {
        updateVisibility();
        return;
    }
    // The filter on window_ itself is never removed, because it is installed once for place and
    // followHost.
    if (host_ && host_ != window_) {
        host_->removeEventFilter(this);
    }
    host_ = host;
    if (host_ && host_ != window_) {
        host_->installEventFilter(this);
    }
    updateVisibility();
}

void CornerGrip::updateVisibility() {
    const bool maximised = host_ && (host_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    setVisible(!maximised);
    if (!maximised) {
        place();
    }
}

}  // namespace util
