#pragma once

#include <QString>
#include <QStringList>

#include "store/RegistryRecords.h"

namespace store {

class Database;

// The self-employed subcontractors (ANAFORNITORI): a deleted one goes for good. Failures throw
// DatabaseError.
class Subcontractors {
public:
    static const RegistryRecords::Table& table();
    // The self-employed not deleted, as their list shows them, by name.
    static QList<DbRow> list(Database& db);
    // Every trade (qualifica) once, ignoring letter case, deleted subcontractors' too.
    static QStringList trades(Database& db);
    // The work codes of the POS that list the self-employed of that name.
    static QStringList posCodesOf(Database& db, const QString& name);
};

}  // namespace store
