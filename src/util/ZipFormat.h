#pragma once

#include <QByteArray>
#include <QtGlobal>

// The few records of the ZIP format the program writes and reads (PKWARE's APPNOTE): the local
// header before each entry's data, the central directory and its end record.
namespace util::zipformat {

constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kCentralHeader = 0x02014b50;
constexpr quint32 kEndOfCentral = 0x06054b50;
constexpr quint16 kVersion = 20;
constexpr quint16 kUtf8Names = 0x0800;
constexpr quint16 kStored = 0;
constexpr quint16 kDeflated = 8;
constexpr quint16 kDosDate = (0 << 9) | (1 << 5) | 1;  // 1 January 1980: the same file for the same content
constexpr qint64 kLocalSize = 30;
constexpr qint64 kCentralSize = 46;
constexpr qint64 kEndRecordSize = 22;
constexpr qint64 kLongestComment = 0xffff;
constexpr qint64 kLargest = 0xffffffffLL;  // sizes and offsets without the 64-bit extension

inline quint16 u16(const QByteArray& bytes, qint64 at) {
    return quint16(quint8(bytes.at(at)) | (quint8(bytes.at(at + 1)) << 8));
}
inline quint32 u32(const QByteArray& bytes, qint64 at) {
    return quint32(u16(bytes, at)) | (quint32(u16(bytes, at + 2)) << 16);
}
inline void put16(QByteArray& bytes, quint16 value) {
    bytes.append(char(value & 0xff)).append(char(value >> 8));
}
inline void put32(QByteArray& bytes, quint32 value) {
    put16(bytes, quint16(value & 0xffff));
    put16(bytes, quint16(value >> 16));
}
// zlib's CRC-32 over a block, continuing from crc (0 to start).
quint32 crc32(quint32 crc, const char* data, qint64 size);

}  // namespace util::zipformat
