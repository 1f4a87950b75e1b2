/*
 * Runs one read of the work database on a QThread with its own connection and posts the outcome
 * back through the owner's event loop. The owner and the thread share a mutex-guarded record of
 * the connection in use and of whether the owner is gone. The destructor sets that flag,
 * interrupts the connection and waits for the thread to end. A test hook, copied when each read
 * starts, can run just before the read.
 */
#include "store/BackgroundRead.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DatabaseError.h"

namespace store {

// What the reading thread and the asking thread both touch.
struct BackgroundRead::Shared {
    QMutex mutex;
    Database* reading = nullptr;
    bool dropped = false;
};

namespace {

// A function-local static; start() copies it into each thread, so a later change affects only
// reads started afterwards.
std::function<void()>& beforeRead() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void BackgroundRead::setBeforeRead(const std::function<void()>& hook) {
    beforeRead() = hook;
}

BackgroundRead::BackgroundRead(QObject* parent) : QObject(parent), shared_(std::make_shared<Shared>()) {}

BackgroundRead::~BackgroundRead() {
    if (!thread_) {
        return;
    }
    {
        QMutexLocker lock(&shared_->mutex);
        shared_->dropped = true;
        if (shared_->reading) {
            shared_->reading->interrupt();
        }
    }
    thread_->wait();
    delete thread_;
}

bool BackgroundRead::running() const {
    return thread_ && !thread_->isFinished();
}

bool BackgroundRead::start(Read read, Done done) {
    if (running()) {
        return false;
    }
    // The thread of an earlier, finished read is deleted only now, because running() still reads
    // it after it ends.
    delete thread_;
    thread_ = nullptr;
    auto opener = DataStore::workConnectionOpener();
    // shared is captured by value, so the record stays alive for the thread even while the owner
    // is being destroyed.
    thread_ = QThread::create([this, shared = shared_, opener = std::move(opener), hook = beforeRead(),
                               read = std::move(read), done = std::move(done)] {
        QString error;
        try {
            const std::unique_ptr<Database> db = opener();
            {
                QMutexLocker lock(&shared->mutex);
                // An owner dropped before the connection was registered ends the thread here, with
                // no callback.
                if (shared->dropped) {
                    return;
                }
                shared->reading = db.get();
            }
            try {
                if (hook) {
                    hook();
                }
                read(*db);
            } catch (const DatabaseError& failure) {
                error = failure.message();
            }
            QMutexLocker lock(&shared->mutex);
            shared->reading = nullptr;
            // An owner dropped during the read gets no callback, since a queued call would reach
            // an object already destroyed.
            if (shared->dropped) {
                return;
            }
        } catch (const DatabaseError& failure) {
            error = failure.message();
        }
        // Queued to this object, so done runs on the asking thread; error stays empty on success.
        QMetaObject::invokeMethod(
            this, [done, error] { done(error); }, Qt::QueuedConnection);
    });
    thread_->setObjectName(QStringLiteral("lettura archivio"));
    thread_->start(QThread::LowPriority);
    return true;
}

}  // namespace store
