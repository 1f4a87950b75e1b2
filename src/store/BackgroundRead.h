#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QThread;

namespace store {

class Database;

// Reads the work database on a thread of its own, with a connection of its own, and hands the
// outcome back on the thread that asked: a window stays responsive while a large archive is read.
// Dropping the reader (its window closed) stops the read under way through the engine and waits
// only for that, never for the whole read.
class BackgroundRead : public QObject {
    Q_OBJECT
public:
    // On the reading thread; throws DatabaseError.
    using Read = std::function<void(Database&)>;
    // On the asking thread once the read is over; error is empty when it succeeded.
    using Done = std::function<void(const QString& error)>;

    explicit BackgroundRead(QObject* parent = nullptr);
    ~BackgroundRead() override;

    // Starts the read; false, and nothing starts, while another is under way. A work file must be
    // open (DatabaseError otherwise, thrown here).
    bool start(Read read, Done done);
    bool running() const;

    // Called on the reading thread just before each read started from now on: for tests, which
    // see what the asking thread had done by then, or hold the read back.
    static void setBeforeRead(const std::function<void()>& hook);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    QThread* thread_ = nullptr;
};

}  // namespace store
