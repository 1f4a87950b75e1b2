/*
 * Reads a POS's noise and vibration groups and their entries as whole tables, for the entire POS
 * rather than for one role, ordered by insertion id. The group queries also return the POS row's
 * risk flag and date columns alongside each group row.
 */
#include "store/PosExposureRows.h"

#include "store/Database.h"

namespace store {

namespace {

// The inner join returns no group rows when the POS row itself is missing.
const char* const kNoise =
    "SELECT A.MANSIONE, A.FASCIA, A.LEX_8H, A.PICCO, P.Rischio_rumore, P.Rischio_data FROM POS_ACUSTICA A "
    "INNER JOIN POS P ON P.idpos = A.ID_POS WHERE A.ID_POS = ? ORDER BY A.id";
const char* const kNoiseEntries =
    "SELECT MANSIONE, DESCRIZIONE, LAEQ, ORE, PICCO FROM POS_ACUSTICA_VOCI WHERE ID_POS = ? ORDER BY ID";
// Counts the groups whose band is Null or only spaces, that is, the rows still to assess.
const char* const kUnbandedNoiseGroups =
    "SELECT count(*) FROM POS_ACUSTICA WHERE ID_POS = ? AND trim(ifnull(FASCIA, '')) = ''";
const char* const kVibrations =
    "SELECT V.MANSIONE, V.FASCIA_B, V.FASCIA_A, V.A8_HAV, V.A8_WBV, P.Rischio_vibrazione, P.Rischio_vibrazione_data "
    "FROM POS_vibrazioni V INNER JOIN POS P ON P.idpos = V.ID_POS WHERE V.ID_POS = ? ORDER BY V.id";
// Every role and both systems come back together; MANSIONE and SISTEMA tell the rows apart.
const char* const kVibrationEntries =
    "SELECT MANSIONE, SISTEMA, DESCRIZIONE, AHV, AWX, AWY, AWZ, ORE FROM POS_VIBRAZIONI_VOCI WHERE ID_POS = ? "
    "ORDER BY ID";

}  // namespace

QList<DbRow> PosExposureRows::noise(Database& db, qint64 idpos) {
    return db.select(kNoise, {idpos});
}

QList<DbRow> PosExposureRows::noiseEntries(Database& db, qint64 idpos) {
    return db.select(kNoiseEntries, {idpos});
}

qint64 PosExposureRows::unbandedNoiseGroups(Database& db, qint64 idpos) {
    return db.scalar(kUnbandedNoiseGroups, {idpos}).toLongLong();
}

QList<DbRow> PosExposureRows::vibrations(Database& db, qint64 idpos) {
    return db.select(kVibrations, {idpos});
}

QList<DbRow> PosExposureRows::vibrationEntries(Database& db, qint64 idpos) {
    return db.select(kVibrationEntries, {idpos});
}

}  // namespace store
