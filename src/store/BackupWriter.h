#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "store/BackupManifest.h"

namespace store {

// Writes the backup file of a data root: a consistent copy of both database files taken while
// the program runs (the engine's online backup, still keyed with the archive's key), the envelope of
// that key (KeyEnvelope: it opens only with the user's password or the recovery key), the help
// texts, the settings files of the data root (not the password file) and the user's settings, and
// a manifest; then opens the file it wrote and checks it as a restore would (BackupReader). A
// backup that fails its check is removed.
class BackupWriter {
public:
    struct Source {
        QString dataRoot;
        QString password;
        QString userSettingsFile;  // left out when it does not exist
    };
    // Percent of the whole work done, 0..100.
    using Progress = std::function<void(int percent)>;

    static const QString kExtension;  // ".vbk"
    static const QString kFilter;     // for the file dialogs

    // Throws DatabaseError; the target is then not left behind.
    static BackupManifest write(const Source& source, const QString& target, const Progress& progress = {});

    // "VellaroD2 BackUp 2025-03-01 183005.vbk"; the automatic backups say so in their name.
    static QString fileName(const QDateTime& when, bool automatic);
    // Removes the oldest automatic backups of the folder beyond `keep`; the others are never touched.
    static QStringList prune(const QString& folder, int keep);
};

}  // namespace store
