/*
 * Creates a uniquely named folder per job under the data root's "temporanei" folder, locked for
 * the object's whole lifetime. A job may list there the absolute paths of files it writes
 * elsewhere. The destructor drops that list before unlocking, then deletes the folder.
 * removeAbandoned clears every folder whose lock it can take, first deleting the listed files that
 * still end in the partial suffix.
 */
#include "util/ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

namespace util {

const QString ScratchFolder::kFolder = QStringLiteral("temporanei");
const QString ScratchFolder::kPartialSuffix = QStringLiteral(".incompleto");

namespace {

const QString kLock = QStringLiteral("in-uso.lock");
const QString kLeftovers = QStringLiteral("da-eliminare.txt");

std::unique_ptr<QLockFile> lockOf(const QString& folder) {
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(kLock));
    // With stale time 0 the lock never expires by age. QLockFile still gives up a lock whose
    // owning process is gone, and that is how removeAbandoned finds the folders of dead jobs.
    lock->setStaleLockTime(0);  // held as long as the job's process lives, however long it takes
    return lock;
}

}  // namespace

ScratchFolder::ScratchFolder(const QString& dataRoot, const QString& job) {
    const QString parent = QDir(dataRoot).filePath(kFolder);
    path_ = QDir(parent).filePath(job + u'-' + QUuid::createUuid().toString(QUuid::Id128).left(12));
    if (!QDir().mkpath(path_)) {
        error_ = QStringLiteral("impossibile creare la cartella temporanea «%1»").arg(QDir::toNativeSeparators(path_));
        return;
    }
    lock_ = lockOf(path_);
    // On failure valid_ stays false, so the destructor skips this path; the folder just made is
    // removed here instead.
    if (!lock_->tryLock(0)) {
        error_ = QStringLiteral("impossibile usare la cartella temporanea «%1»").arg(QDir::toNativeSeparators(path_));
        QDir(path_).removeRecursively();
        return;
    }
    valid_ = true;
}

ScratchFolder::~ScratchFolder() {
    if (!valid_) {
        return;
    }
    // The list goes before the lock is released, so a removeAbandoned started meanwhile finds no
    // list and deletes no file of a job that finished.
    QFile::remove(filePath(kLeftovers));
    lock_->unlock();
    QDir(path_).removeRecursively();
    QDir().rmdir(QFileInfo(path_).absolutePath());  // the parent, when it is empty
}

QString ScratchFolder::filePath(const QString& name) const {
    return QDir(path_).filePath(name);
}

bool ScratchFolder::noteLeftover(const QString& file) {
    QFile list(filePath(kLeftovers));
    if (!list.open(QIODevice::Append)) {
        return false;
    }
    const QByteArray line = QFileInfo(file).absoluteFilePath().toUtf8() + '\n';
    return list.write(line) == line.size() && list.flush();
}

QStringList ScratchFolder::removeAbandoned(const QString& dataRoot) {
    QStringList removed;
    const QDir parent(QDir(dataRoot).filePath(kFolder));
    if (!parent.exists()) {
        return removed;
    }
    for (const QString& name : parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = parent.filePath(name);
        const auto lock = lockOf(folder);
        // tryLock(0) never waits: a folder still locked by a live process is skipped.
        if (!lock->tryLock(0)) {
            continue;  // its job still runs
        }
        QFile list(QDir(folder).filePath(kLeftovers));
        if (list.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : list.readAll().split('\n')) {
                const QString leftover = QString::fromUtf8(line).trimmed();
                // Only paths ending in kPartialSuffix are deleted. Trimming turns the piece after
                // the last newline into an empty name, which is skipped.
                if (leftover.endsWith(kPartialSuffix) && QFile::remove(leftover)) {
                    removed << leftover;
                }
            }
            list.close();
        }
        lock->unlock();
        if (QDir(folder).removeRecursively()) {
            removed << folder;
        }
    }
    QDir().rmdir(parent.path());
    return removed;
}

}  // namespace util
