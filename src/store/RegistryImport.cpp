/*
 * Imports source rows into a registry table in two passes. plan checks and converts each row
 * against the profile's fields and marks it new, duplicate or rejected without writing anything.
 * apply then writes that plan in one transaction. Duplicates are found through keys that keyOf
 * builds from the profile's duplicate rules, with the rule's index in front. existingKeys builds
 * these keys from the table, and plan adds the keys of accepted rows as it goes, which catches
 * repeats inside the source.
 */
#include "store/RegistryImport.h"

#include <QDate>

#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/Transaction.h"
#include "util/BlankRule.h"

namespace store {

namespace {

// Values compare ignoring letter case, accents kept, and blanks; a VAT number also without its
// country prefix.
QString comparable(const QString& column, const QVariant& value) {
    // simplified trims the value and turns inner runs of whitespace into single spaces, and case
    // folding then makes "Rossi  SRL" and "rossi srl" equal.
    QString text = value.toString().simplified().toCaseFolded();
    if (column.compare(QLatin1String("PART_IVA"), Qt::CaseInsensitive) == 0 ||
        column.compare(QLatin1String("COD_FISCALE"), Qt::CaseInsensitive) == 0) {
        // Tax values lose every space: "IT 012 345 678 90" becomes "it01234567890", which has 13
        // characters, so the prefix goes and "01234567890" is left. A value of any other length
        // keeps its leading "it".
        text.remove(u' ');
        if (text.startsWith(QLatin1String("it")) && text.size() == 13) {
            text.remove(0, 2);
        }
    }
    return text;
}

QDate dateOf(const QString& text) {
    // The formats are tried in order and the first valid parse wins. Qt reads "yy" as 1900-1999,
    // so "5/3/24" first gives 1924 and is moved to 2024, while "5/3/45" stays 1945.
    for (const char* format : {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy", "dd-MM-yyyy", "dd.MM.yyyy", "d/M/yy"}) {
        QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid()) {
            if (date.year() < 1930 && QLatin1String(format) == QLatin1String("d/M/yy")) {
                date = date.addYears(100);
            }
            return date;
        }
    }
    // A stored date with its time ("2024-03-01T00:00:00").
    return QDate::fromString(text.left(10), Qt::ISODate);
}

}  // namespace

// Rejections are listed in the order of rejected, which apply has sorted by line.
QString ImportReport::text() const {
    QString report = QStringLiteral("%1 aggiunti, %2 aggiornati, %3 saltati perché già presenti, %4 scartati.")
                         .arg(added)
                         .arg(updated)
                         .arg(skipped)
                         .arg(rejected.size());
    for (const Rejection& rejection : rejected) {
        report += QStringLiteral("\nRiga %1: %2").arg(rejection.line).arg(rejection.reason);
    }
    return report;
}

RegistryImport::RegistryImport(Database& target, const ImportProfile& profile) : db_(target), profile_(profile) {}

QVariant RegistryImport::converted(const ImportField& field, const QVariant& value, QString* refusal) {
    // A required field that is empty gets a refusal but still returns a value: the blank text for
    // Text fields, a null variant for the other kinds.
    const bool empty = !value.isValid() || value.isNull() || util::BlankRule::isBlank(value.toString().trimmed());
    if (empty) {
        if (field.required) {
            *refusal = QStringLiteral("manca il campo obbligatorio «%1»").arg(field.caption);
        }
        return field.kind == ImportField::Kind::Text ? QVariant(util::BlankRule::blank()) : QVariant();
    }
    const QString text = value.toString().trimmed();
    switch (field.kind) {
        case ImportField::Kind::Text:
            // The length is counted in QString characters after trimming, and the check is against
            // field.maxLength.
            if (text.size() > field.maxLength) {
                *refusal = QStringLiteral("il campo «%1» è lungo %2 caratteri, più dei %3 ammessi")
                               .arg(field.caption)
                               .arg(text.size())
                               .arg(field.maxLength);
                return {};
            }
            return text;
        case ImportField::Kind::Date: {
            const QDate date = dateOf(text);
            if (!date.isValid()) {
                *refusal = QStringLiteral("la data «%1» del campo «%2» non è valida (scrivere gg/mm/aaaa)")
                               .arg(text.left(40), field.caption);
                return {};
            }
            // Every accepted date is stored as "yyyy-MM-dd", whatever format the source used.
            return date.toString(Qt::ISODate);
        }
        case ImportField::Kind::Flag: {
            static const QStringList yes{QStringLiteral("sì"),   QStringLiteral("si"),   QStringLiteral("s"),
                                         QStringLiteral("x"),    QStringLiteral("1"),    QStringLiteral("-1"),
                                         QStringLiteral("vero"), QStringLiteral("true"), QStringLiteral("yes")};
            static const QStringList no{QStringLiteral("no"), QStringLiteral("n"), QStringLiteral("0"),
                                        QStringLiteral("falso"), QStringLiteral("false")};
            // The text is compared in lower case, so "SÌ" matches. Yes is stored as -1 and no as
            // 0, and the yes list also accepts "-1", so a flag read back from a stored table is
            // read as yes.
            if (yes.contains(text.toLower())) {
                return -1;
            }
            if (no.contains(text.toLower())) {
                return 0;
            }
            *refusal = QStringLiteral("il campo «%1» vale «%2»: ammessi sì o no").arg(field.caption, text.left(40));
            return {};
        }
        case ImportField::Kind::Number: {
            bool ok = false;
            // Only a whole base-10 number passes, so "12.5" or "1 000" is refused.
            const qlonglong number = text.toLongLong(&ok);
            if (!ok) {
                *refusal =
                    QStringLiteral("il campo «%1» vale «%2», che non è un numero").arg(field.caption, text.left(40));
                return {};
            }
            return number;
        }
    }
    // Reached only when kind holds a value outside the four cases above.
    return text;
}

// Parts are joined with the 0x1f separator, so the pairs ("ab","c") and ("a","bc") give different
// keys. In a rule of several columns an empty part is kept, so two rows with the same name and
// empty surnames still match.
QString RegistryImport::keyOf(const QStringList& rule, const QVariantMap& row) const {
    QStringList parts;
    for (const QString& column : rule) {
        const QString part = comparable(column, row.value(column));
        if (part.isEmpty() && rule.size() == 1) {
            return {};  // an empty VAT number or name matches nothing
        }
        parts << part;
    }
    return parts.join(QChar(0x1f));
}

QHash<QString, qint64> RegistryImport::existingKeys() const {
    QHash<QString, qint64> keys;
    // Every row of the table is read into memory to build the keys.
    const QByteArray sql = ("SELECT * FROM " + profile_.table).toUtf8();
    for (const DbRow& row : db_.select(sql.constData())) {
        QVariantMap values;
        for (int i = 0; i < row.columnCount(); ++i) {
            values.insert(row.columnName(i), row.at(i));
        }
        QVariantMap byColumn;
        for (const ImportField& f : profile_.fields) {
            // Each field's column is looked up in the row in lower case. The value is then
            // re-keyed by the profile's own spelling, so keyOf reads the same names it reads for
            // source rows.
            byColumn.insert(f.column, values.value(f.column.toLower()));
        }
        const qint64 id = values.value(profile_.idColumn.toLower()).toLongLong();
        for (qsizetype r = 0; r < profile_.duplicateRules.size(); ++r) {
            const QString key = keyOf(profile_.duplicateRules.at(r), byColumn);
            if (!key.isEmpty()) {
                // The key has the form "0:rossi srl". If two table rows give the same key, the one
                // read later overwrites the earlier id.
                keys.insert(QString::number(r) + u':' + key, id);
            }
        }
    }
    return keys;
}

QList<PlannedRow> RegistryImport::plan(const QList<ImportRow>& rows,
                                       const std::function<void(int done, int total)>& progress) const {
    const QHash<QString, qint64> existing = existingKeys();
    QHash<QString, int> earlier;  // rule:key -> line of the source
    QList<PlannedRow> planned;
    planned.reserve(rows.size());
    int done = 0;
    for (const ImportRow& row : rows) {
        // progress is called every 100 rows and at the last one: for 250 rows it is called at 100,
        // 200 and 250.
        if (progress && (++done % 100 == 0 || done == int(rows.size()))) {
            progress(done, int(rows.size()));
        }
        PlannedRow p;
        p.line = row.line;
        // A row the reader has already refused carries its reason under "#rifiuto" and is rejected
        // as it is, without the field checks.
        if (const QString said = row.values.value(QStringLiteral("#rifiuto")).toString(); !said.isEmpty()) {
            p.status = PlannedRow::Status::Rejected;
            p.reason = said;
            planned << p;
            continue;
        }
        for (const ImportField& f : profile_.fields) {
            // A non-required field that is absent stays out of values, so the INSERT does not name
            // it. A required field that is absent is converted as empty and refused.
            if (!row.values.contains(f.column) && !f.required) {
                continue;  // not in the source: left as the table's default
            }
            QString refusal;
            const QVariant value = converted(f, row.values.value(f.column), &refusal);
            // Only the first refusal is kept, but every field is still converted so that label can
            // show the whole row.
            if (!refusal.isEmpty() && p.reason.isEmpty()) {
                p.reason = refusal;
            }
            p.values.insert(f.column, value);
        }
        p.label = profile_.label(p.values);
        if (p.reason.isEmpty() && profile_.complete) {
            // The profile's complete check runs only on rows that passed the field checks; a
            // non-empty answer rejects the row.
            p.reason = profile_.complete(p.values, db_);
        }
        if (!p.reason.isEmpty()) {
            p.status = PlannedRow::Status::Rejected;
            planned << p;
            continue;
        }
        // Rules are tried in order, and the loop stops at the first duplicate. For each rule a
        // match in the table is preferred to a repeat in the source.
        for (qsizetype r = 0; r < profile_.duplicateRules.size() && p.status == PlannedRow::Status::New; ++r) {
            const QString key = keyOf(profile_.duplicateRules.at(r), p.values);
            if (key.isEmpty()) {
                continue;
            }
            const QString ruled = QString::number(r) + u':' + key;
            if (const auto found = existing.constFind(ruled); found != existing.constEnd()) {
                p.status = PlannedRow::Status::Duplicate;
                p.existingId = found.value();
                p.reason = QStringLiteral("già presente (%1)").arg(profile_.duplicateRules.at(r).join(u'+'));
            } else if (const auto before = earlier.constFind(ruled); before != earlier.constEnd()) {
                p.status = PlannedRow::Status::Duplicate;
                p.sameAsLine = before.value();
                p.reason = QStringLiteral("ripete la riga %1").arg(before.value());
            }
        }
        // Only new rows record their keys. So if a row appears three times, the third copy points
        // to the first line, not to the second.
        if (p.status == PlannedRow::Status::New) {
            for (qsizetype r = 0; r < profile_.duplicateRules.size(); ++r) {
                const QString key = keyOf(profile_.duplicateRules.at(r), p.values);
                if (!key.isEmpty()) {
                    earlier.insert(QString::number(r) + u':' + key, p.line);
                }
            }
        }
        planned << p;
    }
    return planned;
}

ImportReport RegistryImport::apply(const QList<PlannedRow>& plan, Duplicates duplicates,
                                   const std::function<void(int done, int total)>& progress) {
    ImportReport report;
    // apply looks up keys added in this run by line, so a duplicate of an earlier source line can
    // update the record that line created.
    QHash<int, qint64> added;  // line -> new key
    Transaction transaction(db_);
    int done = 0;
    for (const PlannedRow& row : plan) {
        if (progress && (++done % 100 == 0 || done == int(plan.size()))) {
            progress(done, int(plan.size()));
        }
        if (row.status == PlannedRow::Status::Rejected) {
            report.rejected.append({row.line, row.reason});
            continue;
        }
        // The keys of a QVariantMap come out sorted, so the columns are in alphabetical order, and
        // marks and values follow that same order.
        const QStringList columns = row.values.keys();
        try {
            if (row.status == PlannedRow::Status::New) {
                QStringList marks;
                QVariantList values;
                for (const QString& column : columns) {
                    marks << QStringLiteral("?");
                    values << row.values.value(column);
                }
                // Column names come from the registry's profile, values are bound.
                const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(profile_.table, columns.join(u','), marks.join(u','))
                                           .toUtf8();
                db_.execute(sql.constData(), values);
                added.insert(row.line, db_.lastInsertId());
                ++report.added;
                continue;
            }
            // The id is the table row that was matched, or else the key added for sameAsLine. It
            // is 0 when that line was not added (for example, rejected by the database), and the
            // row is then skipped.
            const qint64 id = row.existingId ? row.existingId : added.value(row.sameAsLine);
            if (duplicates == Duplicates::Skip || id == 0) {
                ++report.skipped;
                continue;
            }
            // An update writes what the source says and keeps what it leaves empty.
            QStringList sets;
            QVariantList values;
            for (const QString& column : columns) {
                const QVariant value = row.values.value(column);
                // Empty or blank values and the columns in keptOnUpdate are not written. If
                // nothing is left, no UPDATE runs, yet the row still counts as updated.
                if (value.isValid() && !value.isNull() && !util::BlankRule::isBlank(value.toString()) &&
                    !profile_.keptOnUpdate.contains(column)) {
                    sets << column + QStringLiteral(" = ?");
                    values << value;
                }
            }
            if (!sets.isEmpty()) {
                values << id;
                const QByteArray sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                           .arg(profile_.table, sets.join(u','), profile_.idColumn)
                                           .toUtf8();
                db_.execute(sql.constData(), values);
            }
            ++report.updated;
        } catch (const DatabaseError& e) {
            if (e.reason() == DatabaseError::Reason::InUse) {
                throw;
            }
            report.rejected.append({row.line, e.message()});
        }
    }
    transaction.commit();
    // Rejections from plan and from write errors are interleaved, so sorting by line puts them
    // back in source order.
    std::sort(report.rejected.begin(), report.rejected.end(),
              [](const ImportReport::Rejection& a, const ImportReport::Rejection& b) { return a.line < b.line; });
    return report;
}

}  // namespace store
