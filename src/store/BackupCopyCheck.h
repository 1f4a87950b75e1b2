#pragma once

#include <QString>

#include "store/BackupManifest.h"
#include "store/SchemaReference.h"

namespace store {

// Proves a database copy unpacked from a backup, in the staging folder, before it may take the
// place of the data in use: it must be enciphered (a plain SQLite file is refused whatever the
// password), open with the password, pass the engine's integrity check, be the kind of file its
// name says (the work file, not the lookup file), be of a version this program knows, hold the
// tables and rows its manifest counts, come up to this program's version as a start would bring it
// (store::SchemaUpgrade) and then hold every table this program expects.
class BackupCopyCheck {
public:
    BackupCopyCheck();

    // Throws DatabaseError whose message is the reason only, to follow "non può essere usato come
    // backup:" (Reason::WrongPassword, TooNew or UpgradeFailed where they apply). When keyFor is
    // given the proven copy is re-keyed with it. Without upgrade the copy is left at its version
    // and byte for byte as it was (the backup's own check of the copies it is about to archive).
    void prove(const QString& path, const BackupManifest::Database& expected, const QString& password,
               const QString& keyFor, bool upgrade = true) const;

    static Schema schemaOf(const QString& entry);

private:
    SchemaReference work_;
    SchemaReference lookup_;
};

}  // namespace store
