/*
 * Answers reads by column name for one result row. indexOf() lowercases the name and looks for it
 * among the column names this row shares with the rest of its result. value() throws when the name
 * is absent, so a mistyped column fails loudly instead of reading as Null. Each typed reader goes
 * through value() and differs only in how it treats a NULL column.
 */
#include "store/DbRow.h"

#include "store/DatabaseError.h"

namespace store {

DbRow::DbRow(QSharedPointer<const QStringList> lowerNames, QVector<QVariant> values)
    : names_(std::move(lowerNames)), values_(std::move(values)) {}

int DbRow::indexOf(const QString& column) const {
    return names_ ? static_cast<int>(names_->indexOf(column.toLower())) : -1;
}

bool DbRow::has(const QString& column) const {
    return indexOf(column) >= 0;
}

QVariant DbRow::value(const QString& column) const {
    const int i = indexOf(column);
    if (i < 0) {
        throw DatabaseError(QStringLiteral("Colonna «%1» assente dal risultato della ricerca.").arg(column));
    }
    return values_.at(i);
}

bool DbRow::isNull(const QString& column) const {
    return !value(column).isValid();
}

QString DbRow::text(const QString& column) const {
    const QVariant v = value(column);
    return v.isValid() ? v.toString() : QString();
}

qint64 DbRow::integer(const QString& column) const {
    return value(column).toLongLong();
}

double DbRow::number(const QString& column) const {
    return value(column).toDouble();
}

QDate DbRow::date(const QString& column) const {
    const QVariant v = value(column);
    if (!v.isValid()) {
        return {};
    }
    // Only the first ten characters are parsed, so a stored value with a time after its date still
    // gives the date.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool DbRow::flag(const QString& column) const {
    const QVariant v = value(column);
    // Example: -1 and 1 read as true, 0 reads as false, NULL reads as true.
    return !v.isValid() || v.toLongLong() != 0;
}

}  // namespace store
