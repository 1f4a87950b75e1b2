#pragma once

#include "store/RegistryRecords.h"

namespace store {

class Database;

// The clients (ANACLIENTI): a deleted client is only marked. Of two clients with one name the
// first stored is shown; a deleted namesake comes last.
class Clients {
public:
    static const RegistryRecords::Table& table();
    // The clients not deleted, as their list shows them, by name.
    static QList<DbRow> list(Database& db);
};

}  // namespace store
