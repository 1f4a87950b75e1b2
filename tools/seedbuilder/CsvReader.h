#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// RFC 4180 CSV reader for the shipped data files. An empty unquoted field reads as Null
// (an invalid QVariant), an empty quoted field as the empty text.
class CsvReader {
public:
    using Record = QList<QVariant>;

    // Parses the whole text; false with an error (line number included) on a malformed file.
    static bool parse(const QByteArray& utf8, QList<Record>* records, QString* error);
};
