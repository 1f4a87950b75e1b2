#pragma once

#include <QMap>
#include <QString>

#include "store/BackupManifest.h"

namespace store {

class Database;

// Opens a backup file and checks it before anything is done with it: it must be a backup of this
// program, whole (every entry matches its checksum), every database copy must open with the
// password, pass the engine's integrity check, hold the rows its manifest counts and be of a
// schema version this program knows.
class BackupReader {
public:
    // Checks the file and writes its content into the folder (dbase/, Testi/, impostazioni/,
    // utente/), each database copy keyed with keyFor (the password it opens with when empty).
    // Throws DatabaseError: Reason::WrongPassword when a copy does not open with the password,
    // Reason::TooNew for copies of a newer program, Other for anything else; the message names the
    // file and says why.
    static BackupManifest extract(const QString& file, const QString& folder, const QString& password,
                                  const QString& keyFor = {});

    // The rows of every table of the file.
    static QMap<QString, qint64> rowsOf(Database& db);
    // The engine's integrity check; empty text when the file is sound, else the first fault found.
    static QString integrityFault(Database& db);
};

}  // namespace store
