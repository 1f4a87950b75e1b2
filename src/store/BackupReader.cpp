/*
 * Checks a backup archive and, when given a folder, unpacks it there, refusing at the first
 * problem with a message that names the file. unpack reads the manifest and makes sure both
 * required database copies and every listed entry are present. It then reads each entry either
 * into the folder or only through its checksum, comparing size and SHA-256 with the manifest.
 * extract then hands each unpacked database copy to BackupCopyCheck; verify stops after unpack.
 */
#include "store/BackupReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "store/BackupCopyCheck.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "util/WriteFault.h"
#include "util/ZipReader.h"

namespace store {

namespace {

// Without the ESCAPE clause the _ would match any character, and a user table such as "sqliteA"
// would be left out of the counts.
const char* const kTables =
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name";
const char* const kIntegrity = "PRAGMA integrity_check";

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Every refusal carries the same closing sentence about the data in use; reason defaults to Other.
[[noreturn]] void refuse(const QString& file, const QString& why,
                         DatabaseError::Reason reason = DatabaseError::Reason::Other) {
    throw DatabaseError(
        QStringLiteral("Il file «%1» non può essere usato come backup: %2. I dati in uso non sono stati toccati.")
            .arg(native(file), why),
        reason);
}

// An entry's name as a path inside the folder, or empty when it would lead out of it.
QString safeTarget(const QString& folder, const QString& entry) {
    // cleanPath folds "a/../../x" into "../x", so an escape hidden in the middle shows as a
    // leading ".."; the colon test refuses drive-relative names such as "C:x" on Windows.
    const QString clean = QDir::cleanPath(entry);
    if (clean.isEmpty() || clean.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(clean) ||
        clean.contains(QLatin1String(":"))) {
        return {};
    }
    return QDir(folder).filePath(clean);
}

// The manifest is a few kilobytes; anything much larger is not one.
constexpr qint64 kLargestManifest = 16 << 20;

}  // namespace

QMap<QString, qint64> BackupReader::rowsOf(Database& db) {
    QMap<QString, qint64> rows;
    for (const DbRow& table : db.select(kTables)) {
        const QString name = table.at(0).toString();
        // A table's name cannot be a parameter; these come from the file's own schema.
        const QByteArray count = "SELECT count(*) FROM \"" + name.toUtf8().replace("\"", "\"\"") + "\"";
        // The name was quoted with each " doubled, so a table called a"b is counted as "a""b".
        rows.insert(name, db.scalar(count.constData()).toLongLong());
    }
    return rows;
}

QString BackupReader::integrityFault(Database& db) {
    const QString result = db.scalar(kIntegrity).toString();
    return result.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0 ? QString() : result;
}

BackupManifest BackupReader::verify(const QString& file) {
    return unpack(file, QString());
}

BackupManifest BackupReader::extract(const QString& file, const QString& folder, const QString& password,
                                     const QString& keyFor) {
    // Every entry is written and checked against the manifest before any database copy is opened.
    const BackupManifest manifest = unpack(file, folder);
    const BackupCopyCheck check;
    for (const BackupManifest::Database& expected : std::as_const(manifest.databases)) {
        // The entry name already passed safeTarget in unpack; it is applied again here to find
        // where the copy was written.
        const QString path = safeTarget(folder, expected.entry);
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            refuse(file, QStringLiteral("manca la copia di «%1»").arg(expected.entry));
        }
        try {
            check.prove(path, expected, password, keyFor);
        } catch (const DatabaseError& e) {
            // prove throws the reason alone; rethrowing through refuse adds the file name and
            // keeps the reason, so a caller can tell a wrong password or a too-new copy from other
            // faults.
            refuse(file, e.message(), e.reason());
        }
    }
    return manifest;
}

