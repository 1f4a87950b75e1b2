/*
 * Keeps the per-role noise and vibration groups of a POS and the activities or tools behind each
 * role. loadRoles rebuilds the group rows from the distinct job roles of the POS's workers.
 * setNoiseBand and setVibrationBands write bands by hand, while saveNoise and saveVibration
 * replace a role's entries and store the figures and bands computed from them. Group rows and
 * entries are tied only by POS and role text (MANSIONE), so they match only while those texts stay
 * equal. The remaining functions read rows back, pick registry equipment with declared values, and
 * check hearing protectors.
 */
#include "store/PosExposureGroups.h"

#include "store/Database.h"
#include "store/Transaction.h"

namespace store {

namespace {

// The POS's job roles in the order of their first worker.
const char* const kRoles =
    "SELECT COD_Q FROM POS_DIPENDENTI WHERE ID_POS = ? AND trim(ifnull(COD_Q, '')) <> '' "
    "GROUP BY COD_Q ORDER BY min(ID)";
const char* const kDeleteNoise = "DELETE FROM POS_ACUSTICA WHERE ID_POS = ?";
const char* const kDeleteVibration = "DELETE FROM POS_vibrazioni WHERE ID_POS = ?";
const char* const kAddNoise = "INSERT INTO POS_ACUSTICA (ID_POS, MANSIONE) VALUES (?, ?)";
const char* const kAddVibration = "INSERT INTO POS_vibrazioni (ID_POS, MANSIONE) VALUES (?, ?)";
// The subquery leaves out Null roles because NOT IN against a list holding a Null is never true,
// which would keep every entry.
const char* const kDropNoiseEntries =
    "DELETE FROM POS_ACUSTICA_VOCI WHERE ID_POS = ? AND MANSIONE NOT IN "
    "(SELECT COD_Q FROM POS_DIPENDENTI WHERE ID_POS = ? AND COD_Q IS NOT NULL)";
const char* const kDropVibrationEntries =
    "DELETE FROM POS_VIBRAZIONI_VOCI WHERE ID_POS = ? AND MANSIONE NOT IN "
    "(SELECT COD_Q FROM POS_DIPENDENTI WHERE ID_POS = ? AND COD_Q IS NOT NULL)";
const char* const kNoiseCount = "SELECT count(*) FROM POS_ACUSTICA WHERE ID_POS = ?";
const char* const kVibrationCount = "SELECT count(*) FROM POS_vibrazioni WHERE ID_POS = ?";
// A row counts as assessed when it has a non-blank band or either computed figure. A band made
// only of spaces does not count.
const char* const kNoiseAssessed =
    "SELECT count(*) FROM POS_ACUSTICA WHERE ID_POS = ? AND (trim(ifnull(FASCIA, '')) <> '' OR LEX_8H IS NOT NULL "
    "OR PICCO IS NOT NULL)";
const char* const kVibrationAssessed =
    "SELECT count(*) FROM POS_vibrazioni WHERE ID_POS = ? AND (trim(ifnull(FASCIA_A, '')) <> '' OR "
    "trim(ifnull(FASCIA_B, '')) <> '' OR A8_HAV IS NOT NULL OR A8_WBV IS NOT NULL)";
const char* const kSetNoiseBand = "UPDATE POS_ACUSTICA SET FASCIA = ? WHERE ID_POS = ? AND MANSIONE = ?";
const char* const kSetVibrationBands =
    "UPDATE POS_vibrazioni SET FASCIA_A = ?, FASCIA_B = ? WHERE ID_POS = ? AND MANSIONE = ?";
const char* const kClearVibrationEntries = "DELETE FROM POS_VIBRAZIONI_VOCI WHERE ID_POS = ?";

// Entries are read back by ID, which is insertion order, so they return in the order saveNoise
// wrote them.
const char* const kNoiseEntries =
    "SELECT DESCRIZIONE, id_a, LAEQ, ORE, PICCO FROM POS_ACUSTICA_VOCI WHERE ID_POS = ? AND MANSIONE = ? ORDER BY ID";
const char* const kDeleteNoiseEntries = "DELETE FROM POS_ACUSTICA_VOCI WHERE ID_POS = ? AND MANSIONE = ?";
const char* const kAddNoiseEntry =
    "INSERT INTO POS_ACUSTICA_VOCI (ID_POS, MANSIONE, DESCRIZIONE, id_a, LAEQ, ORE, PICCO) VALUES (?, ?, ?, ?, ?, ?, "
    "?)";
const char* const kSetNoiseFigures =
    "UPDATE POS_ACUSTICA SET LEX_8H = ?, PICCO = ?, FASCIA = ? WHERE ID_POS = ? AND MANSIONE = ?";

// SISTEMA holds VibrationExposure::name of the system, so one role's hand-arm and whole-body tools
// share the table and are read one system at a time.
const char* const kVibrationEntries =
    "SELECT DESCRIZIONE, id_a, AHV, AWX, AWY, AWZ, ORE FROM POS_VIBRAZIONI_VOCI "
    "WHERE ID_POS = ? AND MANSIONE = ? AND SISTEMA = ? ORDER BY ID";
const char* const kDeleteVibrationEntries = "DELETE FROM POS_VIBRAZIONI_VOCI WHERE ID_POS = ? AND MANSIONE = ?";
const char* const kAddVibrationEntry =
    "INSERT INTO POS_VIBRAZIONI_VOCI (ID_POS, MANSIONE, SISTEMA, DESCRIZIONE, id_a, AHV, AWX, AWY, AWZ, ORE) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kSetVibrationFigures =
    "UPDATE POS_vibrazioni SET A8_HAV = ?, A8_WBV = ?, FASCIA_A = ?, FASCIA_B = ? WHERE ID_POS = ? AND MANSIONE = ?";

// SUL_POS counts the item's links to this POS. Sorting it descending puts the items the POS lists
// before the rest of the registry, whatever the count.
const char* const kEquipmentWithNoise =
    "SELECT A.id_a, A.ATTREZZATURA, A.MARCA, A.MODELLO, A.RUMORE_DBA, A.VIBRAZIONI_MS2, A.VIBRAZIONI_TIPO, "
    "(SELECT count(*) FROM POS_ATTREZZATURE P WHERE P.id_a = A.id_a AND P.IDPOS = ?) AS SUL_POS "
    "FROM ATTREZZATURE A WHERE A.RUMORE_DBA IS NOT NULL ORDER BY SUL_POS DESC, A.ATTREZZATURA, A.MARCA, A.MODELLO";
const char* const kEquipmentWithVibration =
    "SELECT A.id_a, A.ATTREZZATURA, A.MARCA, A.MODELLO, A.RUMORE_DBA, A.VIBRAZIONI_MS2, A.VIBRAZIONI_TIPO, "
    "(SELECT count(*) FROM POS_ATTREZZATURE P WHERE P.id_a = A.id_a AND P.IDPOS = ?) AS SUL_POS "
    "FROM ATTREZZATURE A WHERE A.VIBRAZIONI_MS2 IS NOT NULL "
    "ORDER BY SUL_POS DESC, A.ATTREZZATURA, A.MARCA, A.MODELLO";

// Spliced by adjacent string-literal concatenation into both queries below, so they test for
// hearing protectors the same way; it is undefined right after. A match in either the DPI or the
// PROTEZIONE text is enough.
#define HEARING_PROTECTOR                                                                                   \
    "(R.DPI LIKE '%otoprot%' OR R.DPI LIKE '%cuffi%' OR R.DPI LIKE '%inserti%' OR R.DPI LIKE '%tappi%' OR " \
    "R.DPI LIKE '%udito%' OR R.PROTEZIONE LIKE '%udito%' OR R.PROTEZIONE LIKE '%rumore%' OR "               \
    "R.PROTEZIONE LIKE '%EN 352%' OR R.DPI LIKE '%EN 352%')"
const char* const kHearingProtectors =
    "SELECT DISTINCT trim(R.DPI) AS DPI, trim(ifnull(R.PROTEZIONE, '')) AS PROTEZIONE FROM POS_DIPENDENTI D "
    "INNER JOIN PROTEZIONE R ON R.codice_pers = D.CODICE_PERS WHERE D.ID_POS = ? AND D.COD_Q = ? "
    "AND " HEARING_PROTECTOR " ORDER BY 1, 2";
// A role is loud when its band text is one of the two listed, or when LEX_8H rounded to one
// decimal reaches 85. So 84.96 (85.0) counts and 84.94 (84.9) does not. A role with no worker on
// the POS has no protector, so it is listed too.
const char* const kUnprotectedLoudRoles =
    "SELECT A.MANSIONE FROM POS_ACUSTICA A WHERE A.ID_POS = ? AND (A.FASCIA IN ('Fascia3 - Alto', "
    "'Fascia4 - Oltre i limiti') OR round(A.LEX_8H, 1) >= 85) AND NOT EXISTS (SELECT 1 FROM POS_DIPENDENTI D "
    "INNER JOIN PROTEZIONE R ON R.codice_pers = D.CODICE_PERS WHERE D.ID_POS = A.ID_POS AND D.COD_Q = A.MANSIONE "
    "AND " HEARING_PROTECTOR ") ORDER BY A.id";
#undef HEARING_PROTECTOR

// Zero or a negative id is stored as Null, so an activity not taken from the registry leaves id_a
// empty.
QVariant idOrNull(qint64 id) {
    return id > 0 ? QVariant(id) : QVariant();
}

// An absent figure is stored as Null rather than as 0.
QVariant numberOrNull(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

// A band not chosen is stored Null: still to assess.
QVariant textOrNull(const QString& text) {
    // Both the emptiness test and the stored value use the trimmed text, so a value of spaces only
    // becomes Null.
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

QVariant bandOrNull(int band) {
    // Bands 1 to 4 map to the text at index band - 1 of exposureband::all(), so band 3 stores the
    // third entry. Any other number, such as 0, stores Null.
    return band >= 1 && band <= 4 ? QVariant(exposureband::all().at(band - 1)) : QVariant();
}

const char* const kNoiseRows =
    "SELECT id, MANSIONE, FASCIA, LEX_8H, PICCO FROM POS_ACUSTICA WHERE ID_POS = ? ORDER BY id";
const char* const kVibrationRows =
    "SELECT id, MANSIONE, FASCIA_A, FASCIA_B, A8_HAV, A8_WBV FROM POS_vibrazioni WHERE ID_POS = ? ORDER BY id";

}  // namespace

void PosExposureGroups::loadRoles(Database& db, qint64 idpos, Risk risk) {
    const bool noise = risk == Risk::Noise;
    Transaction transaction(db);
    // Group rows are dropped first and rebuilt below, so bands set by hand are lost.
    // hasAssessedRows tells beforehand whether that matters.
    db.execute(noise ? kDeleteNoise : kDeleteVibration, {idpos});
    // Entries survive only for roles that some worker of the POS still has. A role still staffed
    // keeps its activities, though its rebuilt group row starts with no band or figures.
    db.execute(noise ? kDropNoiseEntries : kDropVibrationEntries, {idpos, idpos});
    // Blank roles are skipped, and roles come in the order of their first worker. Workers with ID
    // 5 role B, ID 7 role A and ID 9 role B give the rows B, A.
    for (const DbRow& row : db.select(kRoles, {idpos})) {
        db.execute(noise ? kAddNoise : kAddVibration, {idpos, row.text(QStringLiteral("COD_Q"))});
    }
    transaction.commit();
}

int PosExposureGroups::rowCount(Database& db, qint64 idpos, Risk risk) {
    return db.scalar(risk == Risk::Noise ? kNoiseCount : kVibrationCount, {idpos}).toInt();
}

bool PosExposureGroups::hasAssessedRows(Database& db, qint64 idpos, Risk risk) {
    return db.scalar(risk == Risk::Noise ? kNoiseAssessed : kVibrationAssessed, {idpos}).toInt() > 0;
}

void PosExposureGroups::setNoiseBand(Database& db, qint64 idpos, const QString& role, const QString& band) {
    // The band is written on the group row whose MANSIONE equals role. If the role has no row,
    // nothing changes.
    db.execute(kSetNoiseBand, {textOrNull(band), idpos, role});
}

void PosExposureGroups::setVibrationBands(Database& db, qint64 idpos, const QString& role, const QString& handArm,
                                          const QString& wholeBody) {
    db.execute(kSetVibrationBands, {textOrNull(handArm), textOrNull(wholeBody), idpos, role});
}

void PosExposureGroups::clearVibration(Database& db, qint64 idpos) {
    Transaction transaction(db);
    db.execute(kDeleteVibration, {idpos});
    // Removes every role's tools of both systems, together with the group rows.
    db.execute(kClearVibrationEntries, {idpos});
    transaction.commit();
}

QList<PosExposureGroups::NoiseEntry> PosExposureGroups::noiseEntries(Database& db, qint64 idpos, const QString& role) {
    QList<NoiseEntry> entries;
    for (const DbRow& row : db.select(kNoiseEntries, {idpos, role})) {
        NoiseEntry e;
        e.description = row.text(QStringLiteral("DESCRIZIONE"));
        e.equipmentId = row.integer(QStringLiteral("id_a"));
        e.activity.laeq = row.number(QStringLiteral("LAEQ"));
        e.activity.hours = row.number(QStringLiteral("ORE"));
        // A Null PICCO leaves peak unset, so a missing peak is kept apart from a zero one.
        if (!row.isNull(QStringLiteral("PICCO"))) {
            e.activity.peak = row.number(QStringLiteral("PICCO"));
        }
        entries.append(e);
    }
    return entries;
}

QList<PosExposureGroups::VibrationEntry> PosExposureGroups::vibrationEntries(Database& db, qint64 idpos,
                                                                             const QString& role,
                                                                             VibrationExposure::System system) {
    QList<VibrationEntry> entries;
    for (const DbRow& row : db.select(kVibrationEntries, {idpos, role, VibrationExposure::name(system)})) {
        VibrationEntry e;
        e.description = row.text(QStringLiteral("DESCRIZIONE"));
        e.equipmentId = row.integer(QStringLiteral("id_a"));
        e.tool.ahv = row.number(QStringLiteral("AHV"));
        e.tool.awx = row.number(QStringLiteral("AWX"));
        e.tool.awy = row.number(QStringLiteral("AWY"));
        e.tool.awz = row.number(QStringLiteral("AWZ"));
        e.tool.hours = row.number(QStringLiteral("ORE"));
        entries.append(e);
    }
    return entries;
}

NoiseExposure::Result PosExposureGroups::saveNoise(Database& db, qint64 idpos, const QString& role,
                                                   const QList<NoiseEntry>& entries) {
    QList<NoiseExposure::Activity> activities;
    for (const NoiseEntry& e : entries) {
        activities.append(e.activity);
    }
    // The figures are computed from the activities alone, before any write.
    const NoiseExposure::Result result = NoiseExposure::compute(activities);
    Transaction transaction(db);
    // The role's entries are replaced wholesale: all are deleted, then the given list is inserted
    // in order. An empty list therefore clears them, and the figures become whatever compute
    // returns for no activities.
    db.execute(kDeleteNoiseEntries, {idpos, role});
    for (const NoiseEntry& e : entries) {
        db.execute(kAddNoiseEntry, {idpos, role, e.description.trimmed(), idOrNull(e.equipmentId), e.activity.laeq,
                                    e.activity.hours, numberOrNull(e.activity.peak)});
    }
    db.execute(kSetNoiseFigures,
               {numberOrNull(result.lex8h), numberOrNull(result.peak), bandOrNull(result.band), idpos, role});
    transaction.commit();
    return result;
}

PosExposureGroups::VibrationResults PosExposureGroups::saveVibration(Database& db, qint64 idpos, const QString& role,
                                                                     const QList<VibrationEntry>& handArm,
                                                                     const QList<VibrationEntry>& wholeBody) {
    const auto tools = [](const QList<VibrationEntry>& entries) {
        QList<VibrationExposure::Tool> list;
        for (const VibrationEntry& e : entries) {
            list.append(e.tool);
        }
        return list;
    };
    VibrationResults results{VibrationExposure::compute(VibrationExposure::System::HandArm, tools(handArm)),
                             VibrationExposure::compute(VibrationExposure::System::WholeBody, tools(wholeBody))};
    Transaction transaction(db);
    // This deletes the role's tools of both systems at once, so both lists must be passed even
    // when only one changed.
    db.execute(kDeleteVibrationEntries, {idpos, role});
    const auto add = [&](const QList<VibrationEntry>& entries, VibrationExposure::System system) {
        for (const VibrationEntry& e : entries) {
            db.execute(kAddVibrationEntry,
                       {idpos, role, VibrationExposure::name(system), e.description.trimmed(), idOrNull(e.equipmentId),
                        e.tool.ahv, e.tool.awx, e.tool.awy, e.tool.awz, e.tool.hours});
        }
    };
    // Each row is tagged with its system's name, the same value vibrationEntries filters on.
    add(handArm, VibrationExposure::System::HandArm);
    add(wholeBody, VibrationExposure::System::WholeBody);
    // Hand-arm a8 and band go to A8_HAV and FASCIA_A; whole-body a8 and band go to A8_WBV and
    // FASCIA_B.
    db.execute(kSetVibrationFigures,
               {numberOrNull(results.handArm.a8), numberOrNull(results.wholeBody.a8), bandOrNull(results.handArm.band),
                bandOrNull(results.wholeBody.band), idpos, role});
    transaction.commit();
    return results;
}

QList<DbRow> PosExposureGroups::equipmentWithNoise(Database& db, qint64 idpos) {
    return db.select(kEquipmentWithNoise, {idpos});
}

QList<DbRow> PosExposureGroups::equipmentWithVibration(Database& db, qint64 idpos) {
    return db.select(kEquipmentWithVibration, {idpos});
}

}  // namespace store

namespace store {

QStringList PosExposureGroups::hearingProtectors(Database& db, qint64 idpos, const QString& role) {
    QStringList list;
    for (const DbRow& row : db.select(kHearingProtectors, {idpos, role})) {
        const QString protection = row.text(QStringLiteral("PROTEZIONE"));
        // DISTINCT works on the trimmed DPI and protection pair, and PROTEZIONE arrives as '' when
        // Null. So DPI "Cuffie" with protection "EN 352" gives "Cuffie - EN 352", and a DPI
        // without protection gives its name alone.
        list.append(protection.isEmpty() ? row.text(QStringLiteral("DPI"))
                                         : row.text(QStringLiteral("DPI")) + QStringLiteral(" - ") + protection);
    }
    return list;
}

QStringList PosExposureGroups::rolesWithoutHearingProtection(Database& db, qint64 idpos) {
    QStringList roles;
    for (const DbRow& row : db.select(kUnprotectedLoudRoles, {idpos})) {
        // Role texts come back trimmed, unlike the stored MANSIONE.
        roles.append(row.text(QStringLiteral("MANSIONE")).trimmed());
    }
    return roles;
}

QList<DbRow> PosExposureGroups::rows(Database& db, qint64 idpos, Risk risk) {
    return db.select(risk == Risk::Noise ? kNoiseRows : kVibrationRows, {idpos});
}

}  // namespace store
