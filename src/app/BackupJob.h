#pragma once

#include <QStringList>

namespace app {

// "vellaro backup FILE": a backup of the data root in use into FILE (a folder gets a dated file).
// "vellaro restore FILE": the data root's data replaced by those of the backup, after it has been
// checked; a backup the key in use does not open asks for its password or recovery key (never
// passed on the command line). Both refuse to touch anything when the file is not sound; run
// restore with the program closed.
class BackupJob {
public:
    static void registerJobs();
    static int backUp(const QStringList& arguments);
    static int restore(const QStringList& arguments);
};

}  // namespace app
