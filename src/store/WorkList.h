#pragma once

#include <QList>
#include <QString>

namespace store {

class Database;

// The works of the archive (`generali`), each the work of one POS, as the works tree lists them.
class WorkList {
public:
    struct Entry {
        QString code;  // Cod_Lavoro
        QString description;
    };

    // Every work by code. Throws DatabaseError.
    static QList<Entry> all(Database& db);
};

}  // namespace store
