/*
 * Keeps an ordered list of entries, each with either a pair of text callbacks and a rule or a pair
 * of value callbacks. columns and values walk that list in the same order, so names and values
 * line up for a write, and show and clear push a row or blanks back into the fields.
 */
#include "registries/RecordBinding.h"

#include <QComboBox>
#include <QLineEdit>

#include "util/BlankRule.h"

namespace registries {

// The lambdas keep the widget pointer, so the widget must outlive any later call on the binding.
void RecordBinding::add(QLineEdit* field, const QString& column, Rule rule) {
    add(
        column, [field] { return field->text(); }, [field](const QString& text) { field->setText(text); }, rule);
}

void RecordBinding::add(QComboBox* box, const QString& column, Rule rule) {
    // Combo boxes are read and written through their edit text, so a value that is no entry of the
    // list still shows.
    add(
        column, [box] { return box->currentText(); }, [box](const QString& text) { box->setEditText(text); }, rule);
}

void RecordBinding::add(const QString& column, std::function<QString()> read, std::function<void(const QString&)> show,
                        Rule rule) {
    entries_.append({column, std::move(read), std::move(show), rule, {}, {}});
}

void RecordBinding::addValue(const QString& column, std::function<QVariant()> read,
                             std::function<void(const QVariant&)> show) {
    // Value entries leave the text callbacks empty; the rule stored here is never consulted, since
    // values checks readValue first.
    entries_.append({column, {}, {}, Rule::AsTyped, std::move(read), std::move(show)});
}

QStringList RecordBinding::columns() const {
    QStringList names;
    for (const Entry& entry : entries_) {
        names.append(entry.column);
    }
    return names;
}

QVariantList RecordBinding::values() const {
    QVariantList values;
    for (const Entry& entry : entries_) {
        if (entry.readValue) {
            values.append(entry.readValue());
            continue;
        }
        const QString text = entry.read();
        switch (entry.rule) {
            case Rule::Blank:
                values.append(util::BlankRule::stored(text));
                break;
            case Rule::Phone:
                values.append(util::BlankRule::storedPhone(text));
                break;
            case Rule::AsTyped:
                values.append(text);
                break;
        }
    }
    return values;
}

void RecordBinding::show(const store::DbRow& row) const {
    for (const Entry& entry : entries_) {
        if (entry.showValue) {
            // Text entries get the row's text, an empty one for Null; value entries get the raw
            // value.
            entry.showValue(row.value(entry.column));
        } else {
            entry.show(row.text(entry.column));
        }
    }
}

void RecordBinding::clear() const {
    for (const Entry& entry : entries_) {
        if (entry.showValue) {
            entry.showValue(QVariant());
        } else {
            entry.show(QString());
        }
    }
}

void RecordBinding::emptyShortPhones() const {
    for (const Entry& entry : entries_) {
        // Only text entries with the Phone rule are checked.
        if (entry.rule != Rule::Phone || entry.readValue) {
            continue;
        }
        const QString text = entry.read();
        if (!text.isEmpty() && util::BlankRule::isShortPhone(text)) {
            entry.show(QString());
        }
    }
}

}  // namespace registries
