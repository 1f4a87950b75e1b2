#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "store/DbRow.h"
#include "store/LearntLists.h"

namespace store {

class Database;

// The records of a registry window's table (clients, self-employed, firms, workers): the names the
// window offers, the rows of one name and the writes of one record. A registry's store class
// gives its statements as a Table. Every function throws DatabaseError.
class RegistryRecords {
public:
    // The statements on one registry's table. The name is the first value of insert and update,
    // the window's fields follow in its order, and update ends with the key; update keeps the
    // stored name when given Null for it.
    struct Table {
        const char* names = nullptr;        // RAG_SOCIALE of the rows of the name list, in order
        const char* named = nullptr;        // every column of the rows of one name, the one to show first
        const char* insert = nullptr;       // adds a row
        const char* update = nullptr;       // writes the row of a key
        const char* markDeleted = nullptr;  // (flag, key)
        const char* remove = nullptr;       // (key): a registry whose deleted records go for good
    };

    // A text a learnt list takes with the record (the typology typed for it); empty: none.
    struct Learnt {
        LearntLists::List list = LearntLists::List::Typologies;
        QString text;
    };

    static QStringList names(Database& db, const Table& table);
    // The row of the name to show (the table's statement orders namesakes), if any.
    static std::optional<DbRow> named(Database& db, const Table& table, const QString& name);
    // Each write stores the learnt text and the record in one transaction: all or nothing.
    // insert gives the new record's key.
    static qint64 insert(Database& db, const Table& table, const QVariantList& values, const Learnt& learnt);
    static void update(Database& db, const Table& table, const QVariantList& values, const Learnt& learnt);
    // Marks the record as deleted, or deletes it for good in a registry without the mark.
    static void remove(Database& db, const Table& table, qint64 key);
};

}  // namespace store
