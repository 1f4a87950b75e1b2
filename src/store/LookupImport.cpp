/*
 * Imports CSV files into the lookup database: bank branches into ABICAB, and street lists into the
 * table of a known city. The bytes are read, then CsvTable checks the encoding, decodes the text,
 * reads the header and maps the known columns. Each data record is then checked, and every fault
 * is collected as an Italian message with its line number, so the user sees all of them at once.
 * Only when no error at all was found does writeRows replace the whole table in one transaction.
 * The result then reports the number of rows in the table.
 */
#include "store/LookupImport.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>
#include <limits>

#include "store/Database.h"
#include "store/SchemaUpgrade.h"
#include "store/StreetTables.h"
#include "store/Transaction.h"
#include "util/CsvReader.h"
#include "util/TextBytes.h"

namespace store {

namespace {

using CsvRecord = util::CsvReader::Record;

// Together with the inserts in writeRows, this empties the table first, so an import replaces the
// whole table rather than adding to it.
const char* const kDeleteBanks = "DELETE FROM ABICAB";
const char* const kInsertBank =
    "INSERT INTO ABICAB (ABI, CAB, BANCA, SPORTELLO, INDIRIZZO, CAP, COMUNE, PR) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kCountBanks = "SELECT count(*) FROM ABICAB";

// A file's column, as its header names it.
struct Column {
    // Compared with header names that are trimmed and upper-cased, so the name must be written in
    // capitals to match.
    const char* name;
    // When true, a header without this column is an error; an optional column that is missing just
    // reads as empty.
    bool required;
};

// Only the ASCII digits 0 to 9 pass, and empty text fails.
bool isDigits(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// QChar::isLetter accepts any Unicode letter, not only A to Z.
bool isTwoLetters(const QString& text) {
    return text.size() == 2 && text.at(0).isLetter() && text.at(1).isLetter();
}

// Empty text becomes an invalid QVariant, so an optional field left blank is bound as a null value
// instead of an empty string.
QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Reads the header and the records, in one pass whatever the file's faults: the position of each
// known column in the file (-1 when the file has no such column), or errors. The lines that could
// not be read are told in the order of the file, among the errors of the records (problemsBefore).
class CsvTable {
public:
    // Each check returns early when it fails, and records_ stays empty, so callers must look at
    // the errors before using records().
    CsvTable(const QByteArray& csv, const QString& file, std::initializer_list<Column> columns, QStringList* errors) {
        QString notText;
        if (!util::TextBytes::encodingOf(csv, &notText)) {
            errors->append(util::TextBytes::notCsvMessage(file, notText));
            return;
        }
        QString text;
        QString error;
        if (!util::CsvReader::decodeUtf8(csv, &text, &error)) {
            errors->append(error);
            return;
        }
        util::CsvReader::Result read = util::CsvReader::read(text, {.semicolons = true, .separator = QChar()});
        records_ = std::move(read.records);
        problems_ = std::move(read.problems);
        // A problem that starts at or before the first record's line means the header itself is
        // broken. Every problem is then reported, because no later line can be matched to columns.
        if (!problems_.isEmpty() && (records_.isEmpty() || problems_.first().start <= records_.first().line)) {
            // The header itself could not be read.
            for (const util::CsvReader::Problem& problem : std::as_const(problems_)) {
                errors->append(problem.text());
            }
            return;
        }
        if (records_.isEmpty()) {
            errors->append(QStringLiteral("il file è vuoto: serve la riga di intestazione con i nomi delle colonne"));
            return;
        }
        // Removing the header leaves only data records in records_.
        const CsvRecord header = records_.takeFirst();
        QStringList known;
        for (const Column& column : columns) {
            known.append(QString::fromLatin1(column.name));
            // Every known column starts at -1, so a second header cell with the same name finds a
            // position of 0 or more and is reported as repeated.
            positions_.insert(known.last(), -1);
        }
        for (int i = 0; i < header.fields.size(); ++i) {
            // Header names are trimmed and upper-cased, so " abi " matches ABI. The error message
            // quotes the cell as it was written.
            const QString name = header.fields.at(i).trimmed().toUpper();
            if (!positions_.contains(name)) {
                errors->append(QStringLiteral("riga %1: colonna «%2» sconosciuta (le colonne sono: %3)")
                                   .arg(header.line)
                                   .arg(header.fields.at(i).trimmed(), known.join(QStringLiteral(", "))));
            } else if (positions_.value(name) >= 0) {
                errors->append(QStringLiteral("riga %1: colonna «%2» ripetuta").arg(header.line).arg(name));
            } else {
                positions_.insert(name, i);
            }
        }
        for (const Column& column : columns) {
            if (column.required && positions_.value(QString::fromLatin1(column.name)) < 0) {
                errors->append(QStringLiteral("riga %1: manca la colonna %2")
                                   .arg(header.line)
                                   .arg(QString::fromLatin1(column.name)));
            }
        }
        // Every data record must have this many fields, one for each header cell.
        width_ = static_cast<int>(header.fields.size());
        // A file with no data gets this message only when nothing else went wrong. If the lines
        // after the header are all unreadable, allProblems reports those lines instead.
        if (errors->isEmpty() && records_.isEmpty() && problems_.isEmpty()) {
            errors->append(QStringLiteral("il file non ha righe di dati dopo l'intestazione"));
        }
    }

    const QList<CsvRecord>& records() const { return records_; }

    // Adds the errors of the unreadable lines before `line` not told yet.
    void problemsBefore(int line, QStringList* errors) {
        for (; told_ < problems_.size() && problems_.at(told_).line < line; ++told_) {
            errors->append(problems_.at(told_).text());
        }
    }
    // Reports the problems after the last record, which no call to problemsBefore reached.
    void allProblems(QStringList* errors) { problemsBefore(std::numeric_limits<int>::max(), errors); }

    // False, with an error, when the record has not one field per column.
    bool fits(const CsvRecord& record, QStringList* errors) const {
        if (record.fields.size() == width_) {
            return true;
        }
        errors->append(QStringLiteral("riga %1: %2 campi invece di %3 (come le colonne dell'intestazione)")
                           .arg(record.line)
                           .arg(record.fields.size())
                           .arg(width_));
        return false;
    }

    // The trimmed value of a column; empty when the file has no such column.
    QString value(const CsvRecord& record, const char* column) const {
        // A name that is not a known column gives -1, and the column then reads as empty.
        const int at = positions_.value(QString::fromLatin1(column), -1);
        return at < 0 ? QString() : record.fields.value(at).trimmed();
    }

private:
    QList<CsvRecord> records_;
    QList<util::CsvReader::Problem> problems_;
    qsizetype told_ = 0;
    QHash<QString, int> positions_;
    int width_ = 0;
};

// An ABI or CAB code of 1 to 5 digits, held without its leading zeros.
QString bankCode(const QString& text, const char* what, int line, QStringList* errors) {
    // Codes are returned without leading zeros, so "00123" becomes "123". "123456" is too long and
    // "000" fails as zero. On error the result is empty, so the caller skips the duplicate check.
    if (!isDigits(text) || text.size() > 5) {
        errors->append(QStringLiteral("riga %1: %2 «%3» non valido: servono da 1 a 5 cifre")
                           .arg(line)
                           .arg(QString::fromLatin1(what), text));
        return {};
    }
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == u'0') {
        ++first;
    }
    if (first == text.size()) {
        errors->append(QStringLiteral("riga %1: %2 «%3» non valido: non può essere zero")
                           .arg(line)
                           .arg(QString::fromLatin1(what), text));
        return {};
    }
    return text.mid(first);
}

// refuseNewer runs before the transaction, so a refused database is not touched. Any DatabaseError
// from the check, the delete or an insert becomes a message, and the commit is not reached.
bool writeRows(Database& lookup, const char* deleteSql, const char* insertSql, const QList<QVariantList>& rows,
               QStringList* errors) {
    try {
        SchemaUpgrade(Schema::Lookup).refuseNewer(lookup);
        Transaction transaction(lookup);
        lookup.execute(deleteSql);
        for (const QVariantList& row : rows) {
            lookup.execute(insertSql, row);
        }
        transaction.commit();
        return true;
    } catch (const DatabaseError& e) {
        errors->append(e.message());
        return false;
    }
}

bool readFile(const QString& path, QByteArray* bytes, QStringList* errors) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errors->append(QStringLiteral("impossibile leggere il file «%1»: %2")
                           .arg(QDir::toNativeSeparators(path), util::TextBytes::whyUnreadable(path)));
        return false;
    }
    *bytes = file.readAll();
    return true;
}

}  // namespace

