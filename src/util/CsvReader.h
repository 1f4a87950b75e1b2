#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace util {

// The program's one CSV reader, for the shipped data files (seed builder, document builder) and
// for the files the user imports (registry and lookup importers).
//
// One record per line; Windows (CR LF), Unix (LF) and old Macintosh (CR) line ends. Fields are
// separated by commas, or, when the caller allows it, by semicolons if the first line has
// semicolons and no commas (what an Italian spreadsheet saves). A field in double quotes may hold
// separators, line breaks and doubled quotes; blanks around a quoted field are ignored. Blank
// lines are skipped.
//
// The text is read once from start to end, whatever its faults: a line that cannot be read (a
// quote out of place, text after a closing quote, a quote that nothing closes) is reported with
// its number, the record it belongs to is left out and reading goes on at the next line.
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

    // A line that could not be read; the record it belongs to is left out.
    struct Problem {
        int line = 0;    // the line of the fault
        int start = 0;   // the line on which its record starts
        QString reason;  // in Italian, without the line number
        // "riga 12: virgolette fuori posto (...)"
        QString text() const;
    };

    struct Result {
        QList<Record> records;
        QList<Problem> problems;  // in the order of the lines
        QChar separator;
    };

    // Called now and then with the characters read so far and the text's length.
    using Progress = std::function<void(qsizetype done, qsizetype total)>;

    // Reads the whole text (a leading byte order mark is skipped).
    static Result read(QStringView text, const Options& options, const Progress& progress = {});

    // The text of UTF-8 bytes without their byte order mark; false with an error naming the first
    // line that is not UTF-8 (in Italian).
    static bool decodeUtf8(const QByteArray& bytes, QString* text, QString* error);

    // Parses UTF-8 bytes as a whole; false with the first error naming its line (in Italian) when
    // they are not text in UTF-8 or not well formed. For the program's own files, where any fault
    // is a fault of the file.
    static bool parse(const QByteArray& bytes, QList<Record>* records, QString* error, const Options& options);
    static bool parse(const QByteArray& bytes, QList<Record>* records, QString* error) {
        return parse(bytes, records, error, Options());
    }

    // How many lines the reader has gone through in this process: a file of n lines adds n,
    // however many of its lines are faulty.
    static qint64 linesRead();
};

}  // namespace util
