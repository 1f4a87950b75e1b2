/*
 * Reads the risk cards linked to a POS through POS_SCHEDE_LAVORAZIONI joined to SCHEDE, each
 * function running one parameterised select on the given Database. The two printable() overloads
 * share one column list and grouping: the first filters on the work-phase text, the second on a
 * single card. entries() reads a card version's entries from SCHEDE_VOCI, keyed by the card ID the
 * other queries return.
 */
#include "store/PosRiskCards.h"

#include "store/Database.h"
#include "store/RiskCardLibrary.h"

namespace store {

namespace {

// The inner join drops any link whose card row no longer exists in SCHEDE.
const char* const kLinked =
    "SELECT S.ID, S.NUM_S, S.Scheda, L.ID_POS, L.Lavorazioni FROM POS_SCHEDE_LAVORAZIONI L "
    "INNER JOIN SCHEDE S ON S.ID = L.ID_SCHEDA WHERE L.ID_POS = ? ORDER BY S.NUM_S";
// Has no ORDER BY, so the rows come in whatever order the database returns them.
const char* const kLinks =
    "SELECT S.Scheda, L.Lavorazioni FROM POS_SCHEDE_LAVORAZIONI L INNER JOIN SCHEDE S ON S.ID = L.ID_SCHEDA "
    "WHERE L.ID_POS = ?";
// One row per card and supplementary text, grouped on every column it carries.
const char* const kPrintable =
    "SELECT A.RAG_SOCIALE, A.PART_IVA, L.ID_POS, S.NUM_S, S.Scheda, L.Lavorazioni, "
    "coalesce(I.INTEGRATIVE, '') AS INTEGRATIVE, S.ID, P.pos, G.DESCRIZIONE "
    "FROM POS_SCHEDE_LAVORAZIONI L INNER JOIN SCHEDE S ON L.ID_SCHEDA = S.ID "
    "INNER JOIN POS P ON P.idpos = L.ID_POS LEFT JOIN generali G ON G.Cod_Lavoro = P.pos "
    "LEFT JOIN ANAAZIENDE A ON A.RAG_SOCIALE = P.azienda LEFT JOIN SCHEDE_INTEGRATIVE I ON I.ID_SCHEDA = S.ID "
    "WHERE L.ID_POS = ? AND coalesce(L.Lavorazioni, '') <> ? "
    "GROUP BY A.RAG_SOCIALE, A.PART_IVA, L.ID_POS, S.NUM_S, S.Scheda, L.Lavorazioni, coalesce(I.INTEGRATIVE, ''), "
    "S.ID, P.pos, G.DESCRIZIONE ORDER BY S.NUM_S, S.ID";
// Unlike kPrintable it does not filter on Lavorazioni, so one card is returned whatever phases it
// is linked to.
const char* const kPrintableCard =
    "SELECT A.RAG_SOCIALE, A.PART_IVA, L.ID_POS, S.NUM_S, S.Scheda, L.Lavorazioni, "
    "coalesce(I.INTEGRATIVE, '') AS INTEGRATIVE, S.ID, P.pos, G.DESCRIZIONE "
    "FROM POS_SCHEDE_LAVORAZIONI L INNER JOIN SCHEDE S ON L.ID_SCHEDA = S.ID "
    "INNER JOIN POS P ON P.idpos = L.ID_POS LEFT JOIN generali G ON G.Cod_Lavoro = P.pos "
    "LEFT JOIN ANAAZIENDE A ON A.RAG_SOCIALE = P.azienda LEFT JOIN SCHEDE_INTEGRATIVE I ON I.ID_SCHEDA = S.ID "
    "WHERE L.ID_POS = ? AND L.ID_SCHEDA = ? "
    "GROUP BY A.RAG_SOCIALE, A.PART_IVA, L.ID_POS, S.NUM_S, S.Scheda, L.Lavorazioni, coalesce(I.INTEGRATIVE, ''), "
    "S.ID, P.pos, G.DESCRIZIONE ORDER BY S.NUM_S, S.ID";
// ID breaks ties between entries that share the same ORDINE.
const char* const kEntries =
    "SELECT ID_SCHEDA, SEZIONE, ORDINE, TESTO FROM SCHEDE_VOCI WHERE ID_SCHEDA = ? ORDER BY ORDINE, ID";

}  // namespace

QList<DbRow> PosRiskCards::linked(Database& db, qint64 idpos) {
    return db.select(kLinked, {idpos});
}

QList<DbRow> PosRiskCards::links(Database& db, qint64 idpos) {
    return db.select(kLinks, {idpos});
}

QList<DbRow> PosRiskCards::printable(Database& db, qint64 idpos) {
    // The second bound value is compared with coalesce(L.Lavorazioni, ''), so a Null phase text is
    // compared as an empty text.
    return db.select(kPrintable, {idpos, RiskCardLibrary::kNone});
}

QList<DbRow> PosRiskCards::printable(Database& db, qint64 idpos, qint64 cardId) {
    return db.select(kPrintableCard, {idpos, cardId});
}

QList<DbRow> PosRiskCards::entries(Database& db, qint64 cardId) {
    return db.select(kEntries, {cardId});
}

}  // namespace store
