/*
 * Lists the entries a POS takes from the registries for the print and its checks. Each function
 * binds the POS id to one fixed query and returns the rows as Database gives them. The order comes
 * from each query's ORDER BY, or from the database when there is none.
 */
#include "store/PosListings.h"

#include "store/Database.h"

namespace store {

namespace {

const char* const kEquipment =
    "SELECT T.ATTREZZATURA, T.MARCA, T.MODELLO, T.COD_A, T.tipologia, E.IDPOS, E.ID FROM POS_ATTREZZATURE E "
    "INNER JOIN ATTREZZATURE T ON T.id_a = E.id_a WHERE E.IDPOS = ? "
    "ORDER BY T.COD_A, T.ATTREZZATURA, T.MARCA, T.MODELLO";
const char* const kEquipmentNames =
    "SELECT T.ATTREZZATURA, T.tipologia FROM POS_ATTREZZATURE E INNER JOIN ATTREZZATURE T ON T.id_a = E.id_a "
    "WHERE E.IDPOS = ?";
// The LEFT JOINs repeat a substance once per phrase and keep a substance with no phrases as one
// row with Null phrase columns. FASI is computed per row by the subquery, so each phrase row of a
// substance carries the same phase list. F.ID_F breaks ties between phrases that share a type and
// a code.
const char* const kSubstances =
    "SELECT S.ID_S, S.SOSTANZA, S.tipologia, S.PRODUTTORE, S.PITTOGRAMMI, S.AVVERTENZA, S.DPI, S.SCHEDA_SICUREZZA, "
    "(SELECT group_concat(A.NUM || ' - ' || T.ATTIVITA, '; ') FROM POS_SOSTANZEPER_FASI X "
    "INNER JOIN POS_ATTIVITA A ON A.ID = X.ID_ATTIVITA INNER JOIN ATTIVITA T ON T.ID = A.ID_ATTIVITA "
    "WHERE X.ID_POS = P.ID_POS AND X.id_S = P.id_S) AS FASI, F.TIPO_F, F.COD_F, F.DESCRIZIONE "
    "FROM POS_SOSTANZEPER P INNER JOIN SOSTANZEPER S ON S.ID_S = P.id_S LEFT JOIN SOSTANZEPER_FRASI L ON "
    "L.ID_S = S.ID_S LEFT JOIN FRASI_RISCHIO F ON F.ID_F = L.ID_F WHERE P.ID_POS = ? "
    "ORDER BY S.SOSTANZA, S.tipologia, S.ID_S, F.TIPO_F, F.COD_F, F.ID_F";
// The INNER JOINs leave out substances that have no phrases, unlike substances.
const char* const kSubstancePhrases =
    "SELECT S.SOSTANZA, F.COD_F, F.DESCRIZIONE FROM POS_SOSTANZEPER P INNER JOIN SOSTANZEPER S ON S.ID_S = P.id_S "
    "INNER JOIN SOSTANZEPER_FRASI L ON L.ID_S = S.ID_S INNER JOIN FRASI_RISCHIO F ON F.ID_F = L.ID_F "
    "WHERE P.ID_POS = ? ORDER BY S.SOSTANZA, F.COD_F";
const char* const kProcedures =
    "SELECT R.Tipo, R.\"procedure\", P.ID_POS, P.ID FROM POS_PROCEDURE P "
    "INNER JOIN \"PROCEDURE\" R ON R.id = P.ID_PROCEDURA WHERE P.ID_POS = ? ORDER BY R.Tipo, R.\"procedure\"";
// ?1 appears in both halves, so the single bound idpos filters both. Safety sheets get the negated
// ID_S as their ID: ID_S 12 gives -12. Only substances whose SCHEDA_SICUREZZA is non-blank after
// trimming get a sheet. An empty maker becomes NULL through NULLIF, which makes the bracket text
// NULL, and COALESCE turns that into ''. So " Cemento " with maker "" gives "Scheda di dati di
// sicurezza: Cemento". ORDER BY sorts by the first half's aliases, so it covers both halves.
const char* const kAttachments =
    "SELECT P.ID_POS AS ID_POS, P.ID AS ID, A.tipo AS tipo, A.Allegato AS Allegato, A.obbligatorio AS obbligatorio "
    "FROM POS_ALLEGATI P INNER JOIN ALLEGATI A ON A.ID = P.ID_ALLEGATO WHERE P.ID_POS = ?1 "
    "UNION ALL SELECT P.ID_POS, -S.ID_S, 'a', 'Scheda di dati di sicurezza: ' || TRIM(S.SOSTANZA) || "
    "COALESCE(' (' || NULLIF(TRIM(S.PRODUTTORE), '') || ')', ''), 0 "
    "FROM POS_SOSTANZEPER P INNER JOIN SOSTANZEPER S ON S.ID_S = P.id_S "
    "WHERE P.ID_POS = ?1 AND TRIM(COALESCE(S.SCHEDA_SICUREZZA, '')) <> '' ORDER BY tipo, Allegato";
const char* const kAttachmentNames =
    "SELECT A.Allegato FROM POS_ALLEGATI P INNER JOIN ALLEGATI A ON A.ID = P.ID_ALLEGATO WHERE P.ID_POS = ?";

}  // namespace

QList<DbRow> PosListings::equipment(Database& db, qint64 idpos) {
    return db.select(kEquipment, {idpos});
}

QList<DbRow> PosListings::equipmentNames(Database& db, qint64 idpos) {
    return db.select(kEquipmentNames, {idpos});
}

QList<DbRow> PosListings::substances(Database& db, qint64 idpos) {
    return db.select(kSubstances, {idpos});
}

QList<DbRow> PosListings::substancePhrases(Database& db, qint64 idpos) {
    return db.select(kSubstancePhrases, {idpos});
}

QList<DbRow> PosListings::procedures(Database& db, qint64 idpos) {
    return db.select(kProcedures, {idpos});
}

QList<DbRow> PosListings::attachments(Database& db, qint64 idpos) {
    return db.select(kAttachments, {idpos});
}

QList<DbRow> PosListings::attachmentNames(Database& db, qint64 idpos) {
    return db.select(kAttachmentNames, {idpos});
}

}  // namespace store
