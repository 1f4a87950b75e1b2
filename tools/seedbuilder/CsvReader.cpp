/*
 * Parses CSV text one character at a time: inQuotes says the reader is between quotes, quoted and
 * fieldStarted reject quotes mixed with bare text, and the endField and endRecord lambdas close
 * fields and records. A doubled quote inside quotes yields one quote, carriage returns outside
 * quotes are dropped, and the line counter counts every newline, quoted ones included, so errors
 * name the physical line.
 */
#include "CsvReader.h"

bool CsvReader::parse(const QByteArray& utf8, QList<Record>* records, QString* error) {
    const QString text = QString::fromUtf8(utf8);
    records->clear();
    Record record;
    QString field;
    bool quoted = false;    // the current field was written between quotes
    bool inQuotes = false;  // the reader is inside the quotes
    bool fieldStarted = false;
    int line = 1;

    auto endField = [&] {
        record << (field.isEmpty() && !quoted ? QVariant() : QVariant(field));
        field.clear();
        quoted = false;
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        // A blank line, or one holding only a carriage return, closes as a single Null field and
        // is dropped.
        if (!(record.size() == 1 && !record.first().isValid())) {  // skip blank lines
            records->append(record);
        }
        record.clear();
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == u'\n') {
                    ++line;
                }
                field += c;
            }
            continue;
        }
        if (c == u'"') {
            if (fieldStarted) {
                *error = QStringLiteral("riga %1: virgolette nel mezzo di un campo").arg(line);
                return false;
            }
            inQuotes = true;
            quoted = true;
            fieldStarted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\r') {
            continue;
        } else if (c == u'\n') {
            endRecord();
            ++line;
        } else {
            // Anything after a closing quote, a space included, is an error: "a" ,b fails here.
            if (quoted) {
                *error = QStringLiteral("riga %1: testo dopo le virgolette di chiusura").arg(line);
                return false;
            }
            field += c;
            fieldStarted = true;
        }
    }
    if (inQuotes) {
        *error = QStringLiteral("riga %1: virgolette non chiuse").arg(line);
        return false;
    }
    // Flushes a last record that lacks a final newline, e.g. "a," gives a text field and a Null;
    // after a trailing newline both flags are clear and nothing is added.
    if (fieldStarted || !record.isEmpty()) {
        endRecord();
    }
    return true;
}
