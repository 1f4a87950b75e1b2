/*
 * Each function runs one fixed query, bound to the POS id and, where given, the side's COD_AT
 * value, and returns its rows unchanged; nothing here writes.
 */
#include "store/PosActivityRows.h"

#include "store/Database.h"

namespace store {

namespace {

const char* const kActivities =
    "SELECT T.ATTIVITA, T.COD_AT, A.NUM, A.ID_POS, A.ID FROM POS_ATTIVITA A "
    "INNER JOIN ATTIVITA T ON T.ID = A.ID_ATTIVITA WHERE A.ID_POS = ? AND T.COD_AT = ? ORDER BY A.NUM";
// Ordered by the side's code, then by link ID, which is the order the links were added in.
const char* const kAllActivities =
    "SELECT A.NUM, T.ATTIVITA FROM POS_ATTIVITA A INNER JOIN ATTIVITA T ON T.ID = A.ID_ATTIVITA WHERE A.ID_POS = ? "
    "ORDER BY T.COD_AT, A.ID";
const char* const kActivityCount = "SELECT count(*) FROM POS_ATTIVITA WHERE ID_POS = ?";
const char* const kSpecialRisks = "SELECT * FROM POS_ATTIVITA_RISCHIO WHERE ID_POS = ? AND cod_at = ? ORDER BY id";
// Only presente = 0 hides a risk: through coalesce, a null presente counts as present. The side is
// not filtered, and DISTINCT keeps each num once.
const char* const kPresentRisks =
    "SELECT DISTINCT num FROM POS_ATTIVITA_RISCHIO WHERE ID_POS = ? AND coalesce(presente, -1) <> 0 ORDER BY id";
const char* const kSiteActivities =
    "SELECT S.ID, T.Tipo, T.Attivita, S.ID_POS FROM POS_ATTIVITA_CANTIERE S "
    "INNER JOIN ATTIVITA_CANTIERE T ON T.id = S.ID_ATTIVITA WHERE S.ID_POS = ? ORDER BY T.Tipo, T.Attivita";

}  // namespace

QList<DbRow> PosActivityRows::activities(Database& db, qint64 idpos, int side) {
    return db.select(kActivities, {idpos, side});
}

QList<DbRow> PosActivityRows::allActivities(Database& db, qint64 idpos) {
    return db.select(kAllActivities, {idpos});
}

qint64 PosActivityRows::activityCount(Database& db, qint64 idpos) {
    // Counts the activities of both sides together.
    return db.scalar(kActivityCount, {idpos}).toLongLong();
}

QList<DbRow> PosActivityRows::specialRisks(Database& db, qint64 idpos, int side) {
    return db.select(kSpecialRisks, {idpos, side});
}

QList<DbRow> PosActivityRows::presentRisks(Database& db, qint64 idpos) {
    return db.select(kPresentRisks, {idpos});
}

QList<DbRow> PosActivityRows::siteActivities(Database& db, qint64 idpos) {
    return db.select(kSiteActivities, {idpos});
}

}  // namespace store