BackupManifest BackupReader::unpack(const QString& file, const QString& folder) {
    util::ZipReader zip;
    if (!zip.open(file)) {
        refuse(file, zip.error());
    }
    const util::ZipReader::Entry* manifestEntry = zip.find(BackupManifest::kEntry);
    QByteArray json;
    // A missing manifest, and one that is too large or cannot be read, are all answered as not a
    // backup of this program.
    if (!manifestEntry || zip.read(*manifestEntry, &json, kLargestManifest) != util::ZipReader::Outcome::Done) {
        refuse(file, QStringLiteral("non è un backup di %1").arg(BackupManifest::kProgram));
    }
    BackupManifest manifest;
    QString why;
    if (!BackupManifest::fromJson(json, &manifest, &why)) {
        refuse(file, why);
    }
    // The manifest must describe these two copies whatever else it holds; their presence in the
    // archive is checked at the end.
    for (const QString& needed : {QStringLiteral("dbase/dblavori.qmt"), QStringLiteral("dbase/capbanca.qmt")}) {
        if (!manifest.database(needed)) {
            refuse(file, QStringLiteral("manca la copia di «%1»").arg(needed));
        }
    }
    // From format 2 the manifest lists every entry with its size and checksum: nothing more, nothing less.
    for (const BackupManifest::File& listed : std::as_const(manifest.files)) {
        // Listed entries that are absent are found before anything is written.
        if (!zip.find(listed.entry)) {
            refuse(file, QStringLiteral("manca la voce «%1» elencata nel manifesto").arg(listed.entry));
        }
    }
    // With an empty folder (verify) nothing is created or written.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
    }
    for (const util::ZipReader::Entry& entry : zip.entries()) {
        // The manifest was already read and checked, and folder entries carry no data.
        if (entry.name == BackupManifest::kEntry || entry.isFolder()) {
            continue;
        }
        const BackupManifest::File* listed = manifest.file(entry.name);
        // A format-1 manifest has no list, so listed stays null and its entries are not compared
        // with sizes or hashes below.
        if (manifest.format >= 2 && !listed) {
            refuse(file, QStringLiteral("contiene la voce «%1», che il manifesto non elenca").arg(entry.name));
        }
        if (entry.packed) {
            refuse(file,
                   QStringLiteral("la voce «%1» è compressa in un modo che il programma non legge").arg(entry.name));
        }
        // Checked even when verifying, where "." is used as the folder, so an unsafe name is
        // refused in both modes.
        const QString target = safeTarget(folder.isEmpty() ? QStringLiteral(".") : folder, entry.name);
        if (target.isEmpty()) {
            refuse(file, QStringLiteral("contiene la voce non ammessa «%1»").arg(entry.name));
        }
        QFile out(target);
        QByteArray sha256;
        // WriteFailed is the starting value, so a failed mkpath or open counts as a write fault
        // without extract running.
        util::ZipReader::Outcome outcome = util::ZipReader::Outcome::WriteFailed;
        if (folder.isEmpty()) {
            // No device: the entry is only read through to check it and compute its SHA-256.
            outcome = zip.extract(entry, nullptr, &sha256);
        } else if (QDir().mkpath(QFileInfo(target).absolutePath()) && out.open(QIODevice::WriteOnly)) {
            outcome = zip.extract(entry, &out, &sha256);
            // A failed flush means the bytes did not all reach the file, as on a full disk, so it
            // counts as a failed write.
            if (outcome == util::ZipReader::Outcome::Done && !out.flush()) {
                outcome = util::ZipReader::Outcome::WriteFailed;
            }
        }
        // Damaged blames the archive and refuses the file; WriteFailed blames the disk and gets
        // its own message below.
        if (outcome == util::ZipReader::Outcome::Damaged) {
            refuse(file, zip.error());
        }
        if (outcome == util::ZipReader::Outcome::WriteFailed) {
            const QString cause = util::WriteFault::cause(target, out.error(), entry.size);  // before the room is freed
            out.close();
            // The partial file is removed so nothing half-written is left in the folder.
            QFile::remove(target);
            throw DatabaseError(QStringLiteral("Impossibile scrivere «%1» durante la verifica del backup: %2. I dati "
                                               "in uso non sono stati toccati.")
                                    .arg(native(target), cause));
        }
        // For example, an entry listed at 1200 bytes that unpacks to 1200 bytes with a different
        // hash is still refused.
        if (listed && (listed->size != entry.size || listed->sha256 != sha256)) {
            refuse(file, QStringLiteral("la voce «%1» non corrisponde al manifesto (dimensione o impronta SHA-256 "
                                        "diversa): il file è danneggiato o alterato")
                             .arg(entry.name));
        }
    }
    // For format 1, where no file list was checked, this is the only test that each described copy
    // exists.
    for (const BackupManifest::Database& expected : std::as_const(manifest.databases)) {
        if (!zip.find(expected.entry)) {
            refuse(file, QStringLiteral("manca la copia di «%1»").arg(expected.entry));
        }
    }
    return manifest;
}

}  // namespace store
