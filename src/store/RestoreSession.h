#pragma once

#include <QLockFile>
#include <QString>

namespace store {

// One restore on a data root, from unpacking the backup to the exchange: it holds the restore's
// lock, so that a second restore and the recovery of a start leave its staging folder alone, and
// removes what is left of the staging folder when it ends.
class RestoreSession {
public:
    // Throws DatabaseError when another program is restoring a backup on the same data root.
    explicit RestoreSession(const QString& dataRoot);
    ~RestoreSession();
    RestoreSession(const RestoreSession&) = delete;
    RestoreSession& operator=(const RestoreSession&) = delete;

    // The folder where the backup is unpacked and proven (BackupRestore::stagingFolder), empty.
    QString staging() const { return staging_; }

private:
    QLockFile lock_;
    QString dataRoot_;
    QString staging_;
};

}  // namespace store
