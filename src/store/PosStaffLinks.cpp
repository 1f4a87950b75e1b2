/*
 * Links registry people to a POS in three tables: workers by code and job role in POS_DIPENDENTI,
 * self-employed by company name in POS_AUTONOMI, and prevention or emergency members by code and
 * kind in POS_ADDETTI. Each add goes through linkOnce(). It counts the matching rows and inserts
 * only when there are none, inside one Transaction. The list functions return each link's own ID,
 * which is the value the remove functions take.
 */
#include "store/PosStaffLinks.h"

#include "store/Database.h"
#include "store/Transaction.h"

namespace store {

namespace {

// The inner join leaves out workers whose ID_Q matches no QUALIFICA row.
const char* const kWorkersWithRole =
    "SELECT ANAPERSONALE.MATRICOLA, ANAPERSONALE.COGNOME, ANAPERSONALE.codice_pers, ANAPERSONALE.NOME, "
    "QUALIFICA.QUALIFICA FROM ANAPERSONALE INNER JOIN QUALIFICA ON ANAPERSONALE.ID_Q = QUALIFICA.ID_Q "
    "ORDER BY ANAPERSONALE.MATRICOLA";
// ifnull makes a Null eliminato count as not deleted.
const char* const kSelfEmployed =
    "SELECT RAG_SOCIALE, PART_IVA, qualifica FROM ANAFORNITORI WHERE ifnull(eliminato, 0) = 0 ORDER BY RAG_SOCIALE";
// Returns one unnamed expression column, so jobRoles() reads it by position.
const char* const kJobRoles = "SELECT ifnull(QUALIFICA, '') FROM QUALIFICA ORDER BY QUALIFICA";
const char* const kNewestJobRole = "SELECT ifnull(QUALIFICA, '') FROM QUALIFICA ORDER BY ID_Q DESC LIMIT 1";

// The job role is part of the match, so the same worker placed with two roles gets two links.
const char* const kWorkerLinked =
    "SELECT count(*) FROM POS_DIPENDENTI WHERE ID_POS = ? AND CODICE_PERS = ? AND COD_Q = ?";
const char* const kLinkWorker = "INSERT INTO POS_DIPENDENTI (ID_POS, CODICE_PERS, COD_Q) VALUES (?, ?, ?)";
const char* const kSelfEmployedLinked = "SELECT count(*) FROM POS_AUTONOMI WHERE ID_POS = ? AND RAG_SOCIALE = ?";
const char* const kLinkSelfEmployed = "INSERT INTO POS_AUTONOMI (ID_POS, RAG_SOCIALE) VALUES (?, ?)";
const char* const kMemberLinked = "SELECT count(*) FROM POS_ADDETTI WHERE id_pos = ? AND CODICE_PERS = ? AND Cod_I = ?";
const char* const kLinkMember = "INSERT INTO POS_ADDETTI (id_pos, CODICE_PERS, Cod_I) VALUES (?, ?, ?)";

// Looks for the link and adds it when missing, in one transaction.
PosStaffLinks::Result linkOnce(Database& db, const char* linked, const char* link, const QVariantList& values) {
    // linked and link must bind the same values in the same order. For example, addWorker() passes
    // {idpos, workerCode, jobRole} to both statements.
    Transaction transaction(db);
    if (db.scalar(linked, values).toLongLong() > 0) {
        // Returns without committing, because nothing has been written.
        return PosStaffLinks::Result::Duplicate;
    }
    db.execute(link, values);
    transaction.commit();
    return PosStaffLinks::Result::Added;
}

const char* const kWorkersOf =
    "SELECT POS_DIPENDENTI.ID, ANAPERSONALE.MATRICOLA, ANAPERSONALE.COGNOME, ANAPERSONALE.NOME, POS_DIPENDENTI.COD_Q "
    "FROM POS_DIPENDENTI INNER JOIN ANAPERSONALE ON POS_DIPENDENTI.CODICE_PERS = ANAPERSONALE.CODICE_PERS "
    "WHERE POS_DIPENDENTI.ID_POS = ? ORDER BY ANAPERSONALE.MATRICOLA";
const char* const kRemoveWorker = "DELETE FROM POS_DIPENDENTI WHERE ID = ?";
// The join is on company name, so a link whose name matches no supplier is not listed. There is no
// eliminato filter here, so deleted suppliers still appear.
const char* const kSelfEmployedOf =
    "SELECT POS_AUTONOMI.ID, POS_AUTONOMI.RAG_SOCIALE, ANAFORNITORI.PART_IVA, ANAFORNITORI.qualifica "
    "FROM POS_AUTONOMI INNER JOIN ANAFORNITORI ON POS_AUTONOMI.RAG_SOCIALE = ANAFORNITORI.RAG_SOCIALE "
    "WHERE POS_AUTONOMI.ID_POS = ? ORDER BY POS_AUTONOMI.RAG_SOCIALE";
const char* const kRemoveSelfEmployed = "DELETE FROM POS_AUTONOMI WHERE ID = ?";
const char* const kMembersOf =
    "SELECT POS_ADDETTI.ID, ANAPERSONALE.MATRICOLA, ANAPERSONALE.COGNOME, ANAPERSONALE.NOME, POS_ADDETTI.Cod_I "
    "FROM POS_ADDETTI INNER JOIN ANAPERSONALE ON POS_ADDETTI.CODICE_PERS = ANAPERSONALE.CODICE_PERS "
    "WHERE POS_ADDETTI.id_pos = ? ORDER BY POS_ADDETTI.Cod_I, ANAPERSONALE.MATRICOLA";
const char* const kRemoveMember = "DELETE FROM POS_ADDETTI WHERE ID = ?";
// GROUP BY returns each COD_Q once, and min(ID) orders the roles by their earliest link.
const char* const kRolesOfPos = "SELECT COD_Q FROM POS_DIPENDENTI WHERE ID_POS = ? GROUP BY COD_Q ORDER BY min(ID)";

}  // namespace

const QStringList& PosStaffLinks::assignmentKinds() {
    static const QStringList kinds{QStringLiteral("Addetti SPP"),
                                   QStringLiteral("Addetti Squadra Gestione Emergenze Antincendio"),
                                   QStringLiteral("Addetti Squadra Gestione Emergenze Pronto Soccorso")};
    return kinds;
}

QList<DbRow> PosStaffLinks::workersWithRole(Database& db) {
    return db.select(kWorkersWithRole);
}

QList<DbRow> PosStaffLinks::selfEmployed(Database& db) {
    return db.select(kSelfEmployed);
}

QStringList PosStaffLinks::jobRoles(Database& db) {
    QStringList roles;
    for (const DbRow& row : db.select(kJobRoles)) {
        // Read by position, because the column is an ifnull expression with no name.
        roles.append(row.at(0).toString());
    }
    return roles;
}

QString PosStaffLinks::newestJobRole(Database& db) {
    return db.scalar(kNewestJobRole).toString();
}

PosStaffLinks::Result PosStaffLinks::addWorker(Database& db, qint64 idpos, qint64 workerCode, const QString& jobRole) {
    // workerCode is matched against CODICE_PERS. Adding the same worker with the same role again
    // gives Duplicate.
    return linkOnce(db, kWorkerLinked, kLinkWorker, {idpos, workerCode, jobRole});
}

PosStaffLinks::Result PosStaffLinks::addSelfEmployed(Database& db, qint64 idpos, const QString& companyName) {
    return linkOnce(db, kSelfEmployedLinked, kLinkSelfEmployed, {idpos, companyName});
}

PosStaffLinks::Result PosStaffLinks::addMember(Database& db, qint64 idpos, qint64 workerCode, const QString& kind) {
    // kind is stored in Cod_I exactly as passed, and membersOf() sorts on that text.
    return linkOnce(db, kMemberLinked, kLinkMember, {idpos, workerCode, kind});
}

QList<DbRow> PosStaffLinks::workersOf(Database& db, qint64 idpos) {
    return db.select(kWorkersOf, {idpos});
}

void PosStaffLinks::removeWorker(Database& db, qint64 linkId) {
    // Deletes only this one link. Other roles of the same worker on the POS remain.
    db.execute(kRemoveWorker, {linkId});
}

QList<DbRow> PosStaffLinks::selfEmployedOf(Database& db, qint64 idpos) {
    return db.select(kSelfEmployedOf, {idpos});
}

void PosStaffLinks::removeSelfEmployed(Database& db, qint64 linkId) {
    db.execute(kRemoveSelfEmployed, {linkId});
}

QList<DbRow> PosStaffLinks::membersOf(Database& db, qint64 idpos) {
    return db.select(kMembersOf, {idpos});
}

void PosStaffLinks::removeMember(Database& db, qint64 linkId) {
    db.execute(kRemoveMember, {linkId});
}

QStringList PosStaffLinks::jobRolesOf(Database& db, qint64 idpos) {
    QStringList roles;
    for (const DbRow& row : db.select(kRolesOfPos, {idpos})) {
        roles.append(row.text(QStringLiteral("COD_Q")));
    }
    return roles;
}

}  // namespace store
