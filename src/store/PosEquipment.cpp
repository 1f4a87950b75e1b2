/*
 * Links registry equipment to a POS, lists a POS's equipment of one group, and unlinks it. add
 * runs inside one Transaction: it checks that the item still exists and that no listed item has
 * the same name, make and model, and only then inserts the link. ofGroup and remove are single
 * statements.
 */
#include "store/PosEquipment.h"

#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/EquipmentRegistry.h"
#include "store/Transaction.h"

namespace store {

namespace {

const char* const kExists = "SELECT count(*) FROM ATTREZZATURE WHERE id_a = ?";
// Null makes or models are equal to each other too.
const char* const kSameItemListed =
    "SELECT count(*) FROM POS_ATTREZZATURE P INNER JOIN ATTREZZATURE A ON P.id_a = A.id_a "
    "INNER JOIN ATTREZZATURE C ON C.id_a = ? "
    "WHERE P.IDPOS = ? AND A.Attrezzatura IS C.Attrezzatura AND A.Marca IS C.Marca AND A.Modello IS C.Modello";
const char* const kLink = "INSERT INTO POS_ATTREZZATURE (IDPOS, id_a) VALUES (?, ?)";

// Equipment of a group: COD_A between the two bounds.
const char* const kOfGroup =
    "SELECT POS_ATTREZZATURE.ID, ATTREZZATURE.Attrezzatura, ATTREZZATURE.Marca, ATTREZZATURE.Modello "
    "FROM POS_ATTREZZATURE INNER JOIN ATTREZZATURE ON POS_ATTREZZATURE.id_a = ATTREZZATURE.id_a "
    "WHERE POS_ATTREZZATURE.IDPOS = ? AND ATTREZZATURE.COD_A BETWEEN ? AND ? "
    "ORDER BY ATTREZZATURE.Attrezzatura, ATTREZZATURE.Marca, ATTREZZATURE.Modello";
const char* const kRemove = "DELETE FROM POS_ATTREZZATURE WHERE ID = ?";

}  // namespace

PosEquipment::Result PosEquipment::add(Database& db, qint64 idpos, qint64 equipmentId) {
    Transaction transaction(db);
    if (db.scalar(kExists, {equipmentId}).toInt() == 0) {
        throw DatabaseError(QStringLiteral("Attenzione! L'attrezzatura scelta non è più presente in anagrafica."));
    }
    if (db.scalar(kSameItemListed, {equipmentId, idpos}).toInt() > 0) {
        // Returns before the commit, and nothing has been written at this point.
        return Result::Duplicate;
    }
    db.execute(kLink, {idpos, equipmentId});
    transaction.commit();
    return Result::Added;
}

QList<DbRow> PosEquipment::ofGroup(Database& db, qint64 idpos, EquipmentRegistry::Group group) {
    // BETWEEN includes both bounds that the registry gives for the group.
    return db.select(kOfGroup, {idpos, EquipmentRegistry::firstCode(group), EquipmentRegistry::lastCode(group)});
}

// linkId is POS_ATTREZZATURE.ID, the link row as ofGroup returns it, not the registry's id_a.
void PosEquipment::remove(Database& db, qint64 linkId) {
    db.execute(kRemove, {linkId});
}

}  // namespace store
