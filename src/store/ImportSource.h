#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "store/RegistryImport.h"

namespace store {

// The rows a registry import reads, from a CSV file or from another installation's work file.
class ImportSource {
public:
    // A CSV file read as a table: its headings, its records (a malformed line is kept as a
    // rejection with its reason) and how it was read.
    struct Table {
        QStringList headings;
        struct Record {
            int line = 0;
            QStringList fields;
            QString refusal;  // the line could not be read as a record
        };
        QList<Record> records;
        QString encoding;  // "UTF-8" or "Windows-1252"
        QChar separator;
    };

    // Called now and then with how far the work got and how far it goes.
    using Progress = std::function<void(qsizetype done, qsizetype total)>;

    // Reads the bytes of a CSV file, in one pass whatever its faults: UTF-8 (with or without its
    // mark) or else Windows-1252; ";" or "," as the first line uses more. False with the message
    // naming the file (`name`, as the user reads it) when the bytes are not text, which is found
    // before anything is parsed, or when there is no heading line.
    static bool readCsv(const QByteArray& bytes, const QString& name, Table* table, QString* error,
                        const Progress& progress = {});
    // The columns the headings name for the profile, one per heading (empty: not imported).
    static QStringList guessMapping(const Table& table, const ImportProfile& profile);
    // The table's records as rows by the mapping; a record with fewer or more fields than the
    // headings is a rejected row.
    static QList<ImportRow> rowsOf(const Table& table, const QStringList& mapping);

    // The registry's rows of another installation's work file, opened read only with the password.
    // Throws DatabaseError: the file's own reasons (WrongPassword, InUse), or a clear message when
    // the file has no such table or lacks columns the import needs (a layout of other times).
    static QList<ImportRow> rowsOfDatabase(const QString& path, const QString& password, const ImportProfile& profile);
};

}  // namespace store
