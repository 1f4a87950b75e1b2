#pragma once

#include <QDate>
#include <QSharedPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace store {

// One row of a query result. Columns are read by name in any letter case; a Null column reads
// as an invalid QVariant, distinct from an empty text.
class DbRow {
public:
    DbRow() = default;
    DbRow(QSharedPointer<const QStringList> lowerNames, QVector<QVariant> values);

    bool has(const QString& column) const;
    QVariant value(const QString& column) const;
    bool isNull(const QString& column) const;
    QString text(const QString& column) const;    // Null reads as empty
    qint64 integer(const QString& column) const;  // Null reads as 0
    double number(const QString& column) const;
    QDate date(const QString& column) const;  // ISO text; Null or unreadable gives an invalid date
    // Yes/No columns hold -1 or 0; a flag that is Null counts as "not false".
    bool flag(const QString& column) const;

    int columnCount() const { return static_cast<int>(values_.size()); }
    QVariant at(int index) const { return values_.value(index); }
    QString columnName(int index) const { return names_ ? names_->value(index) : QString(); }

private:
    int indexOf(const QString& column) const;

    QSharedPointer<const QStringList> names_;
    QVector<QVariant> values_;
};

}  // namespace store
