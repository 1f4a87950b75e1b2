#pragma once

#include <QString>

#include "util/ArchiveLock.h"

namespace util {

// The process's hold on the data root made exclusive for a job that replaces or re-keys the
// archive (restore, password change), and given back as it was when the job ends: shared for the
// program's window, none for a command-line job or a test that held nothing.
class ExclusiveArchiveUse {
public:
    ExclusiveArchiveUse(const QString& dataRoot, const QString& job);
    ~ExclusiveArchiveUse();
    ExclusiveArchiveUse(const ExclusiveArchiveUse&) = delete;
    ExclusiveArchiveUse& operator=(const ExclusiveArchiveUse&) = delete;

    bool taken() const { return taken_; }
    // Why it was not taken, in Italian ("L'archivio è in uso da un altro programma (...)").
    const QString& refusal() const { return refusal_; }

private:
    QString dataRoot_;
    ArchiveLock::Hold before_ = ArchiveLock::Hold::None;
    QString holderBefore_;
    bool taken_ = false;
    QString refusal_;
};

}  // namespace util
