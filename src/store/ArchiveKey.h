#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "util/ProgramSettings.h"

namespace store {

// The one place that says with which key the two database files of a data root open, used by the
// program's start, every command-line job and the settings dialog.
//
// An archive of this version is keyed with a random key made for this installation (a raw
// SQLCipher key, which skips the slow derivation from a password), kept outside the data root by
// the computer's key store (util::KeyStore); beside the data, the envelope (KeyEnvelope) holds it
// wrapped under the user's password, when one was set, and under the recovery key of the recovery
// sheet, so that a copy of the folder or a backup opens only with one of the two. An archive of an
// earlier version (no envelope) is keyed with its password: the password file's, else the default
// one of the program's settings; it keeps working so until it is moved to a key of its own
// (migrate()). Any change of the files' key is journaled (KeyChange): finding out the key first
// finishes or undoes a change that was cut short.
class ArchiveKey {
public:
    struct Result {
        QString password;          // what opens both files (for Database::open); empty on error
        QString error;             // Italian; set when the key could not be found
        bool ownKey = false;       // the archive has a key of its own (an envelope)
        bool missingHere = false;  // ... which this computer does not hold: unlock() with a secret
    };

    static Result of(const QString& dataRoot, const util::ProgramSettings& settings);
    // The data root in use, with the program's own settings.
    static Result current();

    // Keys both files with a new key of this installation (kept by this computer's key store),
    // writes the envelope and removes the password file; gives the recovery key, to be shown once.
    // Throws DatabaseError (nothing changed, or the journal finishes it at the next start).
    static QString migrate(const QString& dataRoot, const util::ProgramSettings& settings);

    // Whether the text is the password in use (or, for an archive with its own key, its recovery key).
    static bool isCurrentPassword(const QString& dataRoot, const util::ProgramSettings& settings, const QString& typed);
    // Sets the user's password: for an archive with its own key only the envelope changes (one
    // file, replaced whole); for an earlier archive both files are re-keyed with it (journaled) and
    // it goes into the password file. Throws DatabaseError.
    static void changePassword(const QString& dataRoot, const util::ProgramSettings& settings, const QString& next);

    // Opens the envelope with the password or the recovery key and keeps the key on this
    // computer; false (with the reason) when the text opens neither.
    static bool unlock(const QString& dataRoot, const QString& secret, QString* error);

    // The key of the database copies of a backup opened with the password or the recovery key of
    // the installation that made it (its envelope); for a backup of an earlier version, which has
    // no envelope, the text itself. Nothing when the text does not open the backup's envelope.
    static std::optional<QString> keyOfBackup(const QString& backupFile, const QString& secret);

    // The key of another installation's work file (an import reads it) opened with its password or
    // recovery key: through the envelope of its data root when it has one, else the text itself.
    static QString keyOfOtherArchive(const QString& workFile, const QString& secret);

    // The text that hands a raw key to the database engine.
    static QString rawKey(const QByteArray& key);

    // Copies of the data still keyed with an earlier password: the schema upgrade's safety copies
    // and the folders a restore set aside. To remove once the archive has a key of its own.
    static QStringList oldCopies(const QString& dataRoot);
    // Removes them; the ones that could not be removed.
    static QStringList removeOldCopies(const QString& dataRoot);
};

}  // namespace store
