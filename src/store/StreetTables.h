#pragma once

#include <QList>
#include <QString>
#include <span>

#include "store/DbRow.h"

namespace store {

class Database;

// One of the cities whose streets the lookup database lists, each in a table of its own
// (Via, Prov, Cap). Table names never come from user text: every statement on a street table is
// one of the constants below, chosen by looking the city up in this list.
struct StreetTable {
    const char* comune;     // the city as the comune list spells it, e.g. "LA SPEZIA"
    const char* table;      // its table, e.g. "LASPEZIA"
    const char* selectSql;  // Via, Prov, Cap in street order
    const char* deleteSql;  // every row
    const char* insertSql;  // one row: Via, Prov, Cap
    const char* countSql;   // number of rows
};

class StreetTables {
public:
    static std::span<const StreetTable> all();

    // The city whose name is the comune text (upper-case comparison), or nullptr.
    static const StreetTable* forComune(const QString& comune);
    // The city named by its table or by its comune name, letter case ignored, or nullptr.
    static const StreetTable* forName(const QString& name);
    // The city's streets: Via, Prov, Cap in street order. Throws DatabaseError.
    static QList<DbRow> streets(Database& lookup, const StreetTable& city);
};

}  // namespace store
