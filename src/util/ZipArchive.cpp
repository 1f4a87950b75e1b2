/*
 * Builds ZIP archives in memory and reads them back from a byte array. add computes each entry's
 * CRC-32 and size and keeps its packed bytes. bytes then writes every entry's local header, name
 * and data in order, followed by the central directory pointing back at the recorded offsets and
 * then the end record. read goes the other way: it finds the end record and walks the central
 * directory. It returns stored entries with their data checked against the CRC and lists
 * compressed ones by name only.
 */
#include "util/ZipArchive.h"

#include <QDataStream>
#include <QIODevice>

#include "util/ZipFormat.h"

namespace util {

using namespace zipformat;

namespace {

// qCompress gives the data's length (4 bytes) and a zlib stream: a 2-byte header, the raw deflate
// data a ZIP entry holds, and a 4-byte checksum.
QByteArray deflated(const QByteArray& data) {
    constexpr int kLengthBytes = 4;
    constexpr int kZlibHeader = 2;
    constexpr int kZlibTrailer = 4;
    // Level 9 is zlib's strongest compression. Example: a 30-byte result keeps bytes 6 to 25, the
    // 20 bytes of raw deflate between header and checksum.
    const QByteArray zlib = qCompress(data, 9);
    const qsizetype start = kLengthBytes + kZlibHeader;
    return zlib.mid(start, zlib.size() - start - kZlibTrailer);
}

}  // namespace

quint32 ZipArchive::crc32(const QByteArray& data) {
    return zipformat::crc32(0, data.constData(), data.size());
}

void ZipArchive::add(const QString& name, const QByteArray& data, Method method) {
    Entry entry;
    entry.name = name.toUtf8();
    // The CRC and size are those of the original data, whichever method is chosen.
    entry.crc = crc32(data);
    entry.size = data.size();
    // Empty data are stored even when Deflate is asked, so an empty entry carries no deflate
    // stream.
    entry.deflated = method == Method::Deflate && !data.isEmpty();
    entry.packed = entry.deflated ? deflated(data) : data;
    entries_.append(entry);
}

QByteArray ZipArchive::bytes() const {
    QByteArray archive;
    QDataStream out(&archive, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Writes the fields that local and central headers share, from the version needed through the
    // extra-field length. These are the UTF-8 name flag, the method, a zero time, the fixed date,
    // the CRC, the packed size, the original size, the name length and a zero extra length.
    const auto header = [&out](const Entry& entry) {
        out << kVersion << kUtf8Names << (entry.deflated ? kDeflated : kStored) << quint16(0) << kDosDate << entry.crc
            << quint32(entry.packed.size()) << quint32(entry.size) << quint16(entry.name.size()) << quint16(0);
    };
    QList<quint32> offsets;
    for (const Entry& entry : entries_) {
        // Each entry's offset is where its local header starts, kept for the central record that
        // points at it.
        offsets.append(quint32(archive.size()));
        out << kLocalHeader;
        header(entry);
        out.writeRawData(entry.name.constData(), int(entry.name.size()));
        out.writeRawData(entry.packed.constData(), int(entry.packed.size()));
    }
    const auto directoryStart = quint32(archive.size());
    for (int i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_.at(i);
        out << kCentralHeader << kVersion;
        header(entry);
        // Comment length, start disk, internal attributes and external attributes are all zero,
        // followed by the local header's offset.
        out << quint16(0) << quint16(0) << quint16(0) << quint32(0) << offsets.at(i);
        out.writeRawData(entry.name.constData(), int(entry.name.size()));
    }
    const auto directorySize = quint32(archive.size()) - directoryStart;
    // The end record holds the disk numbers (both 0), the entry count twice (on this disk and in
    // all), the directory's size and start, and a zero comment length.
    out << kEndOfCentral << quint16(0) << quint16(0) << quint16(entries_.size()) << quint16(entries_.size())
        << directorySize << directoryStart << quint16(0);
    return archive;
}

bool ZipArchive::read(const QByteArray& archive, QList<File>* files, QString* error) {
    files->clear();
    const auto fail = [error](const QString& why) {
        *error = why;
        return false;
    };
    const QString damaged = QStringLiteral("il file è danneggiato o incompleto");
    const auto u16 = [&archive](qsizetype at) {
        return quint16(quint8(archive.at(at)) | (quint8(archive.at(at + 1)) << 8));
    };
    const auto u32 = [&u16](qsizetype at) { return quint32(u16(at)) | (quint32(u16(at + 2)) << 16); };
    // The end record is 22 bytes and may be followed by a comment of up to 65535 bytes. The search
    // therefore goes backwards from the last place a whole record fits and gives up past that
    // window; the first signature met from the end wins.
    qsizetype end = -1;
    for (qsizetype at = archive.size() - kEndRecordSize;
         at >= 0 && at >= archive.size() - kEndRecordSize - kLongestComment; --at) {
        if (u32(at) == kEndOfCentral) {
            end = at;
            break;
        }
    }
    if (end < 0) {
        return fail(QStringLiteral("il file non è un archivio ZIP, oppure è incompleto"));
    }
    // In the end record the entry count sits at offset 10 and the directory's start at 16. With
    // the record at 1000, the count comes from bytes 1010 and 1011.
    const quint16 count = u16(end + 10);
    qsizetype at = u32(end + 16);
    for (quint16 i = 0; i < count; ++i) {
        if (at + kCentralSize > end || u32(at) != kCentralHeader) {
            return fail(damaged);
        }
        const quint16 method = u16(at + 10);
        const quint32 crc = u32(at + 16);
        const quint32 packedSize = u32(at + 20);
        const quint32 size = u32(at + 24);
        const quint16 nameLength = u16(at + 28);
        // The next record follows the fixed 46 bytes, the name, the extra field and the comment. A
        // record with a 10-byte name and nothing else ends 56 bytes on.
        const qsizetype next = at + kCentralSize + nameLength + u16(at + 30) + u16(at + 32);
        const qsizetype local = u32(at + 42);
        if (next > end) {
            return fail(damaged);
        }
        File file;
        file.name = QString::fromUtf8(archive.mid(at + kCentralSize, nameLength));
        // Anything compressed, or whose packed and original sizes differ, is listed by name only
        // with packed set; its data are not looked at.
        if (method != kStored || packedSize != size) {
            file.packed = true;
            files->append(file);
            at = next;
            continue;
        }
        if (local + kLocalSize > archive.size() || u32(local) != kLocalHeader) {
            return fail(damaged);
        }
        // The data start after the local header's own name and extra lengths (offsets 26 and 28),
        // which need not match those in the central record.
        const qsizetype data = local + kLocalSize + u16(local + 26) + u16(local + 28);
        if (data + qsizetype(size) > archive.size()) {
            return fail(damaged);
        }
        file.data = archive.mid(data, size);
        // The first entry that fails its CRC makes the whole read fail, and the files already
        // collected stay in the list.
        if (crc32(file.data) != crc) {
            return fail(damaged);
        }
        files->append(file);
        at = next;
    }
    return true;
}

}  // namespace util
