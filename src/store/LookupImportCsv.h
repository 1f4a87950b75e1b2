#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace store {

// One record of a CSV file, with the line on which it starts.
struct CsvRecord {
    int line = 0;
    QStringList fields;
};

// Reads the CSV files that the lookup importers take: UTF-8 text (a byte order mark is skipped),
// one record per line, fields separated by commas, or by semicolons when the first line has
// semicolons and no commas; a field in double quotes may hold separators, line breaks and
// doubled quotes. Blank lines are skipped.
class LookupImportCsv {
public:
    // False with an error naming the line (in Italian) when the text is not well formed.
    static bool parse(const QByteArray& bytes, QList<CsvRecord>* records, QString* error);
};

}  // namespace store
