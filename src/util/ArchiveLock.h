#pragma once

#include <QString>

namespace util {

// The lock of a data root (".vellaro-uso/archivio.lock" in it). Every program on the data root holds it shared
// while it runs: the program's window for its whole run, a command-line job while it works. The
// jobs that replace or re-key the archive (a restore, a password change) hold it exclusive, so
// that they never pull the files from under another program, and a program never opens files
// that are being replaced. Nothing waits: a hold that another program's is in the way of is
// refused at once, with the reason in Italian.
//
// The operating system keeps the lock (an open-file-description lock on Linux, LockFileEx on
// Windows) and drops it when the process ends, however it ends: a killed program never leaves
// the archive locked. Who holds it (program, user, computer, process) is written into a side
// file beside the lock only to name them in a refusal; the lock never depends on it.
class ArchiveLock {
public:
    enum class Hold { None, Shared, Exclusive };

    ArchiveLock() = default;
    ~ArchiveLock();
    ArchiveLock(const ArchiveLock&) = delete;
    ArchiveLock& operator=(const ArchiveLock&) = delete;

    // Takes the lock of the data root (creating the folder and the lock file when missing), or
    // changes the hold of this one: shared to exclusive and back. program names the holder in other
    // programs' refusals ("Vellaro", "vellaro restore"). False, with refusal(), when another
    // program's hold is in the way or the lock file cannot be used; the hold is then as it was.
    bool take(const QString& dataRoot, Hold hold, const QString& program);
    void release();

    Hold hold() const { return hold_; }
    const QString& dataRoot() const { return dataRoot_; }
    // The holder named by the last successful take().
    const QString& program() const { return program_; }
    // Why the last take() failed, in Italian; empty after a success.
    const QString& refusal() const { return refusal_; }

    static QString lockFile(const QString& dataRoot);
    // The process's own hold: the program's window and the command-line jobs keep theirs here.
    static ArchiveLock& ofProcess();

private:
    enum class Outcome { Done, HeldByAnother, Failed };
    Outcome lock(Hold hold, int* error);
    void writeHolder(const QString& program);
    void removeHolder();
    QString holdersText() const;

    QString dataRoot_;
    Hold hold_ = Hold::None;
    QString refusal_;
    QString program_;
    QString holderFile_;
#ifdef Q_OS_WIN
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace util
