/*
 * Reads a ZIP archive straight from its file. open reads only the tail to find the end record,
 * then the central directory, and keeps one Entry per record with its CRC, size and local-header
 * offset; no entry data are read yet. extract and read both go through copy, which seeks to an
 * entry's local header and finds where its data begin. It then streams the data in blocks into a
 * device while computing CRC-32 and SHA-256 over the same file that open left open.
 */
#include "util/ZipReader.h"

#include <QBuffer>
#include <QCryptographicHash>

#include "util/ZipFormat.h"

namespace util {

using namespace zipformat;

namespace {

// The largest block copied per read: 1 MiB.
constexpr qint64 kBlock = 1 << 20;
// The directory of an archive the program reads: 65535 entries with long names at most.
constexpr qint64 kLargestDirectory = 64LL << 20;

QString damaged() {
    return QStringLiteral("il file è danneggiato o incompleto");
}

}  // namespace

bool ZipReader::fail(const QString& why) {
    error_ = why;
    return false;
}

// A linear search that returns the first entry with that name, or nullptr. The pointer points into
// entries_, which the next open clears.
const ZipReader::Entry* ZipReader::find(const QString& name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

bool ZipReader::open(const QString& path) {
    // Clears the old entries and closes any earlier file first, so a failed open leaves no entries
    // from a previous archive.
    entries_.clear();
    file_.close();
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) {
        return fail(QStringLiteral("non si riesce a leggerlo"));
    }
    const qint64 size = file_.size();
    // Reads at most 22 + 65535 bytes from the end, the end record plus the longest comment; a
    // shorter file is read whole.
    const qint64 tailSize = qMin(size, kEndRecordSize + kLongestComment);
    if (!file_.seek(size - tailSize)) {
        return fail(damaged());
    }
    const QByteArray tail = file_.read(tailSize);
    qint64 end = -1;
    // Searches backwards so the record nearest the end is taken. A tail shorter than 22 bytes
    // leaves end at -1.
    for (qint64 at = tail.size() - kEndRecordSize; at >= 0; --at) {
        if (u32(tail, at) == kEndOfCentral) {
            end = at;
            break;
        }
    }
    if (end < 0) {
        return fail(QStringLiteral("il file non è un archivio ZIP, oppure è incompleto"));
    }
    const quint16 count = u16(tail, end + 10);
    const qint64 directorySize = u32(tail, end + 12);
    const qint64 directoryStart = u32(tail, end + 16);
    // Turns the record's place in tail into a file offset. For a 100000-byte file the tail is
    // 65557 bytes and starts at 34443, so a record at tail offset 65535 gives endAt 99978.
    const qint64 endAt = size - tailSize + end;
    // The directory must end before the end record and be no larger than 64 MiB, so a corrupt size
    // cannot make the read below ask for gigabytes.
    if (directorySize > kLargestDirectory || directoryStart + directorySize > endAt || !file_.seek(directoryStart)) {
        return fail(damaged());
    }
    const QByteArray directory = file_.read(directorySize);
    if (directory.size() != directorySize) {
        return fail(damaged());
    }
    qint64 at = 0;
    for (quint16 i = 0; i < count; ++i) {
        if (at + kCentralSize > directory.size() || u32(directory, at) != kCentralHeader) {
            return fail(damaged());
        }
        const quint16 method = u16(directory, at + 10);
        const quint16 nameLength = u16(directory, at + 28);
        const qint64 next = at + kCentralSize + nameLength + u16(directory, at + 30) + u16(directory, at + 32);
        if (next > directory.size()) {
            return fail(damaged());
        }
        Entry entry;
        entry.name = QString::fromUtf8(directory.mid(at + kCentralSize, nameLength));
        entry.crc = u32(directory, at + 16);
        entry.size = u32(directory, at + 24);
        entry.localOffset = u32(directory, at + 42);
        // An entry counts as compressed when its method is not stored or when its packed size
        // differs from its original size.
        entry.packed = method != kStored || u32(directory, at + 20) != u32(directory, at + 24);
        // A stored entry's 30-byte local header and its data must lie before the directory. An
        // entry at 0 with 100 bytes needs the directory to start at 130 or later.
        if (!entry.packed && entry.localOffset + kLocalSize + entry.size > directoryStart) {
            return fail(damaged());
        }
        entries_.append(entry);
        at = next;
    }
    return true;
}

ZipReader::Outcome ZipReader::copy(const Entry& entry, QIODevice* out, QByteArray* sha256) {
    const auto broken = [this] {
        error_ = damaged();
        return Outcome::Damaged;
    };
    // Packed entries are refused here, so only stored data are ever copied.
    if (entry.packed || !file_.seek(entry.localOffset)) {
        return broken();
    }
    const QByteArray local = file_.read(kLocalSize);
    if (local.size() != kLocalSize || u32(local, 0) != kLocalHeader) {
        return broken();
    }
    // The data start after the local header's own name and extra field, read from that header
    // rather than from the central record.
    const qint64 data = entry.localOffset + kLocalSize + u16(local, 26) + u16(local, 28);
    if (data + entry.size > file_.size() || !file_.seek(data)) {
        return broken();
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The buffer is as large as the entry, up to 1 MiB, and at least one byte so an empty entry
    // still gets a valid buffer. A 300-byte entry uses a 300-byte buffer.
    QByteArray block(qMin(kBlock, qMax<qint64>(entry.size, 1)), Qt::Uninitialized);
    quint32 crc = 0;
    for (qint64 left = entry.size; left > 0;) {
        const qint64 got = file_.read(block.data(), qMin<qint64>(left, block.size()));
        if (got <= 0) {
            return broken();
        }
        // The CRC and the hash follow the bytes as they are read. The device receives each block
        // before the final CRC check, so a Damaged result can come after data were written.
        crc = crc32(crc, block.constData(), got);
        hash.addData(QByteArrayView(block.constData(), got));
        if (out && out->write(block.constData(), got) != got) {
            error_ = out->errorString();
            return Outcome::WriteFailed;
        }
        left -= got;
    }
    // A CRC mismatch is reported as damage, and the SHA-256 is then not given.
    if (crc != entry.crc) {
        return broken();
    }
    if (sha256) {
        *sha256 = hash.result();
    }
    return Outcome::Done;
}

ZipReader::Outcome ZipReader::extract(const Entry& entry, QIODevice* out, QByteArray* sha256) {
    return copy(entry, out, sha256);
}

ZipReader::Outcome ZipReader::read(const Entry& entry, QByteArray* data, qint64 limit) {
    // The directory's size is checked against limit before anything is read, so an oversized entry
    // allocates nothing.
    if (entry.size > limit) {
        error_ = damaged();
        return Outcome::Damaged;
    }
    data->clear();
    // data was cleared just above, so the buffer collects exactly the entry's bytes.
    QBuffer buffer(data);
    buffer.open(QIODevice::WriteOnly);
    return copy(entry, &buffer, nullptr);
}

}  // namespace util
