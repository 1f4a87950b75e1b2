#include "store/BackupWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include "store/BackupReader.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/KeyChange.h"
#include "store/KeyEnvelope.h"
#include "store/SchemaUpgrade.h"
#include "util/ZipArchive.h"

namespace store {

const QString BackupWriter::kExtension = QStringLiteral(".vbk");
const QString BackupWriter::kFilter = QStringLiteral("BackUp di Vellaro (*.vbk)");

namespace {

const QString kPrefix = QStringLiteral("VellaroD2 BackUp ");
const QString kAutomatic = QStringLiteral("automatico ");
const QString kPasswordFile = QStringLiteral("talv64.DLL");
// Shares of the work in the progress: the database copies, writing the file, checking it.
constexpr int kCopyShare = 60;
constexpr int kWriteShare = 10;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw DatabaseError(QStringLiteral("Impossibile leggere «%1»: %2").arg(native(path), file.errorString()));
    }
    return file.readAll();
}

// Copies one database file of the data root into the folder and counts its rows, both at the
// same moment.
BackupManifest::Database copyDatabase(const QString& path, const QString& password, const QString& entry,
                                      const QString& folder, const std::function<void(int, int)>& pages) {
    auto source = Database::open(path, password, Database::OpenMode::ReadWrite);
    BackupManifest::Database facts;
    facts.entry = entry;
    source->executeScript(QStringLiteral("BEGIN"));
    try {
        facts.schemaVersion = SchemaUpgrade::versionOf(*source);
        facts.rows = BackupReader::rowsOf(*source);
        source->copyTo(QDir(folder).filePath(QFileInfo(entry).fileName()), password, pages);
    } catch (...) {
        source->executeScript(QStringLiteral("ROLLBACK"));
        throw;
    }
    source->executeScript(QStringLiteral("COMMIT"));
    return facts;
}

}  // namespace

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
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        throw DatabaseError(QStringLiteral("Impossibile preparare il backup: la cartella temporanea non è "
                                           "disponibile (%1).")
                                .arg(scratch.errorString()));
    }
    BackupManifest manifest;
    manifest.program = BackupManifest::kProgram;
    manifest.format = BackupManifest::kFormat;
    manifest.made = QDateTime::currentDateTime();
    manifest.programVersion =
        QStringLiteral("%1.%2.%3").arg(VELLARO_VERSION_MAJOR).arg(VELLARO_VERSION_MINOR).arg(VELLARO_VERSION_PATCH);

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

    util::ZipArchive zip;
    zip.add(BackupManifest::kEntry, manifest.toJson(), util::ZipArchive::Method::Store);
    for (const BackupManifest::Database& db : std::as_const(manifest.databases)) {
        zip.add(db.entry, readAll(QDir(scratch.path()).filePath(QFileInfo(db.entry).fileName())),
                util::ZipArchive::Method::Store);
    }
    const QDir root(source.dataRoot);
    QDirIterator texts(root.filePath(QStringLiteral("Testi")), QDir::Files, QDirIterator::Subdirectories);
    while (texts.hasNext()) {
        const QString path = texts.next();
        zip.add(root.relativeFilePath(path), readAll(path), util::ZipArchive::Method::Store);
    }
    // The key's envelope travels on its own: a restore keeps the envelope of the installation it
    // restores into, and opens this one only to read the copies with the password or recovery key.
    const QStringList notSettings{kPasswordFile, KeyEnvelope::kFileName, KeyChange::kFileName};
    for (const QFileInfo& setting : root.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!notSettings.contains(setting.fileName(), Qt::CaseInsensitive)) {
            zip.add(QStringLiteral("impostazioni/") + setting.fileName(), readAll(setting.filePath()),
                    util::ZipArchive::Method::Store);
        }
    }
    if (QFileInfo(KeyEnvelope::pathIn(source.dataRoot)).isFile()) {
        zip.add(KeyEnvelope::kBackupEntry, readAll(KeyEnvelope::pathIn(source.dataRoot)),
                util::ZipArchive::Method::Store);
    }
    if (QFileInfo(source.userSettingsFile).isFile()) {
        zip.add(QStringLiteral("utente/impostazioni.ini"), readAll(source.userSettingsFile),
                util::ZipArchive::Method::Store);
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile file(target);
    const QByteArray bytes = zip.bytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw DatabaseError(
            QStringLiteral("Impossibile scrivere il backup «%1»: %2").arg(native(target), file.errorString()));
    }
    report(kCopyShare + kWriteShare);

    // The file on the disk is read back and checked as a restore would check it.
    try {
        QTemporaryDir check;
        BackupReader::extract(target, check.path(), source.password);
    } catch (const DatabaseError& e) {
        QFile::remove(target);
        throw DatabaseError(QStringLiteral("Il backup non è riuscito: la verifica della copia ha trovato un "
                                           "errore, e la copia è stata eliminata. %1")
                                .arg(e.message()));
    }
    report(100);
    return manifest;
}

}  // namespace store
