/*
 * Reads and adds rows of the QUALIFICA table through fixed SQL, with every list ordered by name
 * and the newest role taken by the largest ID_Q.
 */
#include "store/JobRoles.h"

#include "store/Database.h"
#include "store/Transaction.h"

namespace store {

namespace {

const char* const kNamed = "SELECT count(*) FROM QUALIFICA WHERE QUALIFICA = ?";
const char* const kAdd = "INSERT INTO QUALIFICA (QUALIFICA, MANSIONE) VALUES (?, ?)";
const char* const kNames = "SELECT QUALIFICA FROM QUALIFICA ORDER BY QUALIFICA";
const char* const kRows = "SELECT ID_Q, QUALIFICA FROM QUALIFICA ORDER BY QUALIFICA";
const char* const kNewest = "SELECT QUALIFICA FROM QUALIFICA ORDER BY ID_Q DESC LIMIT 1";

}  // namespace

const QString JobRoles::kUserLevel = QStringLiteral("Liv3");

JobRoles::Added JobRoles::add(Database& db, const QString& name) {
    // A blank name is refused before any transaction opens; a name with spaces around it is stored
    // as typed.
    if (name.trimmed().isEmpty()) {
        return Added::Empty;
    }
    Transaction transaction(db);  // another program cannot add the same name in between
    // The check and the insert share one transaction; on Exists it returns without committing.
    if (db.scalar(kNamed, {name}).toLongLong() > 0) {
        return Added::Exists;
    }
    // Every added role gets kUserLevel as its MANSIONE.
    db.execute(kAdd, {name, kUserLevel});
    transaction.commit();
    return Added::Done;
}

QStringList JobRoles::names(Database& db) {
    QStringList names;
    for (const DbRow& row : db.select(kNames)) {
        names.append(row.text(QStringLiteral("QUALIFICA")));
    }
    return names;
}

QString JobRoles::newest(Database& db) {
    return db.scalar(kNewest).toString();
}

QList<DbRow> JobRoles::rows(Database& db) {
    return db.select(kRows);
}

}  // namespace store
