/*
 * Copies a file, or bytes handed over by a reader, all or nothing. The bytes go to the target's
 * name plus kPartialSuffix in chunks of 1 MiB; the file is then flushed, closed, given the
 * program's mode and renamed over the target. copy turns a QFile into a reader for write, and
 * write drives Output and passes its first error to finish. finish renames on success and deletes
 * the partial file on any failure.
 */
#include "util/FileCopy.h"

#include <QFile>
#include <cerrno>
#include <filesystem>

#include "util/OwnerOnlyFiles.h"

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace util {

namespace {

FileCopy::Fault& fault() {
    static FileCopy::Fault value;
    return value;
}

std::filesystem::path pathOf(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

const QString kPartialSuffix = QStringLiteral(".copia-in-corso");

// The file being written, with the system's own error when a write fails: a full disk, a limit on
// the file's size, a denied permission (Qt keeps it only as English text).
#ifdef Q_OS_WIN
class Output {
public:
    explicit Output(const QString& path) : file_(path) {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            // Qt keeps no errno, so only a refused open is told apart; every other failure is
            // reported as an I/O error.
            error_ = file_.error() == QFileDevice::PermissionsError || file_.error() == QFileDevice::OpenError
                         ? std::make_error_code(std::errc::permission_denied)
                         : std::make_error_code(std::errc::io_error);
        }
    }
    std::error_code write(const char* data, qint64 length) {
        if (file_.write(data, length) == length) {
            return {};
        }
        return std::make_error_code(file_.error() == QFileDevice::ResourceError ? std::errc::no_space_on_device
                                                                                : std::errc::io_error);
    }
    std::error_code close() {
        file_.close();
        return {};  // a rename on NTFS is journaled with the data written before it
    }
    const std::error_code& openError() const { return error_; }

private:
    QFile file_;
    std::error_code error_;
};
#else
class Output {
public:
    explicit Output(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {
        if (fd_ < 0) {
            error_ = {errno, std::generic_category()};
        }
    }
    ~Output() { close(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    std::error_code write(const char* data, qint64 length) {
        // ::write may write fewer bytes than asked or be interrupted by a signal, so the loop
        // retries on EINTR and moves past what was written until the whole length is out.
        while (length > 0) {
            const ssize_t written = ::write(fd_, data, static_cast<size_t>(length));
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return {errno, std::generic_category()};
            }
            data += written;
            length -= written;
        }
        return {};
    }
    // Flushed to the disk before the rename, so that a crash never leaves a short file at the name.
    std::error_code close() {
        // Also reached from the destructor after an explicit close, or after a failed open, and
        // then reports no error.
        if (fd_ < 0) {
            return {};
        }
        std::error_code error;
        if (::fsync(fd_) != 0) {
            error = {errno, std::generic_category()};
        }
        if (::close(fd_) != 0 && !error) {
            error = {errno, std::generic_category()};
        }
        fd_ = -1;
        return error;
    }
    const std::error_code& openError() const { return error_; }

private:
    int fd_;
    std::error_code error_;
};
#endif

}  // namespace

void FileCopy::setFault(Fault value) {
    fault() = std::move(value);
}

std::error_code FileCopy::copy(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        // An existing file that cannot be opened is reported as denied permission, and a missing
        // one as not found.
        return std::make_error_code(source.exists() ? std::errc::permission_denied
                                                    : std::errc::no_such_file_or_directory);
    }
    return write(to, source.size(), [&source](char* buffer, qint64 length, qint64 offset) {
        // Each chunk seeks to its own offset first; a short read is reported as an I/O error.
        return source.seek(offset) && source.read(buffer, length) == length ? std::error_code()
                                                                            : std::make_error_code(std::errc::io_error);
    });
}

std::error_code FileCopy::write(const QString& to, qint64 size, const Reader& read) {
    // Test hook: an injected error is returned before any file is created, and an empty result
    // goes on to copy.
    if (fault()) {
        if (const std::error_code injected = fault()(to)) {
            return injected;
        }
    }
    constexpr qint64 kChunk = 1 << 20;
    const QString partial = to + kPartialSuffix;
    std::error_code error;
    {
        Output out(partial);
        error = out.openError();
        // The buffer holds one chunk at most and one byte at least, so a 0-byte source still gets
        // a buffer; with the loop skipped, it yields an empty file.
        QByteArray buffer(static_cast<qsizetype>(qMin(qMax<qint64>(size, 1), kChunk)), Qt::Uninitialized);
        for (qint64 offset = 0; !error && offset < size; offset += kChunk) {
            // Example: a 2.5 MiB source is read as 1 MiB, 1 MiB, then 0.5 MiB from offset 2 MiB.
            const qint64 length = qMin(kChunk, size - offset);
            error = read(buffer.data(), length, offset);
            if (!error) {
                error = out.write(buffer.constData(), length);
            }
        }
        // Close runs even after a failed read or write, but its error replaces only success, so
        // the first failure is the one reported.
        if (const std::error_code closed = out.close(); !error) {
            error = closed;
        }
    }
    return finish(partial, to, error);
}

std::error_code FileCopy::finish(const QString& partial, const QString& to, std::error_code error) {
    if (!error) {
        // The mode is set while the file still has its temporary name, before the target appears.
        OwnerOnlyFiles::fit(partial);
        std::filesystem::rename(pathOf(partial), pathOf(to), error);
    }
    if (error) {
        std::error_code ignored;
        // A removal error is ignored so that the copy's own failure is what gets returned.
        std::filesystem::remove(pathOf(partial), ignored);
    }
    return error;
}

}  // namespace util
