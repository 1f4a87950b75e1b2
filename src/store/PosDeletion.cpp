/*
 * Removes a work and everything hanging on its POS inside one Transaction. The POS identifier is
 * looked up by work code, each POS table is emptied for that identifier, and then the work row
 * goes. The commit is reached only after the last statement, so a statement that throws leaves it
 * unreached.
 */
#include "store/PosDeletion.h"

#include "store/Transaction.h"

namespace store {

namespace {

const char* const kPosOfWork = "SELECT IDPOS FROM POS WHERE POS = ?";
// The POS row itself is the last entry, after every table whose rows carry its identifier.
// POS_ATTREZZATURE is filtered on IDPOS rather than ID_POS.
const char* const kDeleteFromPosTables[] = {
    "DELETE FROM POS_ACUSTICA WHERE ID_POS = ?",           "DELETE FROM POS_ADDETTI WHERE ID_POS = ?",
    "DELETE FROM POS_ALLEGATI WHERE ID_POS = ?",           "DELETE FROM POS_ATTIVITA WHERE ID_POS = ?",
    "DELETE FROM POS_ATTREZZATURE WHERE IDPOS = ?",        "DELETE FROM POS_AUTONOMI WHERE ID_POS = ?",
    "DELETE FROM POS_DIPENDENTI WHERE ID_POS = ?",         "DELETE FROM POS_OPERAZIONI WHERE ID_POS = ?",
    "DELETE FROM POS_SOSTANZEPER WHERE ID_POS = ?",        "DELETE FROM POS_ATTIVITA_RISCHIO WHERE ID_POS = ?",
    "DELETE FROM POS_ATTIVITA_CANTIERE WHERE ID_POS = ?",  "DELETE FROM POS_PROCEDURE WHERE ID_POS = ?",
    "DELETE FROM POS_SCHEDE_LAVORAZIONI WHERE ID_POS = ?", "DELETE FROM POS_SCHEDE WHERE ID_POS = ?",
    "DELETE FROM POS_VIBRAZIONI WHERE ID_POS = ?",         "DELETE FROM POS_SOSTANZEPER_FASI WHERE ID_POS = ?",
    "DELETE FROM POS_ACUSTICA_VOCI WHERE ID_POS = ?",      "DELETE FROM POS_VIBRAZIONI_VOCI WHERE ID_POS = ?",
    "DELETE FROM POS_CANTIERE WHERE ID_POS = ?",           "DELETE FROM POS_NUMERI_EMERGENZA WHERE ID_POS = ?",
    "DELETE FROM POS_COMPITI_CANTIERE WHERE ID_POS = ?",   "DELETE FROM POS_PLANIMETRIA WHERE ID_POS = ?",
    "DELETE FROM POS_REVISIONI WHERE ID_POS = ?",          "DELETE FROM POS WHERE IDPOS = ?",
};
const char* const kDeleteWork = "DELETE FROM GENERALI WHERE COD_LAVORO = ?";

}  // namespace

qint64 PosDeletion::run(Database& db, const QString& workCode) {
    Transaction transaction(db);
    const auto pos = db.selectOne(kPosOfWork, {workCode});
    // The id is 0 when no POS row matched, and that 0 is what the caller gets back.
    const qint64 id = pos ? pos->integer(QStringLiteral("IDPOS")) : 0;
    if (pos) {
        for (const char* sql : kDeleteFromPosTables) {
            db.execute(sql, {id});
        }
    }
    // This runs with or without a POS row, so a work that never had one still loses its GENERALI
    // row.
    db.execute(kDeleteWork, {workCode});
    transaction.commit();
    return id;
}

}  // namespace store
