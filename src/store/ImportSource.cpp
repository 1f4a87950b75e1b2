#include "store/ImportSource.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <array>

#include "store/Database.h"
#include "store/DatabaseError.h"
#include "util/CsvReader.h"

namespace store {

namespace {

// Windows-1252 is Latin-1 except for 0x80..0x9F.
QString fromWindows1252(const QByteArray& bytes) {
    static const std::array<char16_t, 32> high{0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                               0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        text += code >= 0x80 && code < 0xA0 ? QChar(high.at(code - 0x80)) : QChar(code);
    }
    return text;
}

bool isUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// The line number a reader's message starts with ("riga 12: ...").
int lineOf(const QString& message) {
    const qsizetype space = message.indexOf(u' ');
    const qsizetype colon = message.indexOf(u':');
    return space >= 0 && colon > space ? message.mid(space + 1, colon - space - 1).toInt() : 0;
}

}  // namespace

bool ImportSource::readCsv(const QByteArray& bytes, Table* table, QString* error) {
    *table = Table();
    QString text;
    if (isUtf8(bytes)) {
        table->encoding = QStringLiteral("UTF-8");
        text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF))) {
            text.remove(0, 1);
        }
    } else {
        table->encoding = QStringLiteral("Windows-1252");
        text = fromWindows1252(bytes);
    }
    const qsizetype firstEnd = text.indexOf(u'\n');
    const QString first = text.left(firstEnd < 0 ? text.size() : firstEnd);
    table->separator = first.count(u';') >= first.count(u',') && first.contains(u';') ? u';' : u',';

    // A malformed line is set aside with its reason and the rest read again, so that one bad line
    // never stops the others.
    QStringList lines = text.split(u'\n');
    QHash<int, QString> refused;
    QList<util::CsvReader::Record> records;
    for (;;) {
        QString reason;
        if (util::CsvReader::parse(lines.join(u'\n').toUtf8(), &records, &reason,
                                   {.semicolons = false, .separator = table->separator})) {
            break;
        }
        const int line = lineOf(reason);
        if (line < 2 || line > lines.size() || refused.contains(line)) {
            *error = QStringLiteral("il file non si legge come CSV: %1").arg(reason);
            return false;
        }
        refused.insert(line, reason.mid(reason.indexOf(u':') + 2));
        lines[line - 1].clear();
    }
    if (records.isEmpty() || records.first().line != 1) {
        *error = QStringLiteral("manca la prima riga con i nomi delle colonne");
        return false;
    }
    for (const QString& heading : records.first().fields) {
        table->headings << heading.trimmed();
    }
    for (qsizetype i = 1; i < records.size(); ++i) {
        table->records.append({records.at(i).line, records.at(i).fields, {}});
    }
    for (auto it = refused.cbegin(); it != refused.cend(); ++it) {
        table->records.append({it.key(), {}, it.value()});
    }
    std::sort(table->records.begin(), table->records.end(),
              [](const Table::Record& a, const Table::Record& b) { return a.line < b.line; });
    return true;
}

QStringList ImportSource::guessMapping(const Table& table, const ImportProfile& profile) {
    QStringList mapping;
    for (const QString& heading : table.headings) {
        const QString column = profile.columnFor(heading);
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
        if (!record.refusal.isEmpty()) {
            row.values.insert(QStringLiteral("#rifiuto"), record.refusal);
        } else if (record.fields.size() != table.headings.size()) {
            row.values.insert(QStringLiteral("#rifiuto"),
                              QStringLiteral("la riga ha %1 campi invece dei %2 delle intestazioni (manca una "
                                             "colonna, o un testo con il separatore non è tra virgolette)")
                                  .arg(record.fields.size())
                                  .arg(table.headings.size()));
        } else {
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
    for (const DbRow& record : source->select(sql.constData())) {
        ImportRow row;
        row.line = ++number;
        for (const ImportField& field : profile.fields) {
            if (record.has(field.column)) {
                row.values.insert(field.column, record.value(field.column));
            }
        }
        rows << row;
    }
    return rows;
}

}  // namespace store
