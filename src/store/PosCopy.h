#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace store {

class Database;

// "Nuovo POS da questo": a new work and its POS made from an earlier POS of the same firm. The new
// POS takes the next work code of the firm for the chosen year and, from the earlier one, what is
// the firm's way of working: the shifts, the procedures option, the noise and vibration assessors,
// and every row of the tables below. What belongs to the new site stays empty: client,
// description, object, address, dates, site telephone, coordinators, revisions. The firm's safety
// figures (ISTAT code, RSPP, RLS, company doctor) are the firm's current ones.
class PosCopy {
public:
    // A column whose values are keys of rows of another copied table of the same POS: in the copy
    // they name the copies of those rows.
    struct Link {
        const char* column;
        const char* table;
    };
    // One table that hangs on a POS and is copied whole. `rows` reads the POS's rows, the key first
    // when the table has one (`key`), then the copied columns; `insert` writes one row, the new
    // POS's identifier first, then the copied columns in the same order. A table comes after the
    // tables its links point to.
    struct Table {
        const char* name;
        const char* posColumn;
        const char* key;  // nullptr: no key
        const char* rows;
        const char* insert;
        QList<Link> links;
    };
    // The tables copied, in the order of copying.
    static const QList<Table>& tables();
    // Tables that hang on a POS and belong to its site alone: never copied.
    static const QStringList& siteTables();
    // The columns of the POS row that the copy takes from the earlier POS.
    static const QStringList& copiedPosColumns();

    struct Result {
        QString workCode;
        qint64 posId = 0;
        QString refusal;  // why nothing was made
        bool ok() const { return posId != 0; }
    };
    // Makes the copy in one transaction: all of it, or nothing. Throws DatabaseError.
    static Result run(Database& db, const QString& sourceWorkCode, int year);
};

}  // namespace store
