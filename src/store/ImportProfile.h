#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace store {

class Database;

// One column a registry import writes, and how a value read for it is checked.
struct ImportField {
    enum class Kind { Text, Date, Flag, Number };
    QString column;   // the table's column
    QString caption;  // as the user reads it, and a CSV heading that maps to it
    Kind kind = Kind::Text;
    bool required = false;
    int maxLength = 255;
    QStringList aliases;  // other CSV headings that map to it
};

// What the import of one registry writes: its table, its columns, how a duplicate of a row
// already there is recognised, and the registry's own completion of a row.
struct ImportProfile {
    QString key;      // the main window's tool key ("impclienti")
    QString caption;  // "Committenti"
    QString table;
    QString idColumn;
    // The rows of another installation's file, with the same column names (the workers' role by name).
    QString sourceSql;
    QList<ImportField> fields;
    // Each rule is a set of columns that, all filled and equal ignoring case and blanks, make a
    // row the same as another; the first rule that matches decides.
    QList<QStringList> duplicateRules;
    // Columns an update never changes: the name by which the POS documents name the row.
    QStringList keptOnUpdate;
    // Completes a checked row (values by column) and gives the reason to refuse it, or nothing.
    std::function<QString(QVariantMap& row, Database& target)> complete;

    const ImportField* field(const QString& column) const;
    // The column a CSV heading names (column name, caption or alias, ignoring case, blanks,
    // accents and punctuation), or empty.
    QString columnFor(const QString& heading) const;
    // The words that show a row to the user (its name, a worker's surname and name).
    QString label(const QVariantMap& row) const;

    static const QList<ImportProfile>& all();
    static const ImportProfile* forKey(const QString& key);
};

}  // namespace store
