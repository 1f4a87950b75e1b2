#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

namespace store {

// The entry of a backup file that describes it: which program made it, in which format and when,
// for each database copy its schema version and the rows of each table, and (from format 2) every
// other entry with its size and SHA-256, by which a restore checks what it unpacks. Format 1
// backups (no file list) are still read.
struct BackupManifest {
    static const QString kEntry;  // "vellaro-backup.json"
    static const QString kProgram;
    static constexpr int kFormat = 2;

    struct Database {
        QString entry;  // "dbase/dblavori.qmt"
        int schemaVersion = 0;
        QMap<QString, qint64> rows;  // table -> rows
    };

    struct File {
        QString entry;  // "SchedeSicurezza/cemento.pdf"
        qint64 size = 0;
        QByteArray sha256;  // raw bytes; hexadecimal in the JSON
    };

    QString program;
    int format = 0;
    QDateTime made;
    QString programVersion;
    QList<Database> databases;
    QList<File> files;  // empty in format 1

    QByteArray toJson() const;
    // Reads a manifest of this program; false with the reason (in Italian) otherwise: another
    // program's, a newer format, not a manifest at all.
    static bool fromJson(const QByteArray& json, BackupManifest* manifest, QString* error);
    const Database* database(const QString& entry) const;
    const File* file(const QString& entry) const;
};

}  // namespace store
