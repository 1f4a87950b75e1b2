/*
 * Runs a registry's own statements, which its store class gives as a Table, for the name list, the
 * lookup by name and the writes. Inserts and updates both go through write, which stores the
 * learnt text and the record in one transaction.
 */
#include "store/RegistryRecords.h"

#include "store/Database.h"
#include "store/Transaction.h"

namespace store {

namespace {

// The learnt text is added before the record, and if either statement throws, the transaction is
// not committed. update ignores the key returned.
qint64 write(Database& db, const char* sql, const QVariantList& values, const RegistryRecords::Learnt& learnt) {
    Transaction transaction(db);
    if (!learnt.text.isEmpty()) {
        LearntLists::add(db, learnt.list, learnt.text);
    }
    db.execute(sql, values);
    const qint64 key = db.lastInsertId();
    transaction.commit();
    return key;
}

}  // namespace

QStringList RegistryRecords::names(Database& db, const Table& table) {
    QStringList names;
    for (const DbRow& row : db.select(table.names)) {
        // Only RAG_SOCIALE is taken from each row, in the order the statement gives.
        names.append(row.text(QStringLiteral("RAG_SOCIALE")));
    }
    return names;
}

std::optional<DbRow> RegistryRecords::named(Database& db, const Table& table, const QString& name) {
    return db.selectOne(table.named, {name});
}

qint64 RegistryRecords::insert(Database& db, const Table& table, const QVariantList& values, const Learnt& learnt) {
    return write(db, table.insert, values, learnt);
}

void RegistryRecords::update(Database& db, const Table& table, const QVariantList& values, const Learnt& learnt) {
    write(db, table.update, values, learnt);
}

void RegistryRecords::remove(Database& db, const Table& table, qint64 key) {
    // A Table that sets remove deletes the row for good; otherwise markDeleted gets true and the
    // key.
    if (table.remove) {
        db.execute(table.remove, {key});
    } else {
        db.execute(table.markDeleted, {true, key});
    }
}

}  // namespace store
