#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "store/DbRow.h"
#include "store/NoiseExposure.h"
#include "store/VibrationExposure.h"

namespace store {

class Database;

// The homogeneous groups of a POS for the noise and vibration assessments: one row per distinct
// job role of the POS's workers (POS_ACUSTICA, POS_vibrazioni) with its bands, and behind a band
// the activities or tools the role is exposed to with the figures computed from them
// (POS_ACUSTICA_VOCI, POS_VIBRAZIONI_VOCI). Every write is one transaction; every function
// throws DatabaseError.
class PosExposureGroups {
public:
    enum class Risk { Noise, Vibration };

    // A noise activity or vibrating tool as the calculators keep it.
    struct NoiseEntry {
        QString description;
        qint64 equipmentId = 0;  // ATTREZZATURE.id_a; 0 for an activity
        NoiseExposure::Activity activity;
    };
    struct VibrationEntry {
        QString description;
        qint64 equipmentId = 0;
        VibrationExposure::Tool tool;
    };

    // "Carica Mansioni": the rows of the risk rebuilt, one per job role of the POS's workers, bands
    // empty. The activities of roles still on the POS are kept, those of the others dropped.
    static void loadRoles(Database& db, qint64 idpos, Risk risk);
    static int rowCount(Database& db, qint64 idpos, Risk risk);
    // The POS's rows of the risk, one per job role, in their order: id, MANSIONE and, for noise,
    // FASCIA, LEX_8H, PICCO; for vibration, FASCIA_A, FASCIA_B, A8_HAV, A8_WBV.
    static QList<DbRow> rows(Database& db, qint64 idpos, Risk risk);
    // Whether a band (or a computed figure) would be lost by loadRoles.
    static bool hasAssessedRows(Database& db, qint64 idpos, Risk risk);
    // A band left empty is stored Null (still to assess).
    static void setNoiseBand(Database& db, qint64 idpos, const QString& role, const QString& band);
    static void setVibrationBands(Database& db, qint64 idpos, const QString& role, const QString& handArm,
                                  const QString& wholeBody);
    // Vibration assessment switched off: every vibration row of the POS goes.
    static void clearVibration(Database& db, qint64 idpos);

    static QList<NoiseEntry> noiseEntries(Database& db, qint64 idpos, const QString& role);
    static QList<VibrationEntry> vibrationEntries(Database& db, qint64 idpos, const QString& role,
                                                  VibrationExposure::System system);
    // Stores the role's activities with the figures and the band computed from them.
    static NoiseExposure::Result saveNoise(Database& db, qint64 idpos, const QString& role,
                                           const QList<NoiseEntry>& entries);
    struct VibrationResults {
        VibrationExposure::Result handArm;
        VibrationExposure::Result wholeBody;
    };
    static VibrationResults saveVibration(Database& db, qint64 idpos, const QString& role,
                                          const QList<VibrationEntry>& handArm, const QList<VibrationEntry>& wholeBody);

    // The hearing protectors (DPI whose name or protection says so) handed to the POS's workers of
    // the role, each once: "DPI - protection".
    static QStringList hearingProtectors(Database& db, qint64 idpos, const QString& role);
    // The roles at or above the upper action value (band 3 or 4, or LEX,8h from 85 dB(A)) whose
    // workers on the POS have no hearing protector.
    static QStringList rolesWithoutHearingProtection(Database& db, qint64 idpos);

    // Equipment of the registry with a declared value: id_a, ATTREZZATURA, MARCA, MODELLO, RUMORE_DBA,
    // VIBRAZIONI_MS2, VIBRAZIONI_TIPO. The POS's own equipment first.
    static QList<DbRow> equipmentWithNoise(Database& db, qint64 idpos);
    static QList<DbRow> equipmentWithVibration(Database& db, qint64 idpos);
};

}  // namespace store
