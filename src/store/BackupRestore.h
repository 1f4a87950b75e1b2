#pragma once

#include <QString>
#include <functional>

namespace store {

// Puts the data of a checked backup (BackupReader::extract into the staging folder of the data
// root) in place of the data root's, with nothing of the program's open on them. The data in use
// are moved aside into a folder of the data root ("Dati prima del ripristino <date>"), then each
// folder of the backup (Testi, SchedeSicurezza, Regole, dbase: the database folder last, both
// files in one rename) takes its place, then the settings files. A RestoreJournal written before
// the first rename lets a start complete or undo a restore that was interrupted; a step that fails
// puts back what was moved.
class BackupRestore {
public:
    // The folder inside the data root where a backup is unpacked and checked before it is used.
    static QString stagingFolder(const QString& dataRoot);
    // Throws DatabaseError when the data could not be replaced; the data in use are then back in
    // place (or, when even that failed, the message says where they are). With a password, both
    // database files must open with it in their new place, or the previous data go back. Returns
    // the folder that holds the replaced data.
    static QString swap(const QString& dataRoot, const QString& staged, const QString& userSettingsFile,
                        const QString& password = {});

    // Completes or undoes a restore the journal of the data root says was interrupted; a staging
    // folder without a journal (a check that never finished) is removed. Gives a message for the
    // user (in Italian) when there was something to do, else empty text. Run with no restore in
    // progress (DataRootRecovery takes care of it).
    static QString recover(const QString& dataRoot, const QString& userSettingsFile);

    // For the tests: called before each step of swap() with its name ("journal", "set-aside",
    // "aside:dbase", "in:dbase", "settings", "check", "done"); false makes the step fail as a
    // refused rename would; an exception thrown from it stops the swap where it is, as a crash would.
    using StepHook = std::function<bool(const QString& step)>;
    static void setStepHook(StepHook hook);
};

}  // namespace store
