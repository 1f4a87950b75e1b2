/*
 * Copies the open database file by opening it read-only through the engine's default VFS.
 * util::FileCopy::write gets the file's size and a reader that serves a given length of bytes at
 * an offset through xRead. Every path that opened the VFS file closes it before returning.
 */
#include "store/EngineFileCopy.h"

#include <sqlcipher/sqlite3.h>

#include <memory>

#include "util/FileCopy.h"

namespace store {

std::error_code EngineFileCopy::copy(const QString& databasePath, const QString& target) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs) {
        return std::make_error_code(std::errc::io_error);
    }
    // szOsFile is the size the VFS needs for its file object; the () zeroes it, so pMethods stays
    // null unless xOpen sets it.
    const std::unique_ptr<char[]> storage(new char[static_cast<size_t>(vfs->szOsFile)]());
    auto* file = reinterpret_cast<sqlite3_file*>(storage.get());
    const QByteArray path = databasePath.toUtf8();  // kept until the file is closed, as the engine asks
    int flags = 0;
    if (vfs->xOpen(vfs, path.constData(), file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags) != SQLITE_OK) {
        // A failed xOpen may still have set pMethods, and xClose must then be called to release
        // what it took.
        if (file->pMethods) {
            file->pMethods->xClose(file);
        }
        return std::make_error_code(std::errc::io_error);
    }
    sqlite3_int64 size = 0;
    std::error_code error;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) {
        error = std::make_error_code(std::errc::io_error);
    } else {
        error = util::FileCopy::write(target, size, [file](char* buffer, qint64 length, qint64 offset) {
            // Any engine read failure becomes io_error; the length is narrowed to int because
            // xRead takes an int.
            return file->pMethods->xRead(file, buffer, static_cast<int>(length), offset) == SQLITE_OK
                       ? std::error_code()
                       : std::make_error_code(std::errc::io_error);
        });
    }
    file->pMethods->xClose(file);
    return error;
}

}  // namespace store
