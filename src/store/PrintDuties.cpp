/*
 * Fills the shared scratch table MANSIONI_STAMPA for one POS and reads it back for printing.
 * rebuild clears it and inserts, in a fixed order, the workers' duties, the RSPP's and RLS's
 * duties, then the fire-team and first-aid rows. The order of inserts sets the rowid order that
 * both reads rely on. printed wraps the rebuild and the two reads in one outer transaction.
 */
#include "store/PrintDuties.h"

#include "store/Database.h"
#include "store/Transaction.h"

namespace store {

namespace {

// This deletes the rows of every POS, not only this one's, because the table holds one print at a
// time.
const char* const kClear = "DELETE FROM MANSIONI_STAMPA";
// The inner joins give one row per worker per duty of his job role, so a worker whose role has no
// duties in MANSIONI gets no row at all.
const char* const kWorkerDuties =
    "INSERT INTO MANSIONI_STAMPA (cognomenome, Qualifica, Descrizione) "
    "SELECT coalesce(A.COGNOME, '') || ' ' || coalesce(A.NOME, ''), D.COD_Q, M.DESCRIZIONE "
    "FROM POS_DIPENDENTI D INNER JOIN ANAPERSONALE A ON A.CODICE_PERS = D.CODICE_PERS "
    "INNER JOIN QUALIFICA Q ON D.COD_Q = Q.QUALIFICA INNER JOIN MANSIONI M ON Q.MANSIONE = M.MANSIONE "
    "WHERE D.ID_POS = ? ORDER BY D.COD_Q, M.id, D.ID";
// The RSPP and the RLS are named in the POS itself, not among its workers.
const char* const kNamedRoleDuties =
    "INSERT INTO MANSIONI_STAMPA (cognomenome, Qualifica, Descrizione) "
    "SELECT coalesce((SELECT CASE ? WHEN 'RSPP' THEN RSPP ELSE Rls END FROM POS WHERE idpos = ?), ''), ?, "
    "DESCRIZIONE FROM MANSIONI WHERE MANSIONE = ? ORDER BY id";
// MANSIONI is cross-joined, so each team member gets one row for every duty coded AI; the team is
// picked by Cod_I matching the caption bound as the second parameter.
const char* const kFireTeamDuties =
    "INSERT INTO MANSIONI_STAMPA (cognomenome, Qualifica, Descrizione) "
    "SELECT coalesce(A.COGNOME, '') || ' ' || coalesce(A.NOME, ''), 'Antincendio', M.DESCRIZIONE "
    "FROM POS_ADDETTI T INNER JOIN ANAPERSONALE A ON A.CODICE_PERS = T.CODICE_PERS, MANSIONI M "
    "WHERE T.id_pos = ? AND T.Cod_I = ? AND M.MANSIONE = 'AI' ORDER BY T.ID, M.id";
// The subquery keeps only the PS duty with the lowest id, so each first-aid member gets exactly
// one row.
const char* const kFirstAidDuties =
    "INSERT INTO MANSIONI_STAMPA (cognomenome, Qualifica, Descrizione) "
    "SELECT coalesce(A.COGNOME, '') || ' ' || coalesce(A.NOME, ''), 'Primo Soccorso', M.DESCRIZIONE "
    "FROM POS_ADDETTI T INNER JOIN ANAPERSONALE A ON A.CODICE_PERS = T.CODICE_PERS, MANSIONI M "
    "WHERE T.id_pos = ? AND T.Cod_I = ? "
    "AND M.id = (SELECT min(id) FROM MANSIONI WHERE MANSIONE = 'PS') ORDER BY T.ID";
// The job roles in the order their duties were written.
const char* const kRoles = "SELECT Qualifica FROM MANSIONI_STAMPA GROUP BY Qualifica ORDER BY min(rowid)";
const char* const kDuties = "SELECT cognomenome, Qualifica, Descrizione FROM MANSIONI_STAMPA ORDER BY rowid";

}  // namespace

const char* const PrintDuties::kFireTeam = "Addetti Squadra Gestione Emergenze Antincendio";
const char* const PrintDuties::kFirstAidTeam = "Addetti Squadra Gestione Emergenze Pronto Soccorso";

void PrintDuties::rebuild(Database& db, qint64 idpos) {
    const QString rspp = QStringLiteral("RSPP");
    const QString rls = QStringLiteral("RLS");
    Transaction transaction(db);
    db.execute(kClear);
    db.execute(kWorkerDuties, {idpos});
    // The role string fills three places: the CASE selector (for "RLS" the CASE falls to ELSE and
    // reads Rls), the Qualifica written, and the MANSIONE code of the duties.
    db.execute(kNamedRoleDuties, {rspp, idpos, rspp, rspp});
    db.execute(kNamedRoleDuties, {rls, idpos, rls, rls});
    db.execute(kFireTeamDuties, {idpos, QString::fromLatin1(kFireTeam)});
    db.execute(kFirstAidDuties, {idpos, QString::fromLatin1(kFirstAidTeam)});
    transaction.commit();
}

PrintDuties::Sheet PrintDuties::printed(Database& db, qint64 idpos) {
    Transaction transaction(db);
    rebuild(db, idpos);
    // kRoles orders by min(rowid), so roles come out in the order rebuild inserted them, e.g. the
    // worker roles first and "Primo Soccorso" last.
    Sheet sheet{db.select(kRoles), db.select(kDuties)};
    transaction.commit();
    return sheet;
}

}  // namespace store
