#pragma once

#include <QString>

namespace store {

// Puts the data of a checked backup (BackupReader::extract into a folder of the data root) in
// place of the data root's, with nothing of the program's open on them. The data in use are first
// moved aside into a safety folder of the data root; the database folder changes in one step (a
// rename of the folder that holds both files), and any step that fails puts back what it moved.
class BackupRestore {
public:
    // The folder inside the data root where a backup is unpacked and checked before it is used.
    static QString stagingFolder(const QString& dataRoot);
    // Throws DatabaseError when the data could not be replaced; the data in use are then as they
    // were. Returns the safety folder that holds the replaced data.
    static QString swap(const QString& dataRoot, const QString& staged, const QString& userSettingsFile);
};

}  // namespace store
