/*
 * Streams a ZIP archive of stored entries into a seekable device. Each entry passes through three
 * steps. begin writes a local header with zero CRC and sizes. append writes the data and folds
 * them into the CRC and a running total. end seeks back to patch the header with the real values
 * and only then records the entry. finish writes the central directory from the recorded entries,
 * then the end record, so entries added after it are not listed.
 */
#include "util/ZipWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QIODevice>

#include "util/ZipFormat.h"

namespace util {

using namespace zipformat;

namespace {

// Files are copied 1 MiB at a time.
constexpr qint64 kBlock = 1 << 20;
// Where the checksum and the sizes sit in a local header, written once the data are through.
constexpr qint64 kLocalCrcAt = 14;

// Builds the 26 bytes that local and central headers share after the signature: version needed,
// UTF-8 flag, stored method, zero time, fixed date, CRC, both sizes, name length and zero extra
// length. With the 4-byte signature a local header is 30 bytes, and the 14 bytes before its CRC
// are signature, version, flags, method, time and date.
QByteArray header(quint32 crc, quint32 size, const QByteArray& name) {
    QByteArray bytes;
    put16(bytes, kVersion);
    put16(bytes, kUtf8Names);
    put16(bytes, kStored);
    put16(bytes, 0);
    put16(bytes, kDosDate);
    put32(bytes, crc);
    put32(bytes, size);
    put32(bytes, size);
    put16(bytes, quint16(name.size()));
    put16(bytes, 0);
    return bytes;
}

}  // namespace

ZipWriter::ZipWriter(QIODevice* device) : device_(device) {}

// The writing flag separates a device that refused data from a source or limit problem. Only put,
// append and the seeks in end set it true.
bool ZipWriter::fail(const QString& why, bool writing) {
    error_ = why;
    writeFailed_ = writing;
    return false;
}

bool ZipWriter::put(const QByteArray& bytes) {
    if (device_->write(bytes) != bytes.size()) {
        return fail(device_->errorString(), true);
    }
    return true;
}

bool ZipWriter::begin(const QString& name, Entry* entry) {
    entry->name = name.toUtf8();
    // The local header's offset must fit in 32 bits, so past 4 GiB - 1 the entry is refused before
    // anything is written.
    if (device_->pos() > kLargest) {
        return fail(QStringLiteral("l'archivio supera i 4 GiB"), false);
    }
    entry->offset = quint32(device_->pos());
    QByteArray local;
    put32(local, kLocalHeader);
    // The CRC and sizes go out as zero here; end fills them in once the data have passed.
    return put(local + header(0, 0, entry->name) + entry->name);
}

bool ZipWriter::append(Entry* entry, const char* data, qint64 size, qint64* total) {
    // The CRC and the total grow before the write is checked. When the write fails, the entry
    // never reaches end and so never reaches the directory.
    entry->crc = crc32(entry->crc, data, size);
    *total += size;
    if (device_->write(data, size) != size) {
        return fail(device_->errorString(), true);
    }
    return true;
}

bool ZipWriter::end(Entry* entry, qint64 total) {
    if (total > kLargest) {
        return fail(QStringLiteral("la voce «%1» supera i 4 GiB").arg(QString::fromUtf8(entry->name)), false);
    }
    entry->size = quint32(total);
    // The local header gets its checksum and sizes now that they are known.
    const qint64 after = device_->pos();
    QByteArray sizes;
    put32(sizes, entry->crc);
    put32(sizes, entry->size);
    put32(sizes, entry->size);
    if (!device_->seek(entry->offset + kLocalCrcAt) || !put(sizes) || !device_->seek(after)) {
        return fail(device_->errorString(), true);
    }
    // Only a completed entry is listed, so an entry whose data failed leaves bytes in the file but
    // no central record.
    entries_.append(*entry);
    return true;
}

bool ZipWriter::addFile(const QString& name, const QString& path, Written* written) {
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        return fail(QStringLiteral("impossibile leggere «%1»").arg(QDir::toNativeSeparators(path)), false);
    }
    Entry entry;
    if (!begin(name, &entry)) {
        return false;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(kBlock, Qt::Uninitialized);
    qint64 total = 0;
    // Reads until 0 bytes come back. A negative result is a read error on the source, not the
    // archive, so writeFailed stays false.
    for (;;) {
        const qint64 got = source.read(block.data(), kBlock);
        if (got < 0) {
            return fail(QStringLiteral("impossibile leggere «%1»").arg(QDir::toNativeSeparators(path)), false);
        }
        if (got == 0) {
            break;
        }
        hash.addData(QByteArrayView(block.constData(), got));
        if (!append(&entry, block.constData(), got, &total)) {
            return false;
        }
    }
    // The size and hash are filled in before end patches the header.
    if (written) {
        *written = {total, hash.result()};
    }
    return end(&entry, total);
}

bool ZipWriter::addData(const QString& name, const QByteArray& data, Written* written) {
    Entry entry;
    qint64 total = 0;
    // begin and append both return false with error() already set.
    if (!begin(name, &entry) || !append(&entry, data.constData(), data.size(), &total)) {
        return false;
    }
    if (written) {
        *written = {total, QCryptographicHash::hash(data, QCryptographicHash::Sha256)};
    }
    return end(&entry, total);
}

bool ZipWriter::finish() {
    // The directory starts where the last entry's data ended.
    const qint64 directoryStart = device_->pos();
    QByteArray directory;
    for (const Entry& entry : std::as_const(entries_)) {
        put32(directory, kCentralHeader);
        put16(directory, kVersion);
        directory += header(entry.crc, entry.size, entry.name);
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, 0);  // external attributes
        put32(directory, entry.offset);
        directory += entry.name;
    }
    // The end record holds 16-bit counts and a 32-bit size and offset. More than 65535 entries, or
    // a directory ending past 4 GiB - 1, are refused before anything is written.
    if (entries_.size() > 0xffff || directoryStart + directory.size() > kLargest) {
        return fail(QStringLiteral("l'archivio ha troppe voci o supera i 4 GiB"), false);
    }
    QByteArray endRecord;
    put32(endRecord, kEndOfCentral);
    put16(endRecord, 0);
    put16(endRecord, 0);
    put16(endRecord, quint16(entries_.size()));
    put16(endRecord, quint16(entries_.size()));
    put32(endRecord, quint32(directory.size()));
    put32(endRecord, quint32(directoryStart));
    put16(endRecord, 0);
    // The directory and end record go out in one write, with the end record last.
    return put(directory + endRecord);
}

}  // namespace util
