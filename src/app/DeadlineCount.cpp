#include "app/DeadlineCount.h"

#include <QDate>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/Deadlines.h"

namespace app {

namespace {

std::function<void()>& beforeQuery() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

DeadlineCount::DeadlineCount(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

DeadlineCount::~DeadlineCount() {
    if (thread_) {
        thread_->wait();
        delete thread_;
    }
}

void DeadlineCount::setBeforeQuery(const std::function<void()>& hook) {
    beforeQuery() = hook;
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
    if (thread_) {
        if (!thread_->isFinished()) {
            return;  // the count under way gives the answer
        }
        delete thread_;
        thread_ = nullptr;
    }
    std::unique_ptr<store::Database> connection;
    try {
        connection = store::DataStore::openWorkConnection();
    } catch (const store::DatabaseError&) {
        Q_EMIT counted(0);
        return;
    }
    const int days = days_;
    const QDate today = QDate::currentDate();
    const std::function<void()> hook = beforeQuery();
    thread_ = QThread::create([this, days, today, hook, db = std::shared_ptr<store::Database>(std::move(connection))] {
        int count = 0;
        try {
            if (hook) {
                hook();
            }
            count = static_cast<int>(store::Deadlines::due(*db, today, days).size());
        } catch (const store::DatabaseError&) {
            count = 0;
        }
        QMetaObject::invokeMethod(
            this, [this, count] { Q_EMIT counted(count); }, Qt::QueuedConnection);
    });
    thread_->setObjectName(QStringLiteral("conteggio scadenze"));
    thread_->start(QThread::LowPriority);
}

}  // namespace app
