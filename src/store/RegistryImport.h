#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "store/ImportProfile.h"

namespace store {

class Database;

// A row read from a CSV file or from another installation's file: its line (or row number) and
// its values by column, as read.
struct ImportRow {
    int line = 0;
    QVariantMap values;
};

// What the import will do with each row, decided before anything is written.
struct PlannedRow {
    enum class Status { New, Duplicate, Rejected };
    int line = 0;
    Status status = Status::New;
    QVariantMap values;     // checked and completed, ready to write
    QString label;          // the row as the user reads it
    QString reason;         // why it is rejected, or what it duplicates
    qint64 existingId = 0;  // the duplicated row of the table
    int sameAsLine = 0;     // or the earlier row of the same source
};

struct ImportReport {
    struct Rejection {
        int line = 0;
        QString reason;
    };
    int added = 0;
    int updated = 0;
    int skipped = 0;
    QList<Rejection> rejected;

    // "12 aggiunti, 3 aggiornati, 1 saltati, 2 scartati" and one line per rejected row.
    QString text() const;
};

// The one import engine of the registries, configured by an ImportProfile: it checks every row
// (required values, dates, yes/no values, lengths), recognises the duplicates of rows already in
// the table or earlier in the source, and writes in one transaction. A bad row is reported with
// its reason and never stops the others; each row is written whole or not at all.
class RegistryImport {
public:
    enum class Duplicates { Skip, Update };

    RegistryImport(Database& target, const ImportProfile& profile);

    // progress gets the rows checked and the rows in all.
    QList<PlannedRow> plan(const QList<ImportRow>& rows,
                           const std::function<void(int done, int total)>& progress = {}) const;
    // Writes the planned rows; Throws DatabaseError when the transaction itself fails (nothing is
    // then written). progress gets the rows done and the rows in all.
    ImportReport apply(const QList<PlannedRow>& plan, Duplicates duplicates,
                       const std::function<void(int done, int total)>& progress = {});

    // A value as read, checked for the field: the value to store, or the reason to refuse it.
    static QVariant converted(const ImportField& field, const QVariant& value, QString* refusal);

private:
    QString keyOf(const QStringList& rule, const QVariantMap& row) const;
    QHash<QString, qint64> existingKeys() const;

    Database& db_;
    const ImportProfile& profile_;
};

}  // namespace store
