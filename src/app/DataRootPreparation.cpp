#include "app/DataRootPreparation.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>

#include "store/DataStore.h"
#include "util/ExclusiveArchiveUse.h"
#include "util/FileCopy.h"
#include "util/FileErrorText.h"

namespace app {

namespace {

const QString kDatabaseFolder = QStringLiteral("dbase");
// The first start copies the seed folder into a folder of this name in the data root, and moves
// it into place only when the copy is whole.
const QString kInstallingPrefix = QStringLiteral(".installazione-");
const QString kNotCompleted = QStringLiteral(
    "L'installazione dei dati di Vellaro non è stata completata. %1 Sarà ripetuta al prossimo avvio del "
    "programma.");

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

std::filesystem::path pathOf(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

QString createFolder(const QString& path) {
    std::error_code error;
    std::filesystem::create_directories(pathOf(path), error);
    return error ? util::FileErrorText::sentence(QStringLiteral("creare la cartella"), path, error) : QString();
}

// Copies a folder into another, replacing files that exist; empty text on success, else what
// went wrong, naming the file (as it is called in shownAs, the folder it is meant for) and the cause.
QString copyFolder(const QString& from, const QString& to, const QString& shownAs) {
    const QDir source(from);
    if (const QString error = createFolder(to); !error.isEmpty()) {
        return error;
    }
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        if (it.fileInfo().isDir()) {
            if (const QString error = createFolder(target); !error.isEmpty()) {
                return error;
            }
            continue;
        }
        if (QFileInfo::exists(target)) {
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);  // a read-only help text
        }
        if (const std::error_code error = util::FileCopy::copy(path, target)) {
            return util::FileErrorText::sentence(QStringLiteral("copiare il file"),
                                                 QDir(shownAs).filePath(source.relativeFilePath(path)), error);
        }
    }
    return {};
}

// Moves a folder's content into another, replacing the files that exist there.
QString moveInto(const QString& from, const QString& to) {
    std::error_code error;
    if (!QFileInfo::exists(to)) {
        std::filesystem::rename(pathOf(from), pathOf(to), error);
        return error ? util::FileErrorText::sentence(QStringLiteral("spostare la cartella"), to, error) : QString();
    }
    for (const QFileInfo& entry :
         QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir()) {
            if (const QString failure = moveInto(entry.filePath(), target); !failure.isEmpty()) {
                return failure;
            }
            continue;
        }
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        std::filesystem::rename(pathOf(entry.filePath()), pathOf(target), error);
        if (error) {
            return util::FileErrorText::sentence(QStringLiteral("spostare il file"), target, error);
        }
    }
    return {};
}

// Removes a folder with its read-only files.
bool removeFolder(const QString& path) {
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile::setPermissions(it.next(), QFile::ReadOwner | QFile::WriteOwner);
    }
    return QDir(path).removeRecursively();
}

// The copies of first starts that were cut short (the program killed, the computer switched
// off); only removed while no other program uses the data root, which may be copying its own.
void removeLeftCopies(const QString& dataRoot) {
    const util::ExclusiveArchiveUse alone(dataRoot, QStringLiteral("Vellaro (prima installazione)"));
    if (!alone.taken()) {
        return;
    }
    const QDir root(dataRoot);
    for (const QString& name : root.entryList({kInstallingPrefix + u'*'}, QDir::Dirs | QDir::Hidden)) {
        removeFolder(root.filePath(name));
    }
}

}  // namespace

const QString DataRootPreparation::kUpdatingStatus = QStringLiteral("... Aggiornamento Testi in Corso...");

DataRootPreparation::DataRootPreparation(QString dataRoot, QString seedFolder)
    : dataRoot_(std::move(dataRoot)), seed_(std::move(seedFolder)) {}

bool DataRootPreparation::isInstalled(const QString& dataRoot) {
    return QFileInfo::exists(store::DataStore::workPath(dataRoot)) &&
           QFileInfo::exists(store::DataStore::lookupPath(dataRoot));
}

DataRootPreparation::Outcome DataRootPreparation::run(const std::function<void(const QString&)>& setStatus) const {
    Outcome outcome;
    if (isInstalled(dataRoot_)) {
        if (QFileInfo::exists(QDir(seed_).filePath(QStringLiteral("Testi.dll")))) {
            setStatus(kUpdatingStatus);
            outcome.error = updateHelpTexts();
            outcome.helpTextsUpdated = outcome.error.isEmpty();
        }
        setStatus(QString());
        return outcome;
    }
    outcome.error = firstStart();
    return outcome;
}

QString DataRootPreparation::updateHelpTexts() const {
    const QString texts = QDir(seed_).filePath(QStringLiteral("Testi"));
    if (QDir(texts).exists()) {
        const QString target = QDir(dataRoot_).filePath(QStringLiteral("Testi"));
        const QString error = copyFolder(texts, target, target);
        if (!error.isEmpty()) {
            return error;  // the seed folder stays, so the next start tries again
        }
    }
    removeFolder(seed_);
    return {};
}

QString DataRootPreparation::firstStart() const {
    const QDir seed(seed_);
    if (!seed.exists() || !QFileInfo::exists(seed.filePath(QStringLiteral("dbase/dblavori.qmt")))) {
        return QStringLiteral(
                   "Attenzione: i dati di Vellaro non sono installati e la cartella di installazione "
                   "«%1» non è stata trovata. Reinstallare il programma.")
            .arg(native(seed_));
    }
    if (const QString error = createFolder(dataRoot_); !error.isEmpty()) {
        return error;
    }
    removeLeftCopies(dataRoot_);
    // The whole seed is copied first; a copy that fails leaves the data root as it was, and the
    // next start begins again (the seed folder is removed only at the end).
    QTemporaryDir copy(QDir(dataRoot_).filePath(kInstallingPrefix + QStringLiteral("XXXXXX")));
    if (!copy.isValid()) {
        return QStringLiteral("Impossibile preparare i dati di Vellaro nella cartella «%1»: %2")
            .arg(native(dataRoot_), copy.errorString());
    }
    QStringList folders = seed.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Only the seed folder's sub-folders are installed; the database folder goes into place last,
    // because its two files are what says that the data root is installed.
    folders.removeAll(kDatabaseFolder);
    folders << kDatabaseFolder;
    for (const QString& folder : std::as_const(folders)) {
        const QString error =
            copyFolder(seed.filePath(folder), QDir(copy.path()).filePath(folder), QDir(dataRoot_).filePath(folder));
        if (!error.isEmpty()) {
            return kNotCompleted.arg(error);
        }
    }
    for (const QString& folder : std::as_const(folders)) {
        const QString target = QDir(dataRoot_).filePath(folder);
        if (folder == kDatabaseFolder && QFileInfo::exists(target)) {
            if (isInstalled(dataRoot_)) {
                break;  // another program starting at the same time was quicker
            }
            // An incomplete folder left by an earlier version's interrupted copy: kept aside, not lost.
            const QString aside = QDir(dataRoot_).filePath(
                QStringLiteral("dbase incompleto %1")
                    .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"))));
            std::error_code error;
            std::filesystem::rename(pathOf(target), pathOf(aside), error);
            if (error) {
                return kNotCompleted.arg(
                    util::FileErrorText::sentence(QStringLiteral("spostare la cartella"), target, error));
            }
        }
        if (const QString error = moveInto(QDir(copy.path()).filePath(folder), target); !error.isEmpty()) {
            return kNotCompleted.arg(error);
        }
    }
    removeFolder(seed_);
    return {};
}

}  // namespace app
