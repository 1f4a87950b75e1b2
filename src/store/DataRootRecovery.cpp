/*
 * Runs before the data opens. Under the restore lock it lets BackupRestore finish or undo an
 * interrupted restore, then clears abandoned scratch files; blocker then reports whether a restore
 * journal still stands.
 */
#include "store/DataRootRecovery.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include "store/BackupRestore.h"
#include "store/RestoreJournal.h"
#include "util/ScratchFolder.h"

namespace store {

QString DataRootRecovery::run(const QString& dataRoot, const QString& userSettingsFile) {
    if (!QFileInfo(dataRoot).isDir()) {
        return {};  // a first start: nothing to recover
    }
    QString message;
    QLockFile restoring(RestoreJournal::lockPath(dataRoot));
    // With a stale time of 0, a lock held by another program is never taken over as stale.
    restoring.setStaleLockTime(0);
    // tryLock(0) does not wait: when the lock is held, recovery is skipped.
    if (restoring.tryLock(0)) {  // else another program is restoring now: its work is not left over
        message = BackupRestore::recover(dataRoot, userSettingsFile);
        restoring.unlock();
    }
    // This runs even when another program holds the restore lock.
    util::ScratchFolder::removeAbandoned(dataRoot);
    return message;
}

QString DataRootRecovery::blocker(const QString& dataRoot) {
    // Only the journal's presence counts: after run(), a journal that remains means either a
    // restore in progress elsewhere or one that recover left in place.
    if (!QFileInfo::exists(RestoreJournal::path(dataRoot))) {
        return {};
    }
    return QStringLiteral(
               "Nella cartella dei dati «%1» c'è un ripristino da backup in corso o rimasto a metà: "
               "attendere che finisca, chiudere gli altri programmi che usano la cartella e riavviare.")
        .arg(QDir::toNativeSeparators(dataRoot));
}

}  // namespace store
