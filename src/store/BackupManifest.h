#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

namespace store {

// The first entry of a backup file: which program made it, in which format and when, and for each
// database copy its schema version and the rows of each table, by which a copy is checked.
struct BackupManifest {
    static const QString kEntry;  // "vellaro-backup.json"
    static const QString kProgram;
    static constexpr int kFormat = 1;

    struct Database {
        QString entry;  // "dbase/dblavori.qmt"
        int schemaVersion = 0;
        QMap<QString, qint64> rows;  // table -> rows
    };

    QString program;
    int format = 0;
    QDateTime made;
    QString programVersion;
    QList<Database> databases;

    QByteArray toJson() const;
    // Reads a manifest of this program; false with the reason (in Italian) otherwise: another
    // program's, a newer format, not a manifest at all.
    static bool fromJson(const QByteArray& json, BackupManifest* manifest, QString* error);
    const Database* database(const QString& entry) const;
};

}  // namespace store
