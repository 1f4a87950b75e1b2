#include "store/BackupWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "store/BackupCopyCheck.h"
#include "store/BackupReader.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/KeyChange.h"
#include "store/KeyEnvelope.h"
#include "store/RestoreJournal.h"
#include "store/SchemaUpgrade.h"
#include "util/ProgramName.h"
#include "util/ScratchFolder.h"
#include "util/WriteFault.h"
#include "util/ZipWriter.h"

namespace store {

const QString BackupWriter::kExtension = QStringLiteral(".vbk");
const QString BackupWriter::kFilter = QStringLiteral("Backup di Vellaro (*.vbk)");

namespace {

const QString kPrefix = QStringLiteral("VellaroD2 BackUp ");
const QString kAutomatic = QStringLiteral("automatico ");
const QString kPasswordFile = QStringLiteral("talv64.DLL");
// Shares of the work in the progress: the database copies, writing the file, checking it.
constexpr int kCopyShare = 50;
constexpr int kWriteShare = 25;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Copies one database file of the data root into the folder and counts its rows, both at the
// same moment.
BackupManifest::Database copyDatabase(const QString& path, const QString& password, const QString& entry,
                                      const QString& folder, const std::function<void(int, int)>& pages) {
    auto source = Database::open(path, password, Database::OpenMode::ReadWrite);
    BackupManifest::Database facts;
    facts.entry = entry;
    const QString target = QDir(folder).filePath(QFileInfo(entry).fileName());
    source->executeScript(QStringLiteral("BEGIN"));
    try {
        facts.schemaVersion = SchemaUpgrade::versionOf(*source);
        facts.rows = BackupReader::rowsOf(*source);
        source->copyTo(target, password, pages);
    } catch (const DatabaseError& e) {
        source->executeScript(QStringLiteral("ROLLBACK"));
        if (e.reason() == DatabaseError::Reason::InUse) {
            throw;
        }
        throw DatabaseError(QStringLiteral("Impossibile copiare il file di database «%1» nella cartella temporanea "
                                           "«%2»: %3.")
                                .arg(native(path), native(folder),
                                     util::WriteFault::cause(target, QFileDevice::WriteError, QFileInfo(path).size())));
    }
    source->executeScript(QStringLiteral("COMMIT"));
    return facts;
}

bool isBackupFile(const QString& name) {
    return name.endsWith(BackupWriter::kExtension, Qt::CaseInsensitive) ||
           name.endsWith(util::ScratchFolder::kPartialSuffix, Qt::CaseInsensitive);
}

// A file lying in the data root that is one of its settings: not the password file, not a
// backup, not the marks of a job in progress (locks, the restore's journal).
bool isSettingsFile(const QString& name) {
    return name.compare(kPasswordFile, Qt::CaseInsensitive) != 0 && !isBackupFile(name) &&
           !name.endsWith(QLatin1String(".lock"), Qt::CaseInsensitive) &&
           !name.endsWith(QLatin1String(".rmlock"), Qt::CaseInsensitive) && name != RestoreJournal::kFile &&
           name.compare(KeyEnvelope::kFileName, Qt::CaseInsensitive) != 0 &&
           name.compare(KeyChange::kFileName, Qt::CaseInsensitive) != 0;
}

}  // namespace

const QStringList BackupWriter::kFolders{QStringLiteral("Testi"), QStringLiteral("SchedeSicurezza"),
                                         QStringLiteral("Regole")};

QList<BackupWriter::Item> BackupWriter::filesOf(const Source& source) {
    QList<Item> items;
    const QDir root(source.dataRoot);
    for (const QString& folder : kFolders) {
        QStringList found;
        QDirIterator walk(root.filePath(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = walk.next();
            if (!isBackupFile(path)) {
                found << path;
            }
        }
        found.sort();
        for (const QString& path : std::as_const(found)) {
            items.append({root.relativeFilePath(path), path});
        }
    }
    for (const QFileInfo& setting : root.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (isSettingsFile(setting.fileName())) {
            items.append({QStringLiteral("impostazioni/") + setting.fileName(), setting.filePath()});
        }
    }
    if (QFileInfo(source.userSettingsFile).isFile()) {
        items.append({QStringLiteral("utente/impostazioni.ini"), source.userSettingsFile});
    }
    // The key's envelope travels on its own, not as a setting: a restore keeps the envelope of the
    // installation it restores into, and opens this one only to read the copies with the password
    // or the recovery key.
    if (const QString envelope = KeyEnvelope::pathIn(source.dataRoot); QFileInfo(envelope).isFile()) {
        items.append({KeyEnvelope::kBackupEntry, envelope});
    }
    return items;
}

QString BackupWriter::fileName(const QDateTime& when, bool automatic) {
    return kPrefix + (automatic ? kAutomatic : QString()) + when.toString(QStringLiteral("yyyy-MM-dd HHmmss")) +
           kExtension;
}

QStringList BackupWriter::prune(const QString& folder, int keep) {
    QStringList automatic = QDir(folder).entryList({kPrefix + kAutomatic + u'*' + kExtension}, QDir::Files, QDir::Name);
    QStringList removed;
    while (automatic.size() > qMax(keep, 0)) {
        const QString oldest = automatic.takeFirst();
        if (QFile::remove(QDir(folder).filePath(oldest))) {
            removed << oldest;
        }
    }
    return removed;
}

BackupManifest BackupWriter::write(const Source& source, const QString& target, const Progress& progress) {
    const auto report = [&progress](int percent) {
        if (progress) {
            progress(percent);
        }
    };
    report(0);
    util::ScratchFolder scratch(source.dataRoot, QStringLiteral("backup"));
    if (!scratch.isValid()) {
        throw DatabaseError(QStringLiteral("Impossibile preparare il backup: %1 (%2).")
                                .arg(scratch.error(), util::WriteFault::cause(scratch.path(), QFileDevice::OpenError)));
    }
    BackupManifest manifest;
    manifest.program = BackupManifest::kProgram;
    manifest.format = BackupManifest::kFormat;
    manifest.made = QDateTime::currentDateTime();
    manifest.programVersion = util::programVersion();

    // The work file is most of the work; the lookup file follows.
    const QString work = DataStore::workPath(source.dataRoot);
    const QString lookup = DataStore::lookupPath(source.dataRoot);
    const double workShare = QFileInfo(work).size() /
                             double(qMax<qint64>(1, QFileInfo(work).size() + QFileInfo(lookup).size())) * kCopyShare;
    manifest.databases << copyDatabase(work, source.password, QStringLiteral("dbase/dblavori.qmt"), scratch.path(),
                                       [&](int done, int total) { report(int(workShare * done / qMax(1, total))); });
    manifest.databases << copyDatabase(
        lookup, source.password, QStringLiteral("dbase/capbanca.qmt"), scratch.path(),
        [&](int done, int total) { report(int(workShare + (kCopyShare - workShare) * done / qMax(1, total))); });

    // Each copy is proven as a restore would prove it, here, where it is read once; the archive's
    // read-back then only has to show that it holds the same bytes (SHA-256 of the manifest).
    QList<Item> items;
    const BackupCopyCheck proof;
    for (const BackupManifest::Database& db : std::as_const(manifest.databases)) {
        items.append({db.entry, scratch.filePath(QFileInfo(db.entry).fileName())});
        try {
            proof.prove(items.last().path, db, source.password, QString(), false);
        } catch (const DatabaseError& e) {
            throw DatabaseError(QStringLiteral("Il backup non è riuscito: la copia di «%1» non è sana (%2).")
                                    .arg(QFileInfo(db.entry).fileName(), e.message()));
        }
    }
    items += filesOf(source);

    // Written under a temporary name beside the target, which takes the final name only once the
    // file has been read back and checked; a job killed meanwhile leaves only the temporary file,
    // which the next start removes.
    const QString partial = target + util::ScratchFolder::kPartialSuffix;
    const auto writeFailed = [&](const QString& path, QFileDevice::FileError error, qint64 needed) {
        const QString cause = util::WriteFault::cause(path, error, needed);  // before the room is given back
        QFile::remove(partial);
        return DatabaseError(QStringLiteral("Impossibile scrivere il backup «%1»: %2.").arg(native(target), cause));
    };
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        throw writeFailed(target, QFileDevice::OpenError, 0);
    }
    scratch.noteLeftover(partial);
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw writeFailed(partial, file.error(), 0);
    }
    util::ZipWriter zip(&file);
    for (const Item& item : std::as_const(items)) {
        util::ZipWriter::Written written;
        if (!zip.addFile(item.entry, item.path, &written)) {
            if (zip.writeFailed()) {
                const QFileDevice::FileError error = file.error();
                file.close();
                throw writeFailed(partial, error, QFileInfo(item.path).size());
            }
            file.close();
            QFile::remove(partial);
            throw DatabaseError(QStringLiteral("Impossibile fare il backup: %1.").arg(zip.error()));
        }
        manifest.files.append({item.entry, written.size, written.sha256});
    }
    // The database copies are in the archive: their room is given back before the check.
    for (const BackupManifest::Database& db : std::as_const(manifest.databases)) {
        QFile::remove(scratch.filePath(QFileInfo(db.entry).fileName()));
    }
    if (!zip.addData(BackupManifest::kEntry, manifest.toJson()) || !zip.finish() || !file.flush()) {
        const QFileDevice::FileError error = file.error();
        file.close();
        if (!zip.error().isEmpty() && !zip.writeFailed()) {
            QFile::remove(partial);
            throw DatabaseError(QStringLiteral("Impossibile fare il backup: %1.").arg(zip.error()));
        }
        throw writeFailed(partial, error, 0);
    }
    file.close();
    report(kCopyShare + kWriteShare);

    // The file on the disk is read back, entry by entry, and checked against its manifest.
    try {
        BackupReader::verify(partial);
    } catch (const DatabaseError& e) {
        QFile::remove(partial);
        throw DatabaseError(QStringLiteral("Il backup non è riuscito: la verifica della copia ha trovato un "
                                           "errore, e la copia è stata eliminata. %1")
                                .arg(e.message()));
    }
    std::error_code renamed;
    std::filesystem::rename(partial.toStdU16String(), target.toStdU16String(), renamed);
    if (renamed) {
        QFile::remove(partial);
        throw writeFailed(target, QFileDevice::RenameError, 0);
    }
    report(100);
    return manifest;
}

}  // namespace store
