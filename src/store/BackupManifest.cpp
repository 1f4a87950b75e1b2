/*
 * Turns the manifest into the indented JSON a backup carries, and reads it back. Reading refuses
 * another program's file, a format outside 1..kFormat and a format-2 manifest without its file
 * list. The keys are fixed Italian words that toJson and fromJson must share. database() and
 * file() search the lists by entry name and return a pointer into them, which stays valid while
 * the manifest is not changed.
 */
#include "store/BackupManifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace store {

const QString BackupManifest::kEntry = QStringLiteral("vellaro-backup.json");
const QString BackupManifest::kProgram = QStringLiteral("Vellaro V2");

QByteArray BackupManifest::toJson() const {
    QJsonArray files;
    for (const Database& db : databases) {
        QJsonObject rows;
        for (auto it = db.rows.cbegin(); it != db.rows.cend(); ++it) {
            rows.insert(it.key(), it.value());
        }
        files.append(QJsonObject{{QStringLiteral("file"), db.entry},
                                 {QStringLiteral("versioneDati"), db.schemaVersion},
                                 {QStringLiteral("righe"), rows}});
    }
    QJsonArray entries;
    for (const File& file : this->files) {
        entries.append(QJsonObject{{QStringLiteral("voce"), file.entry},
                                   {QStringLiteral("byte"), file.size},
                                   {QStringLiteral("sha256"), QString::fromLatin1(file.sha256.toHex())}});
    }
    QJsonObject root{{QStringLiteral("programma"), program},
                     {QStringLiteral("formato"), format},
                     {QStringLiteral("data"), made.toString(Qt::ISODate)},
                     {QStringLiteral("versioneProgramma"), programVersion},
                     {QStringLiteral("database"), files}};
    // A format-1 manifest carries no file list, which matches what fromJson accepts for format 1.
    if (format >= 2) {
        root.insert(QStringLiteral("file"), entries);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool BackupManifest::fromJson(const QByteArray& json, BackupManifest* manifest, QString* error) {
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    const QJsonObject root = document.object();
    // A parse failure and well-formed JSON of another program get the same answer; a missing
    // "programma" reads as empty text and fails the comparison too.
    if (parse.error != QJsonParseError::NoError || root.value(QStringLiteral("programma")).toString() != kProgram) {
        *error = QStringLiteral("il file non è un backup di %1").arg(kProgram);
        return false;
    }
    // Built apart and copied out only after every check, so on false the caller's manifest is left
    // as it was.
    BackupManifest read;
    read.program = kProgram;
    read.format = root.value(QStringLiteral("formato")).toInt();
    // A missing or non-numeric "formato" reads as 0 and is refused here.
    if (read.format < 1 || read.format > kFormat) {
        *error = QStringLiteral("il backup è stato fatto da una versione più recente del programma (formato %1)")
                     .arg(read.format);
        return false;
    }
    read.made = QDateTime::fromString(root.value(QStringLiteral("data")).toString(), Qt::ISODate);
    read.programVersion = root.value(QStringLiteral("versioneProgramma")).toString();
    for (const QJsonValue value : root.value(QStringLiteral("database")).toArray()) {
        const QJsonObject file = value.toObject();
        Database db;
        db.entry = file.value(QStringLiteral("file")).toString();
        db.schemaVersion = file.value(QStringLiteral("versioneDati")).toInt();
        const QJsonObject rows = file.value(QStringLiteral("righe")).toObject();
        for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
            db.rows.insert(it.key(), it.value().toInteger());
        }
        read.databases.append(db);
    }
    for (const QJsonValue value : root.value(QStringLiteral("file")).toArray()) {
        const QJsonObject file = value.toObject();
        // A missing size becomes -1 rather than 0, so an empty entry cannot match a manifest that
        // left its size out.
        read.files.append({file.value(QStringLiteral("voce")).toString(),
                           file.value(QStringLiteral("byte")).toInteger(-1),
                           QByteArray::fromHex(file.value(QStringLiteral("sha256")).toString().toLatin1())});
    }
    // From format 2 every entry is checked against this list, and an empty list would let any
    // content through, so it is refused.
    if (read.format >= 2 && read.files.isEmpty()) {
        *error = QStringLiteral("il manifesto del backup non elenca i file che contiene");
        return false;
    }
    *manifest = read;
    return true;
}

// Linear search in which the first match wins when an entry is repeated; null when the name is
// absent, which the reader treats as a missing copy.
const BackupManifest::Database* BackupManifest::database(const QString& entry) const {
    for (const Database& db : databases) {
        if (db.entry == entry) {
            return &db;
        }
    }
    return nullptr;
}

const BackupManifest::File* BackupManifest::file(const QString& entry) const {
    for (const File& f : files) {
        if (f.entry == entry) {
            return &f;
        }
    }
    return nullptr;
}

}  // namespace store
