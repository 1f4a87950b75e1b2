#pragma once

#include <QList>

namespace store {

class Database;

// The risk cards a new POS starts with: one link to the current version of every card of the
// library, "Tutte" for the cards that concern every site, "Nessuna" for the others.
class RiskCardDefaults {
public:
    // The card numbers that start as "Tutte".
    static const QList<int>& allPhasesNumbers();

    // Links the POS to the current version of every card it has no version of yet. Runs in one
    // transaction; throws store::DatabaseError.
    static void seed(Database& db, qint64 idpos);
};

}  // namespace store
