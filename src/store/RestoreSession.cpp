#include "store/RestoreSession.h"

#include <QDir>
#include <QFileInfo>

#include "store/BackupRestore.h"
#include "store/DatabaseError.h"
#include "store/RestoreJournal.h"

namespace store {

RestoreSession::RestoreSession(const QString& dataRoot)
    : lock_(RestoreJournal::lockPath(dataRoot)), dataRoot_(dataRoot), staging_(BackupRestore::stagingFolder(dataRoot)) {
    lock_.setStaleLockTime(0);  // held as long as the restoring process lives
    if (!lock_.tryLock(0)) {
        throw DatabaseError(QStringLiteral("Un altro programma sta ripristinando un backup nella cartella dei dati "
                                           "«%1»: attendere che finisca e riprovare. I dati in uso non sono stati "
                                           "toccati.")
                                .arg(QDir::toNativeSeparators(dataRoot)));
    }
    QDir(staging_).removeRecursively();
}

RestoreSession::~RestoreSession() {
    // Once a journal names it, the staging folder belongs to the journal: a start completes or
    // undoes the restore from it.
    if (!QFileInfo::exists(RestoreJournal::path(dataRoot_))) {
        QDir(staging_).removeRecursively();
    }
    lock_.unlock();
}

}  // namespace store
