#include "app/DataRootPreparation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "store/DataStore.h"

namespace app {

namespace {

// Copies a folder into another, replacing files that exist; empty text on success.
QString copyFolder(const QString& from, const QString& to) {
    const QDir source(from);
    if (!QDir().mkpath(to)) {
        return QStringLiteral("Impossibile creare la cartella «%1».").arg(QDir::toNativeSeparators(to));
    }
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target)) {
                return QStringLiteral("Impossibile creare la cartella «%1».").arg(QDir::toNativeSeparators(target));
            }
            continue;
        }
        if (QFileInfo::exists(target)) {
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(target);
        }
        if (!QFile::copy(path, target)) {
            return QStringLiteral("Impossibile copiare «%1».").arg(QDir::toNativeSeparators(path));
        }
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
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

}  // namespace

const QString DataRootPreparation::kUpdatingStatus = QStringLiteral("... Aggiornamento Testi in Corso...");

DataRootPreparation::DataRootPreparation(QString dataRoot, QString seedFolder)
    : dataRoot_(std::move(dataRoot)), seed_(std::move(seedFolder)) {}

DataRootPreparation::Outcome DataRootPreparation::run(const std::function<void(const QString&)>& setStatus) const {
    Outcome outcome;
    if (QFileInfo::exists(store::DataStore::workPath(dataRoot_))) {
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
        const QString error = copyFolder(texts, QDir(dataRoot_).filePath(QStringLiteral("Testi")));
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
            .arg(QDir::toNativeSeparators(seed_));
    }
    if (!QDir().mkpath(dataRoot_)) {
        return QStringLiteral("Impossibile creare la cartella dei dati «%1».").arg(QDir::toNativeSeparators(dataRoot_));
    }
    // Only the seed folder's sub-folders are installed; files lying directly in it are not.
    for (const QString& folder : seed.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString error = copyFolder(seed.filePath(folder), QDir(dataRoot_).filePath(folder));
        if (!error.isEmpty()) {
            return error;  // nothing is removed: the next start tries again
        }
    }
    removeFolder(seed_);
    return {};
}

}  // namespace app
