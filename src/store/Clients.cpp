/*
 * Holds the SQL of the client register (ANACLIENTI) and hands it to RegistryRecords as one Table;
 * only the list query is run here. Deletion is a flag: the names and list queries skip rows with
 * eliminato set, while the lookup by name still finds them.
 */
#include "store/Clients.h"

#include "store/Database.h"

namespace store {

namespace {

const char* const kNames =
    "SELECT eliminato, RAG_SOCIALE FROM ANACLIENTI WHERE eliminato = 0 ORDER BY ANACLIENTI.RAG_SOCIALE";
// Of two clients with one name the first stored is shown; a deleted namesake comes last.
const char* const kNamed =
    "SELECT * FROM ANACLIENTI WHERE RAG_SOCIALE = ? ORDER BY ANACLIENTI.RAG_SOCIALE, (eliminato = 0) DESC, COD_CLI";
// There is one placeholder per listed column except eliminato, which every new client gets as 0.
const char* const kInsert =
    "INSERT INTO ANACLIENTI (RAG_SOCIALE, COD_TIPOLOGIA, COD_FISCALE, PART_IVA, COD_PROVINCIA, COD_COMUNE, VIA, CAP, "
    "N_TEL_1, N_TEL_2, N_FAX_1, N_FAX_2, EMAIL_1, EMAIL_2, SITO_WEB, "
    "NUM_CONTO0, BANCA0, SPORTELLO0, COMUNE_B0, CAP_B0, PROV_B0, "
    "NUM_CONTO1, BANCA1, SPORTELLO1, COMUNE_B1, CAP_B1, PROV_B1, eliminato) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)";
// COALESCE keeps the stored name when the first parameter is null, so an update can leave the name
// alone. Every other column is overwritten, nulls included, and the last parameter is COD_CLI.
const char* const kUpdate =
    "UPDATE ANACLIENTI SET RAG_SOCIALE = COALESCE(?, RAG_SOCIALE), COD_TIPOLOGIA = ?, COD_FISCALE = ?, PART_IVA = ?, "
    "COD_PROVINCIA = ?, COD_COMUNE = ?, VIA = ?, CAP = ?, N_TEL_1 = ?, N_TEL_2 = ?, N_FAX_1 = ?, N_FAX_2 = ?, "
    "EMAIL_1 = ?, EMAIL_2 = ?, SITO_WEB = ?, "
    "NUM_CONTO0 = ?, BANCA0 = ?, SPORTELLO0 = ?, COMUNE_B0 = ?, CAP_B0 = ?, PROV_B0 = ?, "
    "NUM_CONTO1 = ?, BANCA1 = ?, SPORTELLO1 = ?, COMUNE_B1 = ?, CAP_B1 = ?, PROV_B1 = ? "
    "WHERE COD_CLI = ?";
// The flag is a parameter, so one statement can both mark a client deleted and take the mark away.
const char* const kMarkDeleted = "UPDATE ANACLIENTI SET eliminato = ? WHERE COD_CLI = ?";

// When names tie, COD_CLI orders the namesakes, so they keep a stable order.
const char* const kList =
    "SELECT COD_CLI, RAG_SOCIALE, N_TEL_1, N_FAX_1, EMAIL_1, SITO_WEB, COD_COMUNE, PART_IVA "
    "FROM ANACLIENTI WHERE eliminato = 0 ORDER BY ANACLIENTI.RAG_SOCIALE, COD_CLI";

}  // namespace

const RegistryRecords::Table& Clients::table() {
    // The table is built once, on the first call, and returned by reference; its fields point at
    // this file's string literals, which last for the whole program.
    static const RegistryRecords::Table table{kNames, kNamed, kInsert, kUpdate, kMarkDeleted, nullptr};
    return table;
}

QList<DbRow> Clients::list(Database& db) {
    return db.select(kList);
}

}  // namespace store
