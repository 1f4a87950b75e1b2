#pragma once

#include <QList>
#include <QString>

#include "store/DbRow.h"

namespace store {

class Database;

// What the printed POS and the checks before a print read about the people a POS names: its
// workers (POS_DIPENDENTI) with their DPI and courses, its self-employed (POS_AUTONOMI) and the
// members of its prevention service and emergency teams (POS_ADDETTI). Every function throws
// DatabaseError.
class PosPeople {
public:
    // Every POS_ADDETTI column with the worker's COGNOME, NOME and MATRICOLA, by kind (Cod_I), then
    // as added.
    static QList<DbRow> emergencyStaff(Database& db, qint64 idpos);
    // The workers whose job role on the site is a "Preposto" one: MATRICOLA, COGNOME, NOME, COD_Q,
    // as added.
    static QList<DbRow> foremen(Database& db, qint64 idpos);
    // Every POS_DIPENDENTI column with the worker's MATRICOLA, COGNOME and NOME, by staff number.
    static QList<DbRow> workers(Database& db, qint64 idpos);
    // RAG_SOCIALE, qualifica, PART_IVA, ID_POS, by name; only those still in the registry.
    static QList<DbRow> selfEmployed(Database& db, qint64 idpos);
    // The DPI of the POS's workers, one row per worker's role and device: ID_POS, CODICE_PERS,
    // COGNOME, NOME, COD_Q, ID, DPI, PROTEZIONE, USO, DATA_dpi.
    static QList<DbRow> protection(Database& db, qint64 idpos);
    // Their courses, the same way: CODICE_PERS, COGNOME, NOME, COD_Q, ID, Argomento, Contenuti,
    // Abilitazione, data_corso.
    static QList<DbRow> training(Database& db, qint64 idpos);
    static qint64 workerCount(Database& db, qint64 idpos);
    // How many members the POS names of one kind (Cod_I, e.g. PrintDuties::kFireTeam).
    static qint64 memberCount(Database& db, qint64 idpos, const QString& kind);
};

}  // namespace store
