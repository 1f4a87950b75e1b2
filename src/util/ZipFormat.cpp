/*
 * Runs zlib's CRC-32 over sizes larger than its unsigned-int length allows.
 */
#include "util/ZipFormat.h"

#include <zlib.h>

#include <limits>

namespace util::zipformat {

quint32 crc32(quint32 crc, const char* data, qint64 size) {
    uLong value = crc;
    const auto* bytes = reinterpret_cast<const Bytef*>(data);
    // Feeds zlib blocks of at most the largest uInt, carrying the running value forward. A size of
    // 0 returns crc unchanged.
    while (size > 0) {
        const auto block = static_cast<uInt>(qMin<qint64>(size, std::numeric_limits<uInt>::max()));
        value = ::crc32(value, bytes, block);
        bytes += block;
        size -= block;
    }
    return quint32(value);
}

}  // namespace util::zipformat
