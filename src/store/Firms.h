#pragma once

#include <QString>

#include "store/RegistryRecords.h"

namespace store {

class Database;

// The firms (ANAAZIENDE): a deleted firm is only marked, and a name is looked up among the
// deleted firms too. Failures throw DatabaseError.
class Firms {
public:
    static const RegistryRecords::Table& table();
    // The firms not deleted, as their list shows them, by name.
    static QList<DbRow> list(Database& db);
    // Every stored firm, deleted ones included.
    static qint64 count(Database& db);
    // The logo's folder and file name of the firm of the key.
    static void setLogo(Database& db, qint64 key, const QString& folder, const QString& file);
    // Whether a firm other than the one of the key has the firm code (COD_LAVORI).
    static bool codeTaken(Database& db, const QString& code, qint64 key);
};

}  // namespace store
