#pragma once

#include <QList>
#include <QtGlobal>

#include "store/DbRow.h"
#include "store/EquipmentRegistry.h"

namespace store {

class Database;

// The equipment a POS lists (POS_ATTREZZATURE): links to items of the registry. A POS lists an
// item at most once, two items counting as the same when their name, make and model are equal.
class PosEquipment {
public:
    enum class Result { Added, Duplicate };

    // Links the item to the POS unless the POS already lists the same item; throws DatabaseError,
    // also when the item is no longer in the registry.
    static Result add(Database& db, qint64 idpos, qint64 equipmentId);
    // The POS's items of a group: ID (the link), Attrezzatura, Marca, Modello, by name, make, model.
    static QList<DbRow> ofGroup(Database& db, qint64 idpos, EquipmentRegistry::Group group);
    static void remove(Database& db, qint64 linkId);
};

}  // namespace store
