#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/DbRow.h"

namespace store {

class Database;

// The people a POS names: its workers with the job role they hold on the site (POS_DIPENDENTI),
// its self-employed (POS_AUTONOMI) and the members of its prevention service and emergency teams
// (POS_ADDETTI). Each link is added once: a worker once per job role, a self-employed once, a
// member once per kind of assignment.
class PosStaffLinks {
public:
    enum class Result { Added, Duplicate };

    // "Addetti SPP", then the fire-fighting and the first-aid team, as stored in Cod_I.
    static const QStringList& assignmentKinds();

    // The workers of the registry that have a job role, by staff number: MATRICOLA, COGNOME,
    // codice_pers, NOME, QUALIFICA. Workers without a role cannot be placed on a site.
    static QList<DbRow> workersWithRole(Database& db);
    // The self-employed of the registry by name (those deleted left out): RAG_SOCIALE, PART_IVA, qualifica.
    static QList<DbRow> selfEmployed(Database& db);
    // Every job role by name, a Null one as an empty text.
    static QStringList jobRoles(Database& db);
    // The job role added last (the highest id), empty when there is none.
    static QString newestJobRole(Database& db);

    // Each throws DatabaseError.
    static Result addWorker(Database& db, qint64 idpos, qint64 workerCode, const QString& jobRole);
    static Result addSelfEmployed(Database& db, qint64 idpos, const QString& companyName);
    static Result addMember(Database& db, qint64 idpos, qint64 workerCode, const QString& kind);

    // The POS's workers: ID (the link), MATRICOLA, COGNOME, NOME, COD_Q, by staff number.
    static QList<DbRow> workersOf(Database& db, qint64 idpos);
    static void removeWorker(Database& db, qint64 linkId);
    // The POS's self-employed: ID (the link), RAG_SOCIALE, PART_IVA, qualifica, by name.
    static QList<DbRow> selfEmployedOf(Database& db, qint64 idpos);
    static void removeSelfEmployed(Database& db, qint64 linkId);
    // The POS's prevention and emergency staff: ID (the link), MATRICOLA, COGNOME, NOME, Cod_I, by
    // kind of assignment and staff number.
    static QList<DbRow> membersOf(Database& db, qint64 idpos);
    static void removeMember(Database& db, qint64 linkId);
    // The job roles of the POS's workers, each once, in the order they were first placed.
    static QStringList jobRolesOf(Database& db, qint64 idpos);
};

}  // namespace store
