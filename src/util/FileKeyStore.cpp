/*
 * Keeps each archive key as hex text in one file per archive id under the store's folder.
 * Identifiers that fail isPlainId are never read, written or removed. save writes through
 * QSaveFile so the key file is replaced whole, and it sets owner-only modes on the folder and the
 * file.
 */
#include "util/FileKeyStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "util/AppPaths.h"

namespace util {

namespace {

constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr auto kOwnerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

}  // namespace

FileKeyStore::FileKeyStore(QString folder) : folder_(std::move(folder)) {}

QString FileKeyStore::defaultFolder() {
    return QDir(AppPaths::userAppData()).filePath(QStringLiteral("Vellaro/chiavi"));
}

QString FileKeyStore::pathOf(const QString& archiveId) const {
    return QDir(folder_).filePath(archiveId + QStringLiteral(".chiave"));
}

std::optional<QByteArray> FileKeyStore::load(const QString& archiveId, QString* error) {
    // An unusable id reads as an absent key, with no error text.
    if (!isPlainId(archiveId)) {
        return std::nullopt;
    }
    QFile file(pathOf(archiveId));
    // Absence is not an error, so error is left untouched.
    if (!file.exists()) {
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = QStringLiteral("Impossibile leggere la chiave dell'archivio «%1»: %2")
                         .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
        }
        return std::nullopt;
    }
    // fromHex skips characters that are not hex digits, so an empty file, or one with no hex
    // digits at all, gives an empty key and is reported as damaged.
    const QByteArray key = QByteArray::fromHex(file.readAll().trimmed());
    if (key.isEmpty()) {
        if (error) {
            *error = QStringLiteral("La chiave dell'archivio «%1» è danneggiata.")
                         .arg(QDir::toNativeSeparators(file.fileName()));
        }
        return std::nullopt;
    }
    return key;
}

bool FileKeyStore::save(const QString& archiveId, const QByteArray& key, QString* error) {
    const QString path = pathOf(archiveId);
    QDir().mkpath(folder_);
    // This also narrows a folder created earlier with a wider mode; its failure is not checked.
    QFile::setPermissions(folder_, kOwnerFolder);
    QSaveFile file(path);
    // The temporary file is made owner-only before the key is written into it.
    bool ok = isPlainId(archiveId) && file.open(QIODevice::WriteOnly) && file.setPermissions(kOwnerOnly);
    // Hex doubles the size: a 32-byte key must write 64 characters before commit moves the
    // temporary file into place.
    ok = ok && file.write(key.toHex()) == key.size() * 2 && file.commit();
    if (!ok) {
        file.cancelWriting();
        if (error) {
            *error = QStringLiteral("Impossibile salvare la chiave dell'archivio in «%1»: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        }
        return false;
    }
    // The committed file is set to the owner-only mode again, at its final name.
    QFile::setPermissions(path, kOwnerOnly);
    return true;
}

void FileKeyStore::remove(const QString& archiveId) {
    if (isPlainId(archiveId)) {
        QFile::remove(pathOf(archiveId));
    }
}

}  // namespace util
