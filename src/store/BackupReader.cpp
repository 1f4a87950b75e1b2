#include "store/BackupReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/SchemaUpgrade.h"
#include "util/ZipArchive.h"

namespace store {

namespace {

const char* const kTables =
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name";
const char* const kIntegrity = "PRAGMA integrity_check";

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void refuse(const QString& file, const QString& why,
                         DatabaseError::Reason reason = DatabaseError::Reason::Other) {
    throw DatabaseError(
        QStringLiteral("Il file «%1» non può essere usato come backup: %2. I dati in uso non sono stati toccati.")
            .arg(native(file), why),
        reason);
}

// An entry's name as a path inside the folder, or empty when it would lead out of it.
QString safeTarget(const QString& folder, const QString& entry) {
    const QString clean = QDir::cleanPath(entry);
    if (clean.isEmpty() || clean.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(clean) ||
        clean.contains(QLatin1String(":"))) {
        return {};
    }
    return QDir(folder).filePath(clean);
}

bool writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

Schema schemaOf(const QString& entry) {
    return entry.endsWith(QLatin1String("dblavori.qmt")) ? Schema::Work : Schema::Lookup;
}

}  // namespace

QMap<QString, qint64> BackupReader::rowsOf(Database& db) {
    QMap<QString, qint64> rows;
    for (const DbRow& table : db.select(kTables)) {
        const QString name = table.at(0).toString();
        // A table's name cannot be a parameter; these come from the file's own schema.
        const QByteArray count = "SELECT count(*) FROM \"" + name.toUtf8().replace("\"", "\"\"") + "\"";
        rows.insert(name, db.scalar(count.constData()).toLongLong());
    }
    return rows;
}

QString BackupReader::integrityFault(Database& db) {
    const QString result = db.scalar(kIntegrity).toString();
    return result.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0 ? QString() : result;
}

BackupManifest BackupReader::extract(const QString& file, const QString& folder, const QString& password,
                                     const QString& keyFor) {
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) {
        refuse(file, QStringLiteral("non si riesce a leggerlo (%1)").arg(source.errorString()));
    }
    const QByteArray bytes = source.readAll();
    source.close();
    QList<util::ZipArchive::File> entries;
    QString why;
    if (!util::ZipArchive::read(bytes, &entries, &why)) {
        refuse(file, why);
    }
    BackupManifest manifest;
    const auto manifestEntry = std::find_if(entries.cbegin(), entries.cend(), [](const util::ZipArchive::File& f) {
        return f.name == BackupManifest::kEntry;
    });
    if (manifestEntry == entries.cend() || manifestEntry->packed) {
        refuse(file, QStringLiteral("non è un backup di %1").arg(BackupManifest::kProgram));
    }
    if (!BackupManifest::fromJson(manifestEntry->data, &manifest, &why)) {
        refuse(file, why);
    }
    for (const QString& needed : {QStringLiteral("dbase/dblavori.qmt"), QStringLiteral("dbase/capbanca.qmt")}) {
        if (!manifest.database(needed)) {
            refuse(file, QStringLiteral("manca la copia di «%1»").arg(needed));
        }
    }
    QDir().mkpath(folder);
    for (const util::ZipArchive::File& entry : std::as_const(entries)) {
        if (entry.name == BackupManifest::kEntry) {
            continue;
        }
        if (entry.packed) {
            refuse(file,
                   QStringLiteral("la voce «%1» è compressa in un modo che il programma non legge").arg(entry.name));
        }
        const QString target = safeTarget(folder, entry.name);
        if (target.isEmpty()) {
            refuse(file, QStringLiteral("contiene la voce non ammessa «%1»").arg(entry.name));
        }
        if (!writeFile(target, entry.data)) {
            throw DatabaseError(QStringLiteral("Impossibile scrivere «%1»: spazio su disco esaurito o cartella "
                                               "protetta. I dati in uso non sono stati toccati.")
                                    .arg(native(target)));
        }
    }
    for (const BackupManifest::Database& expected : std::as_const(manifest.databases)) {
        const QString path = safeTarget(folder, expected.entry);
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            refuse(file, QStringLiteral("manca la copia di «%1»").arg(expected.entry));
        }
        std::unique_ptr<Database> copy;
        try {
            copy = Database::open(path, password);
        } catch (const DatabaseError& e) {
            if (e.reason() == DatabaseError::Reason::WrongPassword) {
                refuse(file,
                       QStringLiteral("la copia di «%1» non si apre con la password indicata (il backup è di "
                                      "un'altra installazione o di prima di un cambio di password)")
                           .arg(QFileInfo(expected.entry).fileName()),
                       DatabaseError::Reason::WrongPassword);
            }
            refuse(file, e.message());
        }
        if (const QString fault = integrityFault(*copy); !fault.isEmpty()) {
            refuse(file, QStringLiteral("la copia di «%1» è danneggiata (%2)").arg(expected.entry, fault));
        }
        try {
            SchemaUpgrade(schemaOf(expected.entry)).refuseNewer(*copy);
        } catch (const DatabaseError&) {
            refuse(file, QStringLiteral("è stato fatto da una versione più recente di Vellaro"),
                   DatabaseError::Reason::TooNew);
        }
        const QMap<QString, qint64> rows = rowsOf(*copy);
        for (auto it = expected.rows.cbegin(); it != expected.rows.cend(); ++it) {
            if (rows.value(it.key(), -1) != it.value()) {
                refuse(file, QStringLiteral("la copia di «%1» è incompleta (tabella %2: %3 righe invece di %4)")
                                 .arg(expected.entry, it.key())
                                 .arg(rows.value(it.key(), 0))
                                 .arg(it.value()));
            }
        }
        if (!keyFor.isEmpty() && keyFor != password) {
            copy->rekey(keyFor);
        }
    }
    return manifest;
}

}  // namespace store
