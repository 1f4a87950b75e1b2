/*
 * Delays a background deadline count until the watched window's first paint has gone through, then
 * runs it on a BackgroundRead owned by this object. startAfterFirstPaint records the days and sets
 * a pending flag. The event filter spots the first paint, removes itself and queues start for a
 * later turn of the event loop.
 */
#include "app/DeadlineCount.h"

#include <QDate>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "store/BackgroundRead.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/Deadlines.h"

namespace app {

DeadlineCount::DeadlineCount(QWidget* window)
    : QObject(window), window_(window), read_(new store::BackgroundRead(this)) {
    window->installEventFilter(this);
}

void DeadlineCount::startAfterFirstPaint(int days) {
    days_ = days;
    pending_ = true;
    if (painted_) {
        start();
    }
}

bool DeadlineCount::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        window_->removeEventFilter(this);
        // Once this paint is on the screen.
        QTimer::singleShot(0, this, [this] {
            if (pending_) {
                start();
            }
        });
    }
    return QObject::eventFilter(watched, event);
}

void DeadlineCount::start() {
    pending_ = false;
    // A request made while a count runs is dropped, and pending_ is already cleared, so it is not
    // retried.
    if (read_->running()) {
        return;  // the count under way gives the answer
    }
    const int days = days_;
    const QDate today = QDate::currentDate();
    // Shared, so both the work lambda and the completion lambda reach the same number after start
    // returns.
    auto count = std::make_shared<int>(0);
    try {
        read_->start(
            [days, today, count](store::Database& db) {
                *count = static_cast<int>(store::Deadlines::due(db, today, days).size());
            },
            [this, count](const QString& error) { Q_EMIT counted(error.isEmpty() ? *count : 0); });
    } catch (const store::DatabaseError&) {
        Q_EMIT counted(0);
    }
}

}  // namespace app
