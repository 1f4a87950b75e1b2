#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

namespace util {

// Writes a ZIP archive of stored entries straight into a file, entry by entry: a file's data go
// from the disk into the archive in blocks, so the memory used does not grow with the archive.
// Entries are stored, not deflated: a backup is mostly enciphered database pages, which do not
// shrink, and the reader then only has to copy bytes. Sizes are those of the classic format: an
// entry or an archive beyond 4 GiB is refused.
class ZipWriter {
public:
    // What was written for an entry: its size and its SHA-256.
    struct Written {
        qint64 size = 0;
        QByteArray sha256;
    };

    // The device is a file open for writing, positioned at its start; it is not owned.
    explicit ZipWriter(QIODevice* device);

    // Streams the file at path into the entry; false with error() set (naming the file) when
    // the file cannot be read or the archive cannot be written (see writeFailed()).
    bool addFile(const QString& name, const QString& path, Written* written = nullptr);
    bool addData(const QString& name, const QByteArray& data, Written* written = nullptr);
    // Writes the central directory; the archive is complete after it.
    bool finish();

    QString error() const { return error_; }
    // True when the device refused the data (a full disk, for one); false for a source that could
    // not be read or an archive beyond the format's limits (error() says which).
    bool writeFailed() const { return writeFailed_; }

private:
    struct Entry {
        QByteArray name;
        quint32 crc = 0;
        quint32 size = 0;
        quint32 offset = 0;
    };
    bool begin(const QString& name, Entry* entry);
    bool append(Entry* entry, const char* data, qint64 size, qint64* total);
    bool end(Entry* entry, qint64 total);
    bool put(const QByteArray& bytes);
    bool fail(const QString& why, bool writing);

    QIODevice* device_;
    QList<Entry> entries_;
    QString error_;
    bool writeFailed_ = false;
};

}  // namespace util
