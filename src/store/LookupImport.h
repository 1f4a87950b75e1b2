#pragma once

#include <QString>
#include <QStringList>

namespace store {

class Database;

// What an import did: on success the table and the number of rows now in it; otherwise the
// errors found (each naming its line), and the table is left as it was.
struct LookupImportResult {
    bool ok = false;
    QString table;
    int rows = 0;
    QStringList errors;
};

// Fills the lookup database's bank branches (ABICAB) and city street tables from CSV files, the
// layouts of docs/import-formats.md. A file that is not text is refused before it is parsed; any
// other is read in one pass and checked whole, every faulty line told; only a file without errors
// replaces the table's rows, in one transaction.
class LookupImport {
public:
    static LookupImportResult importBanks(Database& lookup, const QString& csvPath);
    // city: a street table's name or its city, letter case ignored (Milano, LASPEZIA, "La Spezia").
    static LookupImportResult importStreets(Database& lookup, const QString& city, const QString& csvPath);

    // The same checks on the file's bytes, for files already read; name: the file as the user
    // reads it, for the messages.
    static LookupImportResult importBanksFrom(Database& lookup, const QByteArray& csv, const QString& name = {});
    static LookupImportResult importStreetsFrom(Database& lookup, const QString& city, const QByteArray& csv,
                                                const QString& name = {});

    // The cities accepted by importStreets, as their table names.
    static QStringList streetTableNames();
    static bool isStreetCity(const QString& city);
};

}  // namespace store
