#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

class QIODevice;

namespace util {

// Reads a ZIP archive from its file without loading it: the central directory first, then one
// entry at a time, copied in blocks and checked against its CRC-32 as it goes. Only stored
// entries give their data (the program's backups are stored); a deflated one is listed as packed.
class ZipReader {
public:
    struct Entry {
        QString name;
        quint32 crc = 0;
        qint64 size = 0;
        qint64 localOffset = 0;
        bool packed = false;  // deflated or otherwise compressed
        bool isFolder() const { return name.endsWith(u'/'); }
    };
    enum class Outcome { Done, Damaged, WriteFailed };

    // Reads the archive's directory; false with the reason (in Italian) when the file cannot be
    // read, is not an archive or is damaged.
    bool open(const QString& path);
    const QList<Entry>& entries() const { return entries_; }
    const Entry* find(const QString& name) const;
    QString error() const { return error_; }

    // Copies a stored entry's data into the device (none: only checked), block by block, and gives
    // their SHA-256.
    // Damaged: the data do not match their checksum or the file ends early (error() says so);
    // WriteFailed: the device refused the data (its errorString() says why).
    Outcome extract(const Entry& entry, QIODevice* out, QByteArray* sha256 = nullptr);
    // A small stored entry into memory; Damaged also when it is larger than limit.
    Outcome read(const Entry& entry, QByteArray* data, qint64 limit);

private:
    bool fail(const QString& why);
    Outcome copy(const Entry& entry, QIODevice* out, QByteArray* sha256);

    QFile file_;
    QList<Entry> entries_;
    QString error_;
};

}  // namespace util
