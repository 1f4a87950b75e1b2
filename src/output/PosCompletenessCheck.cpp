/*
 * Builds the list of items shown before a POS is printed. It reads the POS heading row once and
 * resolves the firm and its owner. It then appends an item for each required value found missing,
 * in a fixed order, followed by hearing-protection, phrase-gap, coherence and site-staff findings.
 * question() turns that list into the prompt text. Every reader gets the same database and POS id,
 * and blank() treats columns absent from the row as missing.
 */
#include "output/PosCompletenessCheck.h"

#include "output/PosCoherenceCheck.h"
#include "store/DbRow.h"
#include "store/FirmLookup.h"
#include "store/PhraseGap.h"
#include "store/PosActivityRows.h"
#include "store/PosExposureGroups.h"
#include "store/PosExposureRows.h"
#include "store/PosHeading.h"
#include "store/PosListings.h"
#include "store/PosPeople.h"
#include "store/PrintDuties.h"
#include "store/SiteStaffStandings.h"

namespace output {

namespace {

// A row that is not there lacks its texts too.
bool blank(const store::DbRow& row, const char* column) {
    // has() is tested first so an absent column counts as blank; otherwise text that trims to
    // nothing, e.g. "  ", is blank too.
    return !row.has(QLatin1String(column)) || row.text(QLatin1String(column)).trimmed().isEmpty();
}

}  // namespace

QStringList PosCompletenessCheck::missing(store::Database& db, qint64 idpos, const QString& firm) {
    // When no POS row is found an empty DbRow is used, so each blank() check below reports its
    // item instead of this function failing.
    const store::DbRow pos = store::PosHeading::required(db, idpos).value_or(store::DbRow());
    // A firm given by the caller wins; otherwise the azienda column of the POS row names the firm
    // whose owner is looked up.
    const QString firmName = firm.isEmpty() ? pos.text(QStringLiteral("azienda")) : firm;
    // A firm no longer in the registry has no owner either.
    const QString owner = store::FirmLookup::owner(db, firmName);

    QStringList items;
    // Appends the item's label only when its condition fails, so the items keep the order of the
    // calls below.
    const auto require = [&items](bool present, const char* item) {
        if (!present) {
            items.append(QString::fromUtf8(item));
        }
    };
    // What the plan is about, first: without them every section would print "non indicato".
    require(!blank(pos, "Oggetto"), "Oggetto dei Lavori");
    // Street and comune are one item: either being blank adds "Indirizzo del Cantiere", and it is
    // added once.
    require(!blank(pos, "Indirizzo") && !blank(pos, "Comune"), "Indirizzo del Cantiere");
    require(store::PosActivityRows::activityCount(db, idpos) > 0, "Almeno un'Attività del Cantiere");
    require(store::PosPeople::workerCount(db, idpos) > 0, "Almeno un Lavoratore del Cantiere");
    require(!owner.trimmed().isEmpty(), "Titolare");
    // The three dates are checked for Null only, not for blank text as the text columns are.
    require(!pos.isNull(QStringLiteral("Data_Inizio")), "Data Inizio Lavori");
    require(!pos.isNull(QStringLiteral("Rischio_data")), "Data Valutazione Rumore");
    require(!pos.isNull(QStringLiteral("DataR")), "Data Redazione POS");
    require(!blank(pos, "Medico"), "Medico");
    require(!blank(pos, "RSPP"), "RSPP");
    require(!blank(pos, "Rls"), "RLS");
    require(!blank(pos, "Coordinatore"), "Coordinatore della Sicurezza Progettazione");
    require(!blank(pos, "CoordinatoreE"), "Coordinatore della Sicurezza Esecutivo");
    require(!blank(pos, "Turno1"), "Turno 1");
    // Each emergency team is counted by its duty name from PrintDuties; a team with no members
    // adds its item.
    require(store::PosPeople::memberCount(db, idpos, QString::fromLatin1(store::PrintDuties::kFireTeam)) > 0,
            "Addetti Antincendio");
    require(store::PosPeople::memberCount(db, idpos, QString::fromLatin1(store::PrintDuties::kFirstAidTeam)) > 0,
            "Addetti Primo Soccorso");
    // Any number of noise groups without a band adds this single item.
    require(store::PosExposureRows::unbandedNoiseGroups(db, idpos) == 0, "Valutazione Rumore Incompleta");
    // Workers at or above the upper action value must wear hearing protectors (art. 193).
    for (const QString& role : store::PosExposureGroups::rolesWithoutHearingProtection(db, idpos)) {
        // One item per role returned, e.g. role "Muratore" gives "Otoprotettori per la mansione
        // Muratore (fascia 3 o 4)".
        items.append(QStringLiteral("Otoprotettori per la mansione %1 (fascia 3 o 4)").arg(role));
    }
    for (const store::DbRow& row : store::PosListings::substancePhrases(db, idpos)) {
        // Each substance phrase whose description PhraseGap finds incomplete adds an item naming
        // its code and substance, both trimmed.
        if (!store::PhraseGap::isComplete(row.text(QStringLiteral("DESCRIZIONE")))) {
            items.append(
                QStringLiteral("Frase %1 da completare per %2")
                    .arg(row.text(QStringLiteral("COD_F")).trimmed(), row.text(QStringLiteral("SOSTANZA")).trimmed()));
        }
    }
    // The coherence warnings come after the mandatory items, in the order PosCoherenceCheck
    // returns them.
    items.append(PosCoherenceCheck::warnings(db, idpos));
    // The people on the site whose training, DPI or visits stand in the way.
    items.append(store::SiteStaffStandings::teamFindings(db, idpos));
    // Worker findings are judged against today's date and the end of the works read for this site.
    items.append(store::SiteStaffStandings::workerFindings(db, idpos, QDate::currentDate(),
                                                           store::SiteStaffStandings::workEnd(db, idpos)));
    return items;
}

// The items are joined with ", " between the fixed opening and the closing question, using CRLF
// breaks; an empty list still gives the full text with nothing between them.
QString PosCompletenessCheck::question(const QStringList& missing) {
    return QStringLiteral("Attenzione i seguenti dati sono obbligatori:\r\n\r\n") + missing.join(QStringLiteral(", ")) +
           QStringLiteral("\r\nProseguire con la stampa?");
}

}  // namespace output
