/*
 * Keeps archive keys on Windows as files protected by the data protection API. save encrypts a key
 * with machine scope and writes the blob through QSaveFile, load reads the file and decrypts it,
 * and remove deletes it. Each of them first checks the archive id with isPlainId. On a failure
 * load returns no key and save returns false.
 */
#include "util/DpapiKeyStore.h"

#ifdef Q_OS_WIN

#include <windows.h>

#include <dpapi.h>  // needs windows.h first

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "util/AppPaths.h"

namespace util {

namespace {

QString pathOf(const QString& archiveId) {
    return QDir(AppPaths::commonAppData())
        .filePath(QStringLiteral("Vellaro/chiavi/") + archiveId + QStringLiteral(".dpapi"));
}

}  // namespace

std::optional<QByteArray> DpapiKeyStore::load(const QString& archiveId, QString* error) {
    QFile file(pathOf(archiveId));
    // An id that isPlainId refuses, or a key never saved, gives no key and leaves error untouched.
    // Only a present file that cannot be read or decrypted sets it.
    if (!isPlainId(archiveId) || !file.exists()) {
        return std::nullopt;
    }
    QByteArray blob;
    if (file.open(QIODevice::ReadOnly)) {
        blob = file.readAll();
    }
    // A file that fails to open leaves blob empty, and that is reported below as a failed
    // decryption.
    DATA_BLOB in{static_cast<DWORD>(blob.size()), reinterpret_cast<BYTE*>(blob.data())};
    DATA_BLOB out{0, nullptr};
    if (blob.isEmpty() ||
        !CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        if (error) {
            *error = QStringLiteral("Windows non ha restituito la chiave dell'archivio «%1» (errore %2).")
                         .arg(QDir::toNativeSeparators(file.fileName()))
                         .arg(GetLastError());
        }
        return std::nullopt;
    }
    const QByteArray key(reinterpret_cast<const char*>(out.pbData), static_cast<qsizetype>(out.cbData));
    // The decrypted key is copied out first, then the system buffer is wiped and released with
    // LocalFree.
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return key;
}

bool DpapiKeyStore::save(const QString& archiveId, const QByteArray& key, QString* error) {
    if (!isPlainId(archiveId)) {
        return false;
    }
    // CryptProtectData takes a non-const pointer, so the key is copied rather than cast.
    QByteArray plain = key;
    DATA_BLOB in{static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE*>(plain.data())};
    DATA_BLOB out{0, nullptr};
    if (!CryptProtectData(&in, L"Vellaro", nullptr, nullptr, nullptr,
                          CRYPTPROTECT_LOCAL_MACHINE | CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        if (error) {
            *error = QStringLiteral("Windows non ha protetto la chiave dell'archivio (errore %1).").arg(GetLastError());
        }
        return false;
    }
    const QByteArray blob(reinterpret_cast<const char*>(out.pbData), static_cast<qsizetype>(out.cbData));
    LocalFree(out.pbData);
    const QString path = pathOf(archiveId);
    // The folder is created first. QSaveFile replaces the target only on commit, so a failed write
    // keeps any earlier key file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(blob) != blob.size() || !file.commit()) {
        if (error) {
            *error = QStringLiteral("Impossibile salvare la chiave dell'archivio in «%1»: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        }
        return false;
    }
    return true;
}

void DpapiKeyStore::remove(const QString& archiveId) {
    if (isPlainId(archiveId)) {
        QFile::remove(pathOf(archiveId));
    }
}

}  // namespace util

#endif
