#include "util/CsvReader.h"

#include <QStringDecoder>

namespace util {

namespace {

// The line of the first byte that is not UTF-8, or 0 when the whole text is.
int firstBadUtf8Line(const QByteArray& bytes) {
    int line = 1;
    for (qsizetype start = 0; start < bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        // A line break ends any sequence, so a sequence cut short at the end of a line is an error.
        QStringDecoder decoder(QStringDecoder::Utf8);
        // The decoder works when its result is taken as a text.
        QString text = decoder.decode(QByteArrayView(bytes).sliced(start, end - start));
        text += decoder.decode(QByteArrayView("\n"));
        if (decoder.hasError()) {
            return line;
        }
        start = end;
    }
    return 0;
}

QChar separatorOf(const QString& text, const CsvReader::Options& options) {
    if (!options.separator.isNull()) {
        return options.separator;
    }
    if (!options.semicolons) {
        return u',';
    }
    const qsizetype lineEnd = text.indexOf(u'\n');
    const QStringView firstLine = QStringView(text).left(lineEnd < 0 ? text.size() : lineEnd);
    return firstLine.contains(u';') && !firstLine.contains(u',') ? u';' : u',';
}

bool isBlank(const CsvReader::Record& record) {
    return record.fields.size() == 1 && !record.quoted.first() && record.fields.first().trimmed().isEmpty();
}

}  // namespace

QVariant CsvReader::Record::value(qsizetype index) const {
    if (index < 0 || index >= fields.size()) {
        return {};
    }
    const QString& text = fields.at(index);
    return text.isEmpty() && !quoted.value(index) ? QVariant() : QVariant(text);
}

QVariantList CsvReader::Record::values() const {
    QVariantList list;
    list.reserve(fields.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        list.append(value(i));
    }
    return list;
}

bool CsvReader::parse(const QByteArray& bytes, QList<Record>* records, QString* error, const Options& options) {
    records->clear();
    if (const int bad = firstBadUtf8Line(bytes)) {
        *error = QStringLiteral("riga %1: il testo non è in codifica UTF-8").arg(bad);
        return false;
    }
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    const QChar separator = separatorOf(text, options);

    int line = 1;
    Record record{line, {}, {}};
    QString field;
    bool quoted = false;     // inside a quoted field
    bool wasQuoted = false;  // the current field was quoted and its closing quote read
    int quoteLine = 0;
    auto endField = [&] {
        record.fields.append(field);
        record.quoted.append(wasQuoted);
        field.clear();
        wasQuoted = false;
    };
    auto endRecord = [&] {
        endField();
        if (!isBlank(record)) {
            records->append(record);
        }
        record = Record{line, {}, {}};
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
                continue;  // a Windows line end inside the field is kept as a plain line break
            } else {
                if (c == u'\n') {
                    ++line;
                }
                field += c;
            }
            continue;
        }
        if (c == separator) {
            endField();
        } else if (c == u'\n') {
            ++line;
            endRecord();
        } else if (c == u'\r') {
            continue;
        } else if (c == u'"') {
            if (wasQuoted || !field.trimmed().isEmpty()) {
                *error = QStringLiteral(
                             "riga %1: virgolette fuori posto (un campo che contiene virgolette va scritto "
                             "tutto tra virgolette, con le virgolette interne raddoppiate)")
                             .arg(line);
                return false;
            }
            field.clear();  // blanks before the opening quote
            quoted = true;
            quoteLine = line;
        } else if (wasQuoted) {
            if (!c.isSpace()) {
                *error = QStringLiteral("riga %1: testo dopo la chiusura delle virgolette").arg(line);
                return false;
            }
        } else {
            field += c;
        }
    }
    if (quoted) {
        *error = QStringLiteral("riga %1: virgolette aperte e mai chiuse").arg(quoteLine);
        return false;
    }
    if (!field.isEmpty() || !record.fields.isEmpty() || wasQuoted) {
        endRecord();
    }
    return true;
}

}  // namespace util
