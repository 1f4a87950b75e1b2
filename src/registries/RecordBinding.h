#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "store/DbRow.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace registries {

// Moves one record between a window's fields and its table's columns: each entry ties a field to
// a column and says how its text is written. Shown values come from the row as they are, a Null
// column as an empty text; written values follow the blank rule unless the entry says otherwise.
class RecordBinding {
public:
    enum class Rule {
        Blank,   // an empty text is written as a single blank
        Phone,   // a telephone or fax: 4 characters or fewer are written as a single blank
        AsTyped  // written exactly as the field holds it
    };

    void add(QLineEdit* field, const QString& column, Rule rule = Rule::Blank);
    void add(QComboBox* box, const QString& column, Rule rule = Rule::Blank);
    // A column whose field is not a plain text (a bank slot's coordinate text).
    void add(const QString& column, std::function<QString()> read, std::function<void(const QString&)> show,
             Rule rule = Rule::Blank);
    // A column whose value is no text (a date, a tick box, a key): written as read, and shown from
    // the row's value (an invalid QVariant for Null, and when the fields are cleared).
    void addValue(const QString& column, std::function<QVariant()> read, std::function<void(const QVariant&)> show);

    QStringList columns() const;
    // The values to write, in the order the entries were added.
    QVariantList values() const;
    void show(const store::DbRow& row) const;
    void clear() const;
    // Empties the telephone and fax fields that hold no more than a prefix, as a save does first.
    void emptyShortPhones() const;

private:
    struct Entry {
        QString column;
        std::function<QString()> read;
        std::function<void(const QString&)> show;
        Rule rule;
        std::function<QVariant()> readValue;
        std::function<void(const QVariant&)> showValue;
    };
    QList<Entry> entries_;
};

}  // namespace registries
