#include "util/RecordFile.h"

#include <QFile>
#include <QtEndian>

namespace util {

namespace {

constexpr quint16 kTextTag = 8;

}  // namespace

RecordFile::ReadResult RecordFile::readText(const QString& path, bool createIfMissing) {
    QFile file(path);
    if (!file.exists()) {
        if (createIfMissing && !file.open(QIODevice::WriteOnly)) {
            return {QString(), QStringLiteral("Impossibile creare il file «%1».").arg(path)};
        }
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return {QString(), QStringLiteral("Impossibile leggere il file «%1».").arg(path)};
    }
    const QByteArray record = file.read(kRecordLength);
    if (record.size() < 4) {
        return {};  // empty record
    }
    const auto* raw = reinterpret_cast<const uchar*>(record.constData());
    const quint16 tag = qFromLittleEndian<quint16>(raw);
    const quint16 length = qFromLittleEndian<quint16>(raw + 2);
    if (tag == 0 && length == 0) {
        return {};
    }
    if (tag != kTextTag || length > kMaxTextLength || 4 + length > record.size()) {
        return {QString(), QStringLiteral("Il file «%1» non è valido.").arg(path)};
    }
    return {QString::fromLatin1(record.mid(4, length)), QString()};
}

bool RecordFile::writeText(const QString& path, const QString& text, QString* error) {
    const QByteArray bytes = text.toLatin1();
    if (bytes.size() > kMaxTextLength) {
        if (error) {
            *error = QStringLiteral("Testo troppo lungo per il file «%1».").arg(path);
        }
        return false;
    }
    QByteArray record(kRecordLength, '\0');
    qToLittleEndian<quint16>(kTextTag, record.data());
    qToLittleEndian<quint16>(static_cast<quint16>(bytes.size()), record.data() + 2);
    record.replace(4, bytes.size(), bytes);
    QFile file(path);
    // Record 1 is rewritten in place; any further records of the file are kept.
    const QIODevice::OpenMode mode = file.exists() ? QIODevice::ReadWrite : QIODevice::WriteOnly;
    if (!file.open(mode) || file.write(record) != record.size()) {
        if (error) {
            *error = QStringLiteral("Impossibile scrivere il file «%1».").arg(path);
        }
        return false;
    }
    return true;
}

}  // namespace util
