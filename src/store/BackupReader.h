#pragma once

#include <QMap>
#include <QString>

#include "store/BackupManifest.h"

namespace store {

class Database;

// Opens a backup file and checks it before anything is done with it: it must be a backup of this
// program, whole (every entry matches its CRC-32 and, from format 2, the size and SHA-256 the
// manifest lists), and every database copy must prove itself (BackupCopyCheck: enciphered, opens
// with the password, sound, the right file, the rows of its manifest, brought to this program's
// version). The file is read entry by entry, never whole.
class BackupReader {
public:
    // Checks the file and writes its content into the folder (dbase/, Testi/, SchedeSicurezza/,
    // Regole/, impostazioni/, utente/), each database copy upgraded to this program's version and
    // keyed with keyFor (the password it opens with when empty).
    // Throws DatabaseError: Reason::WrongPassword when a copy does not open with the password,
    // Reason::TooNew for copies of a newer program, UpgradeFailed when a copy cannot be brought to
    // this program's version, Other for anything else; the message names the file and says why.
    static BackupManifest extract(const QString& file, const QString& folder, const QString& password,
                                  const QString& keyFor = {});

    // The same checks of the archive (its entries against their CRC-32 and the manifest's sizes
    // and SHA-256) without unpacking it: the backup's own read-back, whose database copies were
    // proven before they went into the archive.
    static BackupManifest verify(const QString& file);

    // The rows of every table of the file.
    static QMap<QString, qint64> rowsOf(Database& db);
    // The engine's integrity check; empty text when the file is sound, else the first fault found.
    static QString integrityFault(Database& db);

private:
    // Checks the archive entry by entry and, when folder is not empty, writes the entries into it.
    static BackupManifest unpack(const QString& file, const QString& folder);
};

}  // namespace store
