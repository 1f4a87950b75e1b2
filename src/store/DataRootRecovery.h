#pragma once

#include <QString>

namespace store {

// What a start does first, before anything opens the data: completes or undoes a restore that was
// interrupted (BackupRestore::recover) and removes the temporary files and folders of jobs that
// were killed (util::ScratchFolder). The program's start and every command-line job call it.
class DataRootRecovery {
public:
    // A message for the user when a restore was completed or undone, else empty text.
    static QString run(const QString& dataRoot, const QString& userSettingsFile);
    // Why the data root cannot be used now (a restore still in progress in another program, or
    // one that could be neither completed nor undone), or empty text. Asked after run().
    static QString blocker(const QString& dataRoot);
};

}  // namespace store
