#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "store/BackupManifest.h"

namespace store {

// Writes the backup file of a data root: a consistent copy of both database files taken while
// the program runs (the engine's online backup into a temporary folder of the data root, still
// keyed with the database password), the help texts, the safety data sheets (SchedeSicurezza),
// the firm's rules (Regole), the settings files of the data root (not the password file, never a
// backup) and the user's settings, and a manifest that lists every entry with its size and SHA-256.
// The archive is streamed to a temporary file beside the target, entry by entry, then read back
// and checked as a restore would check it (BackupReader), and only then given its name. A backup
// that fails is removed; memory does not grow with the size of the data.
class BackupWriter {
public:
    struct Source {
        QString dataRoot;
        QString password;
        QString userSettingsFile;  // left out when it does not exist
    };
    // Percent of the whole work done, 0..100.
    using Progress = std::function<void(int percent)>;

    static const QString kExtension;    // ".vbk"
    static const QString kFilter;       // for the file dialogs
    static const QStringList kFolders;  // the data root's folders a backup carries besides dbase

    // A file the backup carries besides the database copies: its entry and where it is now.
    struct Item {
        QString entry;  // "Regole/COERENZA_POS.csv", "impostazioni/accetta.ini"
        QString path;
    };
    static QList<Item> filesOf(const Source& source);

    // Throws DatabaseError; the target is then not left behind.
    static BackupManifest write(const Source& source, const QString& target, const Progress& progress = {});

    // "VellaroD2 BackUp 2025-03-01 183005.vbk"; the automatic backups say so in their name.
    static QString fileName(const QDateTime& when, bool automatic);
    // Removes the oldest automatic backups of the folder beyond `keep`; the others are never touched.
    static QStringList prune(const QString& folder, int keep);
};

}  // namespace store