// The table name is set before reading, so even a read failure reports ABICAB. Messages name the
// file with native separators.
LookupImportResult LookupImport::importBanks(Database& lookup, const QString& csvPath) {
    QByteArray bytes;
    LookupImportResult result;
    result.table = QStringLiteral("ABICAB");
    if (!readFile(csvPath, &bytes, &result.errors)) {
        return result;
    }
    return importBanksFrom(lookup, bytes, QDir::toNativeSeparators(csvPath));
}

// For an unknown city, no file is read: importStreetsFrom gets empty bytes and reports the city
// error itself.
LookupImportResult LookupImport::importStreets(Database& lookup, const QString& city, const QString& csvPath) {
    LookupImportResult result;
    if (StreetTables::forName(city) == nullptr) {
        return importStreetsFrom(lookup, city, {});
    }
    QByteArray bytes;
    if (!readFile(csvPath, &bytes, &result.errors)) {
        return result;
    }
    return importStreetsFrom(lookup, city, bytes, QDir::toNativeSeparators(csvPath));
}

LookupImportResult LookupImport::importBanksFrom(Database& lookup, const QByteArray& csv, const QString& name) {
    LookupImportResult result;
    result.table = QStringLiteral("ABICAB");
    QStringList& errors = result.errors;
    CsvTable table(csv, name,
                   {{"ABI", true},
                    {"CAB", true},
                    {"BANCA", true},
                    {"SPORTELLO", false},
                    {"INDIRIZZO", false},
                    {"CAP", false},
                    {"COMUNE", false},
                    {"PR", false}},
                   &errors);
    // Faults in the encoding or the header stop the import before any record is checked.
    if (!errors.isEmpty()) {
        return result;
    }

    QList<QVariantList> rows;
    // value() gives 0 for a missing key, so only a key already stored yields a positive line.
    QHash<QString, int> branchLines;  // "ABI/CAB" -> line
    // Records with errors are still checked and added to rows, so that every fault is reported.
    // Nothing is written unless the whole file is free of errors.
    for (const CsvRecord& record : table.records()) {
        table.problemsBefore(record.line, &errors);
        if (!table.fits(record, &errors)) {
            continue;
        }
        const int line = record.line;
        // Both codes are checked even when the first one fails, so one line can report two errors.
        const QString abi = bankCode(table.value(record, "ABI"), "ABI", line, &errors);
        const QString cab = bankCode(table.value(record, "CAB"), "CAB", line, &errors);
        const QString bank = table.value(record, "BANCA");
        if (bank.isEmpty()) {
            errors.append(QStringLiteral("riga %1: manca il nome della banca (BANCA)").arg(line));
        }
        QString cap = table.value(record, "CAP");
        if (!cap.isEmpty()) {
            // A CAP of 3 to 5 digits is accepted and padded with leading zeros, so "123" becomes
            // "00123".
            if (!isDigits(cap) || cap.size() < 3 || cap.size() > 5) {
                errors.append(QStringLiteral("riga %1: C.A.P. «%2» non valido: servono 5 cifre").arg(line).arg(cap));
            }
            cap = cap.rightJustified(5, u'0');
        }
        const QString province = table.value(record, "PR").toUpper();
        if (!province.isEmpty() && !isTwoLetters(province)) {
            errors.append(
                QStringLiteral("riga %1: provincia «%2» non valida: servono 2 lettere").arg(line).arg(province));
        }
        // Duplicates are compared after leading zeros are removed, so ABI "01030" with CAB "123"
        // collides with ABI "1030" with CAB "00123".
        if (!abi.isEmpty() && !cab.isEmpty()) {
            const QString key = abi + u'/' + cab;
            if (const int first = branchLines.value(key); first > 0) {
                errors.append(QStringLiteral("riga %1: ABI %2 e CAB %3 già presenti alla riga %4")
                                  .arg(line)
                                  .arg(abi, cab)
                                  .arg(first));
            } else {
                branchLines.insert(key, line);
            }
        }
        // The values follow the column order of kInsertBank. ABI, CAB and BANCA are always bound
        // as text, and COMUNE is upper-cased.
        rows.append({abi, cab, bank, textOrNull(table.value(record, "SPORTELLO")),
                     textOrNull(table.value(record, "INDIRIZZO")), textOrNull(cap),
                     textOrNull(table.value(record, "COMUNE").toUpper()), textOrNull(province)});
    }
    table.allProblems(&errors);
    // writeRows runs only when errors is empty, because of short-circuit evaluation.
    if (!errors.isEmpty() || !writeRows(lookup, kDeleteBanks, kInsertBank, rows, &errors)) {
        return result;
    }
    result.ok = true;
    // The count is read from the table after the commit, not taken from rows.
    result.rows = static_cast<int>(lookup.scalar(kCountBanks).toLongLong());
    return result;
}

