#include "output/PosCompletenessCheck.h"

#include "output/PosCoherenceCheck.h"
#include "output/PrintDuties.h"
#include "store/Database.h"
#include "store/DbRow.h"
#include "store/PhraseGap.h"
#include "store/PosExposureGroups.h"
#include "store/SiteStaffStandings.h"

namespace output {

namespace {

const char* const kPos =
    "SELECT P.azienda, P.DataR, P.Rischio_data, P.Medico, P.RSPP, P.Rls, P.Coordinatore, P.CoordinatoreE, "
    "P.Turno1, G.Data_Inizio, G.Oggetto, G.Indirizzo, G.Comune FROM POS P "
    "LEFT JOIN generali G ON G.Cod_Lavoro = P.pos WHERE P.idpos = ?";
const char* const kActivityCount = "SELECT count(*) FROM POS_ATTIVITA WHERE ID_POS = ?";
const char* const kWorkerCount = "SELECT count(*) FROM POS_DIPENDENTI WHERE ID_POS = ?";
const char* const kOwner = "SELECT Titolare FROM ANAAZIENDE WHERE RAG_SOCIALE = ?";
const char* const kTeamMembers = "SELECT count(*) FROM POS_ADDETTI WHERE id_pos = ? AND Cod_I = ?";
const char* const kNoiseRowsWithoutBand =
    "SELECT count(*) FROM POS_ACUSTICA WHERE ID_POS = ? AND trim(ifnull(FASCIA, '')) = ''";
// The phrases of the POS's substances, to find those still holding a gap to fill.
const char* const kSubstancePhrases =
    "SELECT S.SOSTANZA, F.COD_F, F.DESCRIZIONE FROM POS_SOSTANZEPER P INNER JOIN SOSTANZEPER S ON S.ID_S = P.id_S "
    "INNER JOIN SOSTANZEPER_FRASI L ON L.ID_S = S.ID_S INNER JOIN FRASI_RISCHIO F ON F.ID_F = L.ID_F "
    "WHERE P.ID_POS = ? ORDER BY S.SOSTANZA, F.COD_F";

// A row that is not there (a firm no longer in the registry) lacks its texts too.
bool blank(const store::DbRow& row, const char* column) {
    return !row.has(QLatin1String(column)) || row.text(QLatin1String(column)).trimmed().isEmpty();
}

}  // namespace

QStringList PosCompletenessCheck::missing(store::Database& db, qint64 idpos, const QString& firm) {
    const store::DbRow pos = db.selectOne(kPos, {idpos}).value_or(store::DbRow());
    const QString firmName = firm.isEmpty() ? pos.text(QStringLiteral("azienda")) : firm;
    const store::DbRow owner = db.selectOne(kOwner, {firmName}).value_or(store::DbRow());

    QStringList items;
    const auto require = [&items](bool present, const char* item) {
        if (!present) {
            items.append(QString::fromUtf8(item));
        }
    };
    // What the plan is about, first: without them every section would print "non indicato".
    require(!blank(pos, "Oggetto"), "Oggetto dei Lavori");
    require(!blank(pos, "Indirizzo") && !blank(pos, "Comune"), "Indirizzo del Cantiere");
    require(db.scalar(kActivityCount, {idpos}).toLongLong() > 0, "Almeno un'Attività del Cantiere");
    require(db.scalar(kWorkerCount, {idpos}).toLongLong() > 0, "Almeno un Lavoratore del Cantiere");
    require(!blank(owner, "Titolare"), "Titolare");
    require(!pos.isNull(QStringLiteral("Data_Inizio")), "Data Inizio Lavori");
    require(!pos.isNull(QStringLiteral("Rischio_data")), "Data Valutazione Rumore");
    require(!pos.isNull(QStringLiteral("DataR")), "Data Redazione POS");
    require(!blank(pos, "Medico"), "Medico");
    require(!blank(pos, "RSPP"), "RSPP");
    require(!blank(pos, "Rls"), "RLS");
    require(!blank(pos, "Coordinatore"), "Coordinatore della Sicurezza Progettazione");
    require(!blank(pos, "CoordinatoreE"), "Coordinatore della Sicurezza Esecutivo");
    require(!blank(pos, "Turno1"), "Turno 1");
    require(db.scalar(kTeamMembers, {idpos, QString::fromLatin1(PrintDuties::kFireTeam)}).toLongLong() > 0,
            "Addetti Antincendio");
    require(db.scalar(kTeamMembers, {idpos, QString::fromLatin1(PrintDuties::kFirstAidTeam)}).toLongLong() > 0,
            "Addetti Primo Soccorso");
    require(db.scalar(kNoiseRowsWithoutBand, {idpos}).toLongLong() == 0, "Valutazione Rumore Incompleta");
    // Workers at or above the upper action value must wear hearing protectors (art. 193).
    for (const QString& role : store::PosExposureGroups::rolesWithoutHearingProtection(db, idpos)) {
        items.append(QStringLiteral("Otoprotettori per la mansione %1 (fascia 3 o 4)").arg(role));
    }
    for (const store::DbRow& row : db.select(kSubstancePhrases, {idpos})) {
        if (!store::PhraseGap::isComplete(row.text(QStringLiteral("DESCRIZIONE")))) {
            items.append(
                QStringLiteral("Frase %1 da completare per %2")
                    .arg(row.text(QStringLiteral("COD_F")).trimmed(), row.text(QStringLiteral("SOSTANZA")).trimmed()));
        }
    }
    items.append(PosCoherenceCheck::warnings(db, idpos));
    // The people on the site whose training, DPI or visits stand in the way.
    items.append(store::SiteStaffStandings::teamFindings(db, idpos));
    items.append(store::SiteStaffStandings::workerFindings(db, idpos, QDate::currentDate(),
                                                           store::SiteStaffStandings::workEnd(db, idpos)));
    return items;
}

QString PosCompletenessCheck::question(const QStringList& missing) {
    return QStringLiteral("Attenzione i seguenti dati sono obbligatori:\r\n\r\n") + missing.join(QStringLiteral(", ")) +
           QStringLiteral("\r\nProseguire con la stampa?");
}

}  // namespace output
