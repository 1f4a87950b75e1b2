#include "util/RecordFile.h"

#include <QFile>
#include <QtEndian>

namespace util {

namespace {

constexpr quint16 kTextTag = 8;

quint16 wordAt(const QByteArray& record, int offset) {
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(record.constData()) + offset);
}

// Record 1 of the file; an absent file reads as an empty record (created when asked).
RecordFile::ReadResult readRecord(const QString& path, bool createIfMissing, QByteArray* record) {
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
    *record = file.read(RecordFile::kRecordLength);
    return {};
}

// The text of `length` bytes at `offset`, or the file's refusal when it does not fit the record.
RecordFile::ReadResult textAt(const QString& path, const QByteArray& record, int offset, int length) {
    if (offset + length > record.size()) {
        return {QString(), QStringLiteral("Il file «%1» non è valido.").arg(path)};
    }
    return {QString::fromLatin1(record.mid(offset, length)), QString()};
}

bool writeRecord(const QString& path, const QByteArray& header, const QByteArray& bytes, QString* error) {
    QByteArray record(RecordFile::kRecordLength, '\0');
    record.replace(0, header.size(), header);
    record.replace(header.size(), bytes.size(), bytes);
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

QByteArray word(quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(value, bytes.data());
    return bytes;
}

bool tooLong(const QString& path, const QByteArray& bytes, int limit, QString* error) {
    if (bytes.size() <= limit) {
        return false;
    }
    if (error) {
        *error = QStringLiteral("Testo troppo lungo per il file «%1».").arg(path);
    }
    return true;
}

}  // namespace

RecordFile::ReadResult RecordFile::readText(const QString& path, bool createIfMissing) {
    QByteArray record;
    ReadResult result = readRecord(path, createIfMissing, &record);
    if (!result.ok() || record.size() < 4) {
        return result;  // a failure, or an empty record
    }
    const quint16 tag = wordAt(record, 0);
    const quint16 length = wordAt(record, 2);
    if (tag == 0 && length == 0) {
        return {};
    }
    if (tag != kTextTag || length > kMaxTextLength) {
        return {QString(), QStringLiteral("Il file «%1» non è valido.").arg(path)};
    }
    return textAt(path, record, 4, length);
}

bool RecordFile::writeText(const QString& path, const QString& text, QString* error) {
    const QByteArray bytes = text.toLatin1();
    if (tooLong(path, bytes, kMaxTextLength, error)) {
        return false;
    }
    return writeRecord(path, word(kTextTag) + word(static_cast<quint16>(bytes.size())), bytes, error);
}

RecordFile::ReadResult RecordFile::readSetting(const QString& path, bool createIfMissing) {
    QByteArray record;
    ReadResult result = readRecord(path, createIfMissing, &record);
    if (!result.ok() || record.size() < 2) {
        return result;
    }
    const quint16 length = wordAt(record, 0);
    // The tagged form starts with the tag 8 and a length that fits the record. A bare text of
    // eight bytes cannot be taken for it: its second byte would have to be 0.
    if (length == kTextTag && record.size() >= 4 && wordAt(record, 2) <= kMaxTextLength) {
        return textAt(path, record, 4, wordAt(record, 2));
    }
    if (length > kMaxSettingLength) {
        return {QString(), QStringLiteral("Il file «%1» non è valido.").arg(path)};
    }
    return textAt(path, record, 2, length);
}

bool RecordFile::writeSetting(const QString& path, const QString& text, QString* error) {
    const QByteArray bytes = text.toLatin1();
    if (tooLong(path, bytes, kMaxSettingLength, error)) {
        return false;
    }
    return writeRecord(path, word(static_cast<quint16>(bytes.size())), bytes, error);
}

}  // namespace util
