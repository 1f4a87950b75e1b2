/*
 * Takes the process lock exclusively for a job, after noting any hold the process already had on
 * the same data root. On destruction it puts back that earlier hold: shared again under the
 * earlier holder's name, or released.
 */
#include "util/ExclusiveArchiveUse.h"

#include <QDir>

namespace util {

ExclusiveArchiveUse::ExclusiveArchiveUse(const QString& dataRoot, const QString& job)
    : dataRoot_(QDir::cleanPath(dataRoot)) {
    ArchiveLock& lock = ArchiveLock::ofProcess();
    if (lock.hold() != ArchiveLock::Hold::None && lock.dataRoot() == dataRoot_) {
        before_ = lock.hold();
        holderBefore_ = lock.program();
    }
    taken_ = lock.take(dataRoot_, ArchiveLock::Hold::Exclusive, job);
    refusal_ = lock.refusal();
}

ExclusiveArchiveUse::~ExclusiveArchiveUse() {
    // There is nothing to give back when the take failed, or when the hold was already exclusive
    // before the job.
    if (!taken_ || before_ == ArchiveLock::Hold::Exclusive) {
        return;
    }
    ArchiveLock& lock = ArchiveLock::ofProcess();
    if (before_ == ArchiveLock::Hold::Shared) {
        lock.take(dataRoot_, ArchiveLock::Hold::Shared, holderBefore_);
    } else {
        lock.release();
    }
}

}  // namespace util
