/*
 * Implements `ArchiveLock` with an operating-system lock on one lock file per data root. Each hold
 * also gets a holder file naming its program, user, host and process. `take()` creates the folder
 * when nothing is held, calls the platform's `lock()` and, on success, writes the holder file. On
 * refusal, `holdersText()` reads the other holder files to name them in the Italian message.
 * `release()` removes this hold's holder file, then closes the handle or descriptor, which drops
 * the lock. `dataRoot_`, `hold_`, `holderFile_` and the open handle persist between calls, so a
 * second `take()` on the same root changes the hold on the already open file.
 */
#include "util/ArchiveLock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <atomic>
#include <cerrno>
#include <filesystem>

#include "util/FileErrorText.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace util {

namespace {

// A hidden folder of the data root, outside what a backup carries and a restore replaces: the
// lock file, and one file for each holder saying who it is.
const QString kFolderName = QStringLiteral(".vellaro-uso");
const QString kLockName = QStringLiteral("archivio.lock");
const QString kHolderSuffix = QStringLiteral(".chi");
// At most this many other holders are named in one refusal.
constexpr int kHoldersNamed = 4;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

qint64 ownProcess() {
#ifdef Q_OS_WIN
    return static_cast<qint64>(GetCurrentProcessId());
#else
    return static_cast<qint64>(::getpid());
#endif
}

QString userName() {
    const QString user = qEnvironmentVariable("USER");
    // `USER` is tried first, then `USERNAME`.
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

// A process of this computer that is gone leaves its holder file behind only when it was killed.
bool processIsGone(qint64 process) {
#ifdef Q_OS_WIN
    Q_UNUSED(process);
    return false;
#else
    // Signal 0 only checks that the process exists. `ESRCH` means no such process; any other
    // failure, such as `EPERM`, counts as alive.
    return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
#endif
}

}  // namespace

ArchiveLock::~ArchiveLock() {
    release();
}

QString ArchiveLock::lockFile(const QString& dataRoot) {
    return QDir(QDir(dataRoot).filePath(kFolderName)).filePath(kLockName);
}

ArchiveLock& ArchiveLock::ofProcess() {
    // A function-local static, destroyed at exit, when its destructor releases the hold.
    static ArchiveLock lock;
    return lock;
}

bool ArchiveLock::take(const QString& dataRoot, Hold hold, const QString& program) {
    // Cleared first, so `refusal()` is empty after any success.
    refusal_.clear();
    if (hold == Hold::None) {
        release();
        return true;
    }
    // A take on another root drops the old hold first. `wasHeld` is then false, and the new root
    // is treated as a fresh take.
    if (hold_ != Hold::None && QDir::cleanPath(dataRoot) != QDir::cleanPath(dataRoot_)) {
        release();
    }
    // Decides what a failure leaves behind. A fresh take releases everything it opened, while a
    // change of an existing hold keeps that hold.
    const bool wasHeld = hold_ != Hold::None;
    if (!wasHeld) {
        dataRoot_ = QDir::cleanPath(dataRoot);
        std::error_code created;
        // `create_directories` reports no error when the folder already exists.
        std::filesystem::create_directories(
            std::filesystem::path(dataRoot_.toStdU16String()) / kFolderName.toStdU16String(), created);
        if (created) {
            refusal_ = FileErrorText::sentence(QStringLiteral("creare la cartella dei dati"), dataRoot_, created);
            return false;
        }
    }
    int error = 0;
    switch (lock(hold, &error)) {
        case Outcome::Done:
            hold_ = hold;
            // `writeHolder` also records `program`, so `program()` names the latest successful
            // take.
            writeHolder(program);
            return true;
        case Outcome::HeldByAnother: {
            const QString holders = holdersText();
            const QString who = holders.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(holders);
            refusal_ =
                hold == Hold::Exclusive
                    ? QStringLiteral("L'archivio è in uso da un altro programma%1: chiuderlo e riprovare.").arg(who)
                    : QStringLiteral(
                          "L'archivio è bloccato da un altro programma che lo sta ripristinando "
                          "da un backup o ne sta cambiando la password%1: attendere che abbia "
                          "finito e riprovare.")
                          .arg(who);
            refusal_ += QStringLiteral(" Cartella dei dati: «%1».").arg(native(dataRoot_));
            break;
        }
        case Outcome::Failed:
            refusal_ = QStringLiteral("Impossibile usare il file di blocco dell'archivio «%1»: %2.")
                           .arg(native(lockFile(dataRoot_)), FileErrorText::causeOfErrno(error));
            break;
    }
    // Only a fresh take releases here; an existing hold is left as the platform's `lock()` left
    // it.
    if (!wasHeld) {
        release();
    }
    return false;
}

void ArchiveLock::release() {
    // With nothing held, this only resets `hold_`, so the destructor can call it after an explicit
    // release.
    removeHolder();
#ifdef Q_OS_WIN
    if (handle_) {
        CloseHandle(static_cast<HANDLE>(handle_));  // also unlocks
        handle_ = nullptr;
    }
#else
    if (fd_ >= 0) {
        ::close(fd_);  // also unlocks
        fd_ = -1;
    }
#endif
    hold_ = Hold::None;
}

#ifdef Q_OS_WIN

// LockFileEx cannot change a hold in place: the old one is given up first, and put back when the
// new one is refused.
ArchiveLock::Outcome ArchiveLock::lock(Hold hold, int* error) {
    // The handle is opened once and reused by later changes of hold.
    if (!handle_) {
        const std::wstring path = QDir::toNativeSeparators(lockFile(dataRoot_)).toStdWString();
        HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            *error = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
            return Outcome::Failed;
        }
        handle_ = handle;
    }
    const auto apply = [this](Hold wanted) {
        OVERLAPPED whole{};
        const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (wanted == Hold::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
        // Locks one byte at offset 0, since the zeroed `OVERLAPPED` gives offset 0. Every holder
        // locks that same byte.
        return LockFileEx(static_cast<HANDLE>(handle_), flags, 0, 1, 0, &whole) != 0;
    };
    const Hold before = hold_;
    if (before != Hold::None) {
        OVERLAPPED whole{};
        UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &whole);
    }
    if (apply(hold)) {
        return Outcome::Done;
    }
    const DWORD failure = GetLastError();
    // If the old hold cannot be put back, `hold_` records that nothing is held any more.
    if (before != Hold::None && !apply(before)) {
        hold_ = Hold::None;
    }
    // `ERROR_LOCK_VIOLATION` is what `LOCKFILE_FAIL_IMMEDIATELY` reports when another holder's
    // lock conflicts.
    if (failure == ERROR_LOCK_VIOLATION || failure == ERROR_IO_PENDING) {
        return Outcome::HeldByAnother;
    }
    *error = EIO;
    return Outcome::Failed;
}

