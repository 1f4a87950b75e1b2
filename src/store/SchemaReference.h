#pragma once

#include <QSet>
#include <QString>

#include "store/SchemaUpgrade.h"

namespace store {

class Database;

// The tables a database file of the program holds at the program's schema version: built from
// the released schema (version 1) and the program's upgrade steps in a database in memory. A
// restore checks a backup's copies against it, and tells a work file from a lookup file by it.
class SchemaReference {
public:
    // Throws DatabaseError when the program's own schema cannot be built (a broken installation).
    explicit SchemaReference(Schema schema);

    const QSet<QString>& tables() const { return tables_; }  // in capitals
    // The tables of a file (not the engine's own), in capitals.
    static QSet<QString> tablesOf(Database& db);

private:
    QSet<QString> tables_;
};

}  // namespace store
