/*
 * Opens both files with the current password and checks both schemas, then rekeys work, lookup and
 * the stored password in that order, undoing the earlier rekeys when a later step fails.
 */
#include "store/PasswordChange.h"

#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/SchemaUpgrade.h"

namespace store {

void PasswordChange::run(const QString& dataRoot, const QString& current, const QString& next,
                         const StorePassword& storePassword) {
    auto work = Database::open(DataStore::workPath(dataRoot), current);
    auto lookup = Database::open(DataStore::lookupPath(dataRoot), current);
    // Both checks come before the first rekey, so a refused file leaves both files as they were.
    SchemaUpgrade(Schema::Work).refuseNewer(*work);
    SchemaUpgrade(Schema::Lookup).refuseNewer(*lookup);
    work->rekey(next);
    try {
        lookup->rekey(next);
    } catch (const DatabaseError&) {
        work->rekey(current);
        throw;
    }
    QString error;
    if (!storePassword(next, &error)) {
        work->rekey(current);
        lookup->rekey(current);
        throw DatabaseError(error);
    }
}

}  // namespace store