#else

// An open-file-description lock: owned by this open file, not by the process, changed from
// shared to exclusive and back in one step (a refused change keeps the hold), and not passed to
// the programs this one starts.
ArchiveLock::Outcome ArchiveLock::lock(Hold hold, int* error) {
    if (fd_ < 0) {
        const QByteArray path = QFile::encodeName(lockFile(dataRoot_));
        // Mode 0666 is reduced by the process umask; `O_CREAT` makes the first program on a root
        // create the file.
        fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            *error = errno;
            return Outcome::Failed;
        }
    }
#ifdef F_OFD_SETLK
    // Zero `l_start` and `l_len` cover the whole file, and OFD locks need `l_pid` to be zero; the
    // `{}` initialiser gives both.
    struct flock range {};
    range.l_type = hold == Hold::Exclusive ? F_WRLCK : F_RDLCK;
    range.l_whence = SEEK_SET;
    if (::fcntl(fd_, F_OFD_SETLK, &range) == 0) {
        return Outcome::Done;
    }
#else
    // Fallback where OFD locks are missing: `flock` also converts shared to exclusive on the same
    // descriptor.
    if (::flock(fd_, (hold == Hold::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
        return Outcome::Done;
    }
#endif
    // These are the errno values a conflicting lock produces for `fcntl` or `flock` with
    // non-blocking requests.
    if (errno == EAGAIN || errno == EACCES || errno == EWOULDBLOCK) {
        return Outcome::HeldByAnother;
    }
    *error = errno;
    return Outcome::Failed;
}

#endif

void ArchiveLock::writeHolder(const QString& program) {
    removeHolder();
    program_ = program;
    const QDir holders(QDir(dataRoot_).filePath(kFolderName));
    const QString host = QSysInfo::machineHostName();
    static std::atomic<int> serial{0};
    // The name is host, process and serial. '/' in the host is replaced so the name stays a single
    // file, and the serial keeps successive holds of one process apart.
    holderFile_ = holders.filePath(
        QStringLiteral("%1-%2-%3").arg(QString(host).replace(u'/', u'_')).arg(ownProcess()).arg(++serial) +
        kHolderSuffix);
    QFile file(holderFile_);
    // Without it the lock holds all the same; only the names in others' refusals are missing.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Four tab-separated fields, the exact count that `holdersText` accepts.
        file.write(QStringList{program, userName(), host, QString::number(ownProcess())}.join(u'\t').toUtf8());
    }
}

void ArchiveLock::removeHolder() {
    if (!holderFile_.isEmpty()) {
        QFile::remove(holderFile_);
        holderFile_.clear();
    }
}

QString ArchiveLock::holdersText() const {
    QStringList named;
    const QString host = QSysInfo::machineHostName();
    QDirIterator it(QDir(dataRoot_).filePath(kFolderName), {u'*' + kHolderSuffix}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        // Skips this hold's own file, so a change from shared to exclusive does not name itself.
        if (path == holderFile_) {
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        // Reads at most 1024 bytes. A file with more or fewer than four fields is ignored.
        const QStringList fields = QString::fromUtf8(file.read(1024)).split(u'\t');
        if (fields.size() != 4) {
            continue;
        }
        const qint64 process = fields.at(3).toLongLong();
        // Only files from this host are checked, since `kill` sees only local processes.
        if (fields.at(2) == host && processIsGone(process)) {
            file.close();
            QFile::remove(path);  // left by a program that was killed
            continue;
        }
        // Files past the limit are still cleaned of dead processes, just not named.
        if (named.size() < kHoldersNamed) {
            named << QStringLiteral("%1, utente %2 sul computer %3, processo %4")
                         .arg(fields.at(0), fields.at(1), fields.at(2), fields.at(3));
        }
    }
    // Sorted so that the message does not depend on directory listing order.
    named.sort();
    return named.join(QStringLiteral("; "));
}

}  // namespace util
