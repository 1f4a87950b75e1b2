#pragma once

#include <QList>

#include "store/DbRow.h"

namespace store {

class Database;

// The noise and vibration assessments of a POS (PosExposureGroups) as the printed POS and the
// checks before a print read them. Every function throws DatabaseError.
class PosExposureRows {
public:
    // One row per group, as added: MANSIONE, FASCIA, LEX_8H, PICCO, with the POS's assessor and
    // date (Rischio_rumore, Rischio_data).
    static QList<DbRow> noise(Database& db, qint64 idpos);
    // The activities behind the noise levels, as added: MANSIONE, DESCRIZIONE, LAEQ, ORE, PICCO.
    static QList<DbRow> noiseEntries(Database& db, qint64 idpos);
    // How many noise groups have no band yet.
    static qint64 unbandedNoiseGroups(Database& db, qint64 idpos);
    // One row per group, as added: MANSIONE, FASCIA_B, FASCIA_A, A8_HAV, A8_WBV, with the POS's
    // assessor and date (Rischio_vibrazione, Rischio_vibrazione_data).
    static QList<DbRow> vibrations(Database& db, qint64 idpos);
    // The tools behind the vibration values, as added: MANSIONE, SISTEMA, DESCRIZIONE, AHV, AWX,
    // AWY, AWZ, ORE.
    static QList<DbRow> vibrationEntries(Database& db, qint64 idpos);
};

}  // namespace store
