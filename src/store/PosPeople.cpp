/*
 * Reads the people a POS names, for the print and the checks before it. Workers come from
 * POS_DIPENDENTI joined to ANAPERSONALE, emergency and service members from POS_ADDETTI, and the
 * self-employed from POS_AUTONOMI. The two count functions return scalars; the others return rows.
 */
#include "store/PosPeople.h"

#include "store/Database.h"

namespace store {

namespace {

const char* const kEmergencyStaff =
    "SELECT E.*, W.COGNOME, W.NOME, W.MATRICOLA FROM POS_ADDETTI E "
    "INNER JOIN ANAPERSONALE W ON W.CODICE_PERS = E.CODICE_PERS WHERE E.id_pos = ? ORDER BY E.Cod_I, E.ID";
// The role is matched with LIKE against kForemanRoles, so any COD_Q that starts with "Preposto" is
// kept, the site director included.
const char* const kForemen =
    "SELECT W.MATRICOLA, W.COGNOME, W.NOME, D.COD_Q FROM POS_DIPENDENTI D "
    "INNER JOIN ANAPERSONALE W ON W.CODICE_PERS = D.CODICE_PERS WHERE D.ID_POS = ? AND D.COD_Q LIKE ? ORDER BY D.ID";
const char* const kForemanRoles = "Preposto%";
const char* const kWorkers =
    "SELECT W.MATRICOLA, W.COGNOME, W.NOME, D.* FROM POS_DIPENDENTI D "
    "INNER JOIN ANAPERSONALE W ON W.CODICE_PERS = D.CODICE_PERS WHERE D.ID_POS = ? ORDER BY W.MATRICOLA";
// The INNER JOIN to ANAFORNITORI on the name drops any self-employed entry whose name is no longer
// in that registry.
const char* const kSelfEmployed =
    "SELECT A.RAG_SOCIALE, F.qualifica, F.PART_IVA, A.ID_POS FROM POS_AUTONOMI A "
    "INNER JOIN ANAFORNITORI F ON F.RAG_SOCIALE = A.RAG_SOCIALE WHERE A.ID_POS = ? ORDER BY A.RAG_SOCIALE";
// There is one row per worker entry and device. A worker listed under two roles repeats each
// device, and a worker with no PROTEZIONE rows is left out. kTraining below does the same with
// FORMAZIONE.
const char* const kProtection =
    "SELECT D.ID_POS, D.CODICE_PERS, W.COGNOME, W.NOME, D.COD_Q, R.ID, R.DPI, R.PROTEZIONE, R.USO, R.DATA_dpi "
    "FROM POS_DIPENDENTI D INNER JOIN ANAPERSONALE W ON W.CODICE_PERS = D.CODICE_PERS "
    "INNER JOIN PROTEZIONE R ON R.codice_pers = D.CODICE_PERS WHERE D.ID_POS = ? "
    "ORDER BY D.CODICE_PERS, R.ID, D.COD_Q";
const char* const kTraining =
    "SELECT D.CODICE_PERS, W.COGNOME, W.NOME, D.COD_Q, F.ID, F.Argomento, F.Contenuti, F.Abilitazione, "
    "F.data_corso FROM POS_DIPENDENTI D INNER JOIN ANAPERSONALE W ON W.CODICE_PERS = D.CODICE_PERS "
    "INNER JOIN FORMAZIONE F ON F.codice_pers = D.CODICE_PERS WHERE D.ID_POS = ? "
    "ORDER BY D.CODICE_PERS, F.ID, D.COD_Q";
// This counts POS_DIPENDENTI rows, not distinct people, so a person entered twice counts twice.
const char* const kWorkerCount = "SELECT count(*) FROM POS_DIPENDENTI WHERE ID_POS = ?";
// Cod_I is compared for equality with the given kind.
const char* const kMemberCount = "SELECT count(*) FROM POS_ADDETTI WHERE id_pos = ? AND Cod_I = ?";

}  // namespace

QList<DbRow> PosPeople::emergencyStaff(Database& db, qint64 idpos) {
    return db.select(kEmergencyStaff, {idpos});
}

QList<DbRow> PosPeople::foremen(Database& db, qint64 idpos) {
    return db.select(kForemen, {idpos, QString::fromLatin1(kForemanRoles)});
}

QList<DbRow> PosPeople::workers(Database& db, qint64 idpos) {
    return db.select(kWorkers, {idpos});
}

QList<DbRow> PosPeople::selfEmployed(Database& db, qint64 idpos) {
    return db.select(kSelfEmployed, {idpos});
}

QList<DbRow> PosPeople::protection(Database& db, qint64 idpos) {
    return db.select(kProtection, {idpos});
}

QList<DbRow> PosPeople::training(Database& db, qint64 idpos) {
    return db.select(kTraining, {idpos});
}

qint64 PosPeople::workerCount(Database& db, qint64 idpos) {
    return db.scalar(kWorkerCount, {idpos}).toLongLong();
}

qint64 PosPeople::memberCount(Database& db, qint64 idpos, const QString& kind) {
    return db.scalar(kMemberCount, {idpos, kind}).toLongLong();
}

}  // namespace store
