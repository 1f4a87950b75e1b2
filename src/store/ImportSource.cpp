/*
 * Turns a registry import's input into ImportRow lists keyed by column. For a CSV file the calls
 * run in order: readCsv decodes and splits the bytes into a Table, guessMapping pairs each heading
 * with a profile column, and rowsOf applies that mapping. rowsOfDatabase instead runs the
 * profile's sourceSql on another work file and takes the profile's fields by their own names. A
 * row that cannot be used carries its reason under "#rifiuto" in place of values.
 */
#include "store/ImportSource.h"

#include <QDir>
#include <QFileInfo>
#include <limits>
#include <optional>

#include "store/Database.h"
#include "store/DatabaseError.h"
#include "util/CsvReader.h"
#include "util/TextBytes.h"

namespace store {

bool ImportSource::readCsv(const QByteArray& bytes, const QString& name, Table* table, QString* error,
                           const Progress& progress) {
    *table = Table();
    QString notText;
    const std::optional<util::TextBytes::Encoding> encoding = util::TextBytes::encodingOf(bytes, &notText);
    if (!encoding) {
        *error = util::TextBytes::notCsvMessage(name, notText) + QStringLiteral(" Nulla è stato importato.");
        return false;
    }
    table->encoding = util::TextBytes::name(*encoding);
    const QString text = util::TextBytes::decoded(bytes, *encoding);
    qsizetype firstEnd = 0;
    // Only the first line, up to the first CR or LF, decides the separator.
    while (firstEnd < text.size() && text.at(firstEnd) != u'\n' && text.at(firstEnd) != u'\r') {
        ++firstEnd;
    }
    const QStringView first = QStringView(text).left(firstEnd);
    // ';' wins only when the first line has at least one and no fewer than commas: "a;b,c;d" has 2
    // against 1 and gives ';', while "a,b" or an empty line gives ','.
    table->separator = first.count(u';') >= first.count(u',') && first.contains(u';') ? u';' : u',';

    // A malformed line comes back as a problem and the reading goes on with the next line.
    const util::CsvReader::Result read =
        util::CsvReader::read(text, {.semicolons = false, .separator = table->separator}, progress);
    if (!read.problems.isEmpty() && read.problems.first().start == 1) {
        *error = QStringLiteral(
                     "Il file «%1» non è stato importato: la riga delle intestazioni non si legge come "
                     "CSV (%2).")
                     .arg(name, read.problems.first().text());
        return false;
    }
    if (read.records.isEmpty() || read.records.first().line != 1) {
        *error = QStringLiteral("Il file «%1» non è stato importato: manca la prima riga con i nomi delle colonne.")
                     .arg(name);
        return false;
    }
    for (const QString& heading : read.records.first().fields) {
        table->headings << heading.trimmed();
    }
    table->records.reserve(read.records.size() - 1 + read.problems.size());
    auto problem = read.problems.cbegin();
    for (qsizetype i = 1; i <= read.records.size(); ++i) {
        const int line = i < read.records.size() ? read.records.at(i).line : std::numeric_limits<int>::max();
        for (; problem != read.problems.cend() && problem->line < line; ++problem) {
            table->records.append({problem->line, {}, problem->reason});
        }
        if (i < read.records.size()) {
            table->records.append({line, read.records.at(i).fields, {}});
        }
    }
    return true;
}

QStringList ImportSource::guessMapping(const Table& table, const ImportProfile& profile) {
    QStringList mapping;
    for (const QString& heading : table.headings) {
        const QString column = profile.columnFor(heading);
        // A column already claimed by an earlier heading is left empty for this one, so two
        // headings such as "Nome" and "nome" never both feed one column; the first one wins.
        mapping << (mapping.contains(column) ? QString() : column);
    }
    return mapping;
}

QList<ImportRow> ImportSource::rowsOf(const Table& table, const QStringList& mapping) {
    QList<ImportRow> rows;
    rows.reserve(table.records.size());
    for (const Table::Record& record : table.records) {
        ImportRow row;
        row.line = record.line;
        // A line the reader refused keeps its reason; field counts are checked only for lines it
        // read.
        if (!record.refusal.isEmpty()) {
            row.values.insert(QStringLiteral("#rifiuto"), record.refusal);
        } else if (record.fields.size() != table.headings.size()) {
            row.values.insert(QStringLiteral("#rifiuto"),
                              QStringLiteral("la riga ha %1 campi invece dei %2 delle intestazioni (manca una "
                                             "colonna, o un testo con il separatore non è tra virgolette)")
                                  .arg(record.fields.size())
                                  .arg(table.headings.size()));
        } else {
            // An empty mapping entry leaves that field out of the row.
            for (qsizetype i = 0; i < mapping.size() && i < record.fields.size(); ++i) {
                if (!mapping.at(i).isEmpty()) {
                    row.values.insert(mapping.at(i), record.fields.at(i));
                }
            }
        }
        rows << row;
    }
    return rows;
}

QList<ImportRow> ImportSource::rowsOfDatabase(const QString& path, const QString& password,
                                              const ImportProfile& profile) {
    auto source = Database::open(path, password, Database::OpenMode::ReadOnly);
    const QString name = QDir::toNativeSeparators(path);
    // table_info returns no rows for a table that does not exist, and the empty column list below
    // reports that as a missing table.
    const QByteArray columnsSql = ("PRAGMA table_info(" + profile.table + ")").toUtf8();
    QStringList columns;
    for (const DbRow& column : source->select(columnsSql.constData())) {
        columns << column.text(QStringLiteral("name")).toLower();
    }
    QStringList missing;
    for (const ImportField& field : profile.fields) {
        if (field.required && !columns.contains(field.column.toLower())) {
            missing << field.column;
        }
    }
    if (columns.isEmpty() || !missing.isEmpty()) {
        throw DatabaseError(
            QStringLiteral("Il file «%1» non ha la struttura di un archivio di Vellaro che il programma "
                           "sa leggere (%2). Nulla è stato importato.")
                .arg(name, columns.isEmpty() ? QStringLiteral("manca la tabella %1").arg(profile.table)
                                             : QStringLiteral("mancano le colonne %1 della tabella %2")
                                                   .arg(missing.join(QStringLiteral(", ")), profile.table)));
    }
    QList<ImportRow> rows;
    int number = 0;
    const QByteArray sql = profile.sourceSql.toUtf8();
    // Rows are numbered from 1 in the order sourceSql returns them, so the user can place a
    // refused row.
    for (const DbRow& record : source->select(sql.constData())) {
        ImportRow row;
        row.line = ++number;
        for (const ImportField& field : profile.fields) {
            // Only profile fields the source row carries are copied; any other column sourceSql
            // returns is dropped.
            if (record.has(field.column)) {
                row.values.insert(field.column, record.value(field.column));
            }
        }
        rows << row;
    }
    return rows;
}

}  // namespace store
