#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace util {

// The program's one CSV reader, for the shipped data files (seed builder, document builder) and
// for the files the user imports (lookup importer).
//
// The text is UTF-8 (a byte order mark is skipped; any other byte that is not UTF-8 is an error
// naming its line), one record per line, Windows or Unix line ends. Fields are separated by
// commas, or, when the caller allows it, by semicolons if the first line has semicolons and no
// commas (what an Italian spreadsheet saves). A field in double quotes may hold separators, line
// breaks and doubled quotes; blanks around a quoted field are ignored. Blank lines are skipped.
class CsvReader {
public:
    struct Options {
        bool semicolons = false;  // let the first line choose semicolons as the separator
        QChar separator;          // when set, the separator, whatever the first line holds
    };

    struct Record {
        int line = 0;        // the line on which the record starts
        QStringList fields;  // as written, quotes removed
        QList<bool> quoted;  // for each field: it was written between quotes

        qsizetype size() const { return fields.size(); }
        // The field as a value to store: an empty field written without quotes is Null (an
        // invalid QVariant), an empty quoted field the empty text; a missing field is Null.
        QVariant value(qsizetype index) const;
        QVariantList values() const;
    };

    // Parses the whole text; false with an error naming the line (in Italian) when it is not
    // well formed.
    static bool parse(const QByteArray& bytes, QList<Record>* records, QString* error, const Options& options);
    static bool parse(const QByteArray& bytes, QList<Record>* records, QString* error) {
        return parse(bytes, records, error, Options());
    }
};

}  // namespace util
