/*
 * Reads and extends four number-and-text lists through one table of SQL statements per list:
 * statements() picks the set, texts() runs its SELECT and keeps only the text column, and add()
 * computes the next number and inserts the row inside one transaction.
 */
#include "store/LearntLists.h"

#include "store/Database.h"
#include "store/Transaction.h"

namespace store {

namespace {

// The SQL for one list: the read query, the query for the next free number, the insert, and the
// name of the text column that the read query returns.
struct Statements {
    const char* read;
    const char* next;
    const char* add;
    const char* column;
};

const Statements kTypologies{
    "SELECT COD_TIPOLOGIA, DESCRIZIONE FROM TIPOLOGIE ORDER BY TIPOLOGIE.DESCRIZIONE",
    "SELECT coalesce(max(COD_TIPOLOGIA), 0) + 1 FROM TIPOLOGIE",
    "INSERT INTO TIPOLOGIE (COD_TIPOLOGIA, DESCRIZIONE) VALUES (?, ?)",
    "DESCRIZIONE",
};
const Statements kHiringTypes{
    "SELECT ID, assunzione FROM assunzione ORDER BY assunzione",
    "SELECT coalesce(max(ID), 0) + 1 FROM assunzione",
    "INSERT INTO assunzione (ID, assunzione) VALUES (?, ?)",
    "assunzione",
};
const Statements kEducationTitles{
    "SELECT ID, Titolo FROM Titolo ORDER BY Titolo",
    "SELECT coalesce(max(ID), 0) + 1 FROM Titolo",
    "INSERT INTO Titolo (ID, Titolo) VALUES (?, ?)",
    "Titolo",
};
const Statements kEmploymentOffices{
    "SELECT ID, Ufficio FROM Ufficio ORDER BY Ufficio",
    "SELECT coalesce(max(ID), 0) + 1 FROM Ufficio",
    "INSERT INTO Ufficio (ID, Ufficio) VALUES (?, ?)",
    "Ufficio",
};

// Leaving the switch returns the offices' statements, so EmploymentOffices and any value outside
// the enum both get kEmploymentOffices.
const Statements& statements(LearntLists::List list) {
    switch (list) {
        case LearntLists::List::Typologies:
            return kTypologies;
        case LearntLists::List::HiringTypes:
            return kHiringTypes;
        case LearntLists::List::EducationTitles:
            return kEducationTitles;
        case LearntLists::List::EmploymentOffices:
            break;
    }
    return kEmploymentOffices;
}

}  // namespace

// The order comes from the ORDER BY in the read query, and the column name selects the text from
// each row, leaving the number out.
QStringList LearntLists::texts(Database& db, List list) {
    const Statements& sql = statements(list);
    const QString column = QLatin1String(sql.column);
    QStringList texts;
    for (const DbRow& row : db.select(sql.read)) {
        texts.append(row.text(column));
    }
    return texts;
}

void LearntLists::add(Database& db, List list, const QString& text) {
    const Statements& sql = statements(list);
    // The number is read and used under the transaction's write lock: no other program takes it
    // in between.
    Transaction transaction(db);
    // The next number is max + 1 over the stored numbers, so with rows 3 and 7 the new row gets 8,
    // even if 4 to 6 are free.
    db.execute(sql.add, {db.scalar(sql.next).toLongLong(), text});
    transaction.commit();
}

}  // namespace store