LookupImportResult LookupImport::importStreetsFrom(Database& lookup, const QString& city, const QByteArray& csv,
                                                   const QString& name) {
    LookupImportResult result;
    QStringList& errors = result.errors;
    const StreetTable* target = StreetTables::forName(city);
    if (target == nullptr) {
        errors.append(QStringLiteral("«%1» non è una delle città con l'elenco delle vie: %2")
                          .arg(city, streetTableNames().join(QStringLiteral(", "))));
        return result;
    }
    // The street table's name is reported even when the import fails later.
    result.table = QString::fromLatin1(target->table);
    CsvTable table(csv, name, {{"VIA", true}, {"PROV", false}, {"CAP", false}}, &errors);
    if (!errors.isEmpty()) {
        return result;
    }

    QList<QVariantList> rows;
    for (const CsvRecord& record : table.records()) {
        table.problemsBefore(record.line, &errors);
        if (!table.fits(record, &errors)) {
            continue;
        }
        const int line = record.line;
        const QString street = table.value(record, "VIA");
        if (street.isEmpty()) {
            errors.append(QStringLiteral("riga %1: manca il nome della via (VIA)").arg(line));
        }
        const QString cap = table.value(record, "CAP");
        // Street CAP values must be exactly 5 digits and are not padded, unlike the bank CAP
        // values.
        if (!cap.isEmpty() && (!isDigits(cap) || cap.size() != 5)) {
            errors.append(QStringLiteral("riga %1: C.A.P. «%2» non valido: servono 5 cifre").arg(line).arg(cap));
        }
        const QString province = table.value(record, "PROV").toUpper();
        if (!province.isEmpty() && !isTwoLetters(province)) {
            errors.append(
                QStringLiteral("riga %1: provincia «%2» non valida: servono 2 lettere").arg(line).arg(province));
        }
        // The values are given to the city's insert statement in the order VIA, PROV, CAP. A blank
        // province or CAP becomes null.
        rows.append({street, textOrNull(province), textOrNull(cap)});
    }
    table.allProblems(&errors);
    if (!errors.isEmpty() || !writeRows(lookup, target->deleteSql, target->insertSql, rows, &errors)) {
        return result;
    }
    result.ok = true;
    result.rows = static_cast<int>(lookup.scalar(target->countSql).toLongLong());
    return result;
}

bool LookupImport::isStreetCity(const QString& city) {
    return StreetTables::forName(city) != nullptr;
}

// The names are the table names, in the order StreetTables::all() gives them. They also appear in
// the unknown-city message.
QStringList LookupImport::streetTableNames() {
    QStringList names;
    for (const StreetTable& city : StreetTables::all()) {
        names.append(QString::fromLatin1(city.table));
    }
    return names;
}

}  // namespace store
