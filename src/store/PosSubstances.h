#pragma once

#include <QList>

#include "store/DbRow.h"

namespace store {

class Database;

// The hazardous substances a POS lists (POS_SOSTANZEPER), each at most once, with the work phases
// of the POS that use it (POS_SOSTANZEPER_FASI). Every function throws DatabaseError.
class PosSubstances {
public:
    enum class Result { Added, Duplicate };

    // Every substance of the registry with all its columns, by name.
    static QList<DbRow> catalogue(Database& db);
    // The POS's substances: id_S, SOSTANZA, tipologia, PRODUTTORE, DPI and FASI (the numbers of
    // the phases that use it), by name.
    static QList<DbRow> ofPos(Database& db, qint64 idpos);

    static Result add(Database& db, qint64 idpos, qint64 substanceId);
    // Takes the substance off the POS with its phases.
    static void remove(Database& db, qint64 idpos, qint64 substanceId);
    // The POS's work phases: ID (POS_ATTIVITA), NUM, ATTIVITA, and USATA (-1 when the substance is used in it).
    static QList<DbRow> phases(Database& db, qint64 idpos, qint64 substanceId);
    static void setPhases(Database& db, qint64 idpos, qint64 substanceId, const QList<qint64>& phaseIds);
};

}  // namespace store
