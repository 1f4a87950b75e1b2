/*
 * Links catalogue substances (SOSTANZEPER) to a POS and records which of the POS's work phases use
 * each one. add() checks that the substance still exists and is not already linked. remove() and
 * setPhases() each clear the phase rows first, inside one Transaction. phases() lists every work
 * phase of the POS with a USATA flag for one substance, and ofPos() joins the numbers of the
 * phases in use into a single text.
 */
#include "store/PosSubstances.h"

#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/Transaction.h"

namespace store {

namespace {

const char* const kExists = "SELECT count(*) FROM SOSTANZEPER WHERE ID_S = ?";
const char* const kListed = "SELECT count(*) FROM POS_SOSTANZEPER WHERE ID_POS = ? AND id_S = ?";
const char* const kAdd = "INSERT INTO POS_SOSTANZEPER (ID_POS, id_S) VALUES (?, ?)";
const char* const kRemove = "DELETE FROM POS_SOSTANZEPER WHERE ID_POS = ? AND id_S = ?";
const char* const kRemovePhases = "DELETE FROM POS_SOSTANZEPER_FASI WHERE ID_POS = ? AND id_S = ?";
const char* const kAddPhase = "INSERT INTO POS_SOSTANZEPER_FASI (ID_POS, id_S, ID_ATTIVITA) VALUES (?, ?, ?)";
// USATA is -1 when the phase uses the substance and 0 otherwise. The first placeholder takes the
// substance and the second the POS.
const char* const kPhases =
    "SELECT A.ID, A.NUM, T.ATTIVITA, CASE WHEN EXISTS (SELECT 1 FROM POS_SOSTANZEPER_FASI F WHERE F.ID_POS = A.ID_POS "
    "AND F.id_S = ? AND F.ID_ATTIVITA = A.ID) THEN -1 ELSE 0 END AS USATA FROM POS_ATTIVITA A "
    "INNER JOIN ATTIVITA T ON T.ID = A.ID_ATTIVITA WHERE A.ID_POS = ? ORDER BY T.COD_AT, A.NUM";

const char* const kCatalogue = "SELECT * FROM SOSTANZEPER ORDER BY SOSTANZEPER.SOSTANZA";
// With the numbers of the work phases that use each substance, and the DPI its data sheet requires.
const char* const kOfPos =
    "SELECT POS_SOSTANZEPER.id_S, SOSTANZEPER.SOSTANZA, SOSTANZEPER.tipologia, SOSTANZEPER.PRODUTTORE, "
    "SOSTANZEPER.DPI, (SELECT group_concat(A.NUM, ', ') FROM POS_SOSTANZEPER_FASI F INNER JOIN POS_ATTIVITA A "
    "ON A.ID = F.ID_ATTIVITA WHERE F.ID_POS = POS_SOSTANZEPER.ID_POS AND F.id_S = POS_SOSTANZEPER.id_S) AS FASI "
    "FROM POS_SOSTANZEPER INNER JOIN SOSTANZEPER ON POS_SOSTANZEPER.id_S = SOSTANZEPER.ID_S "
    "WHERE POS_SOSTANZEPER.ID_POS = ? ORDER BY SOSTANZEPER.SOSTANZA";

}  // namespace

PosSubstances::Result PosSubstances::add(Database& db, qint64 idpos, qint64 substanceId) {
    Transaction transaction(db);
    // Throws before anything is written when no SOSTANZEPER row has this ID.
    if (db.scalar(kExists, {substanceId}).toInt() == 0) {
        throw DatabaseError(QStringLiteral("Attenzione! La sostanza scelta non è più presente in anagrafica."));
    }
    // Returns Duplicate without committing, because nothing has been written.
    if (db.scalar(kListed, {idpos, substanceId}).toInt() > 0) {
        return Result::Duplicate;
    }
    db.execute(kAdd, {idpos, substanceId});
    transaction.commit();
    return Result::Added;
}

void PosSubstances::remove(Database& db, qint64 idpos, qint64 substanceId) {
    Transaction transaction(db);
    // The phase rows are deleted before the link, so none are left behind for a substance the POS
    // no longer lists.
    db.execute(kRemovePhases, {idpos, substanceId});
    db.execute(kRemove, {idpos, substanceId});
    transaction.commit();
}

QList<DbRow> PosSubstances::phases(Database& db, qint64 idpos, qint64 substanceId) {
    // The arguments are bound in the order kPhases expects: the substance first, then the POS.
    return db.select(kPhases, {substanceId, idpos});
}

void PosSubstances::setPhases(Database& db, qint64 idpos, qint64 substanceId, const QList<qint64>& phaseIds) {
    Transaction transaction(db);
    // Replaces the whole set. An empty phaseIds leaves the substance used in no phase.
    db.execute(kRemovePhases, {idpos, substanceId});
    for (const qint64 id : phaseIds) {
        db.execute(kAddPhase, {idpos, substanceId, id});
    }
    transaction.commit();
}

QList<DbRow> PosSubstances::catalogue(Database& db) {
    return db.select(kCatalogue);
}

QList<DbRow> PosSubstances::ofPos(Database& db, qint64 idpos) {
    return db.select(kOfPos, {idpos});
}

}  // namespace store
