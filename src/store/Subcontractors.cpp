/*
 * Supplies the SQL for the ANAFORNITORI subcontractor registry, plus a few read-only queries
 * around it. table() hands the statements, in field order, to a RegistryRecords::Table. list,
 * trades and posCodesOf run their own selects and flatten a single column where needed. Rows with
 * eliminato not 0 are hidden from the name list and from list(), but they still count for trades
 * and for lookup by name.
 */
#include "store/Subcontractors.h"

#include "store/Database.h"

namespace store {

namespace {

// Only live rows, sorted by name; eliminato is selected alongside the name.
const char* const kNames =
    "SELECT eliminato, RAG_SOCIALE FROM ANAFORNITORI WHERE eliminato = 0 ORDER BY ANAFORNITORI.RAG_SOCIALE";
// Every row with that name, deleted ones too. Among equal names the live rows come first, then by
// cod_For, so the first row is a live one whenever one exists.
const char* const kNamed =
    "SELECT * FROM ANAFORNITORI WHERE RAG_SOCIALE = ? ORDER BY ANAFORNITORI.RAG_SOCIALE, (eliminato = 0) DESC, cod_For";
// The columns in the order the window binds them, after the name.
const char* const kInsert =
    "INSERT INTO ANAFORNITORI (RAG_SOCIALE, COD_TIPOLOGIA, qualifica, COD_FISCALE, PART_IVA, COD_PROVINCIA, "
    "COD_COMUNE, VIA, CAP, N_TEL_1, N_TEL_2, N_FAX_1, N_FAX_2, EMAIL_1, EMAIL_2, SITO_WEB, CLASSE, INDICE, NOTE, A, "
    "B, C, storico, LaData, ABI0, CAB0, NUM_CONTO0, BANCA0, SPORTELLO0, COMUNE_B0, CAP_B0, PROV_B0, ABI1, CAB1, "
    "NUM_CONTO1, BANCA1, SPORTELLO1, COMUNE_B1, CAP_B1, PROV_B1, eliminato) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)";
// COALESCE keeps the current name when the first parameter is Null; every other column is
// overwritten, Null included.
const char* const kUpdate =
    "UPDATE ANAFORNITORI SET RAG_SOCIALE = COALESCE(?, RAG_SOCIALE), COD_TIPOLOGIA = ?, qualifica = ?, "
    "COD_FISCALE = ?, PART_IVA = ?, COD_PROVINCIA = ?, COD_COMUNE = ?, VIA = ?, CAP = ?, N_TEL_1 = ?, N_TEL_2 = ?, "
    "N_FAX_1 = ?, N_FAX_2 = ?, EMAIL_1 = ?, EMAIL_2 = ?, SITO_WEB = ?, CLASSE = ?, INDICE = ?, NOTE = ?, A = ?, "
    "B = ?, C = ?, storico = ?, LaData = ?, ABI0 = ?, CAB0 = ?, NUM_CONTO0 = ?, BANCA0 = ?, SPORTELLO0 = ?, "
    "COMUNE_B0 = ?, CAP_B0 = ?, PROV_B0 = ?, ABI1 = ?, CAB1 = ?, NUM_CONTO1 = ?, BANCA1 = ?, SPORTELLO1 = ?, "
    "COMUNE_B1 = ?, CAP_B1 = ?, PROV_B1 = ? WHERE cod_For = ?";
const char* const kRemove = "DELETE FROM ANAFORNITORI WHERE cod_For = ?";
// Every trade once, deleted subcontractors' too: a trade is worth offering again.
const char* const kTrades =
    "SELECT MIN(TRIM(qualifica)) AS qualifica FROM ANAFORNITORI WHERE TRIM(COALESCE(qualifica, '')) <> '' "
    "GROUP BY TRIM(qualifica) COLLATE NOCASE ORDER BY 1 COLLATE NOCASE";
// A POS names its self-employed by name.
const char* const kPosCodes =
    "SELECT DISTINCT TRIM(POS.pos) AS pos FROM POS INNER JOIN POS_AUTONOMI ON POS_AUTONOMI.ID_POS = POS.idpos "
    "WHERE POS_AUTONOMI.RAG_SOCIALE = ? ORDER BY 1";

const char* const kList =
    "SELECT cod_For, RAG_SOCIALE, N_TEL_1, N_FAX_1, EMAIL_1, qualifica, COD_COMUNE, PART_IVA "
    "FROM ANAFORNITORI WHERE eliminato = 0 ORDER BY ANAFORNITORI.RAG_SOCIALE, cod_For";

}  // namespace

const RegistryRecords::Table& Subcontractors::table() {
    // Aggregate order follows RegistryRecords::Table's fields; nullptr leaves the fifth statement
    // absent for this registry.
    static const RegistryRecords::Table table{kNames, kNamed, kInsert, kUpdate, nullptr, kRemove};
    return table;
}

QStringList Subcontractors::trades(Database& db) {
    QStringList trades;
    // Trades are grouped case-insensitively after trimming, and MIN picks the binary-smallest
    // spelling: "Idraulico " and "idraulico" give a single "Idraulico".
    for (const DbRow& row : db.select(kTrades)) {
        trades.append(row.text(QStringLiteral("qualifica")));
    }
    return trades;
}

QStringList Subcontractors::posCodesOf(Database& db, const QString& name) {
    QStringList codes;
    // An exact text match on RAG_SOCIALE, because POS_AUTONOMI holds names rather than cod_For.
    for (const DbRow& row : db.select(kPosCodes, {name})) {
        codes.append(row.text(QStringLiteral("pos")));
    }
    return codes;
}

// Sorted by name, then by cod_For, so rows with equal names keep a fixed order.
QList<DbRow> Subcontractors::list(Database& db) {
    return db.select(kList);
}

}  // namespace store
