/*
 * Read-only queries for the registries' printed sheets and lists. Each function binds its single
 * argument, if any, into one fixed statement and returns every row it gives. The client and
 * self-employed queries leave out rows whose eliminato is set, and the firm queries do not filter
 * on it.
 */
#include "store/RegistrySheets.h"

#include "store/Database.h"

namespace store {

namespace {

// Ordering by name and then by code gives namesakes a fixed order across prints.
const char* const kClients = "SELECT * FROM ANACLIENTI WHERE eliminato = 0 ORDER BY ANACLIENTI.RAG_SOCIALE, COD_CLI";
const char* const kClientsNamed =
    "SELECT * FROM ANACLIENTI WHERE RAG_SOCIALE = ? AND eliminato = 0 ORDER BY ANACLIENTI.RAG_SOCIALE, COD_CLI";
const char* const kSubcontractors =
    "SELECT * FROM ANAFORNITORI WHERE eliminato = 0 ORDER BY ANAFORNITORI.RAG_SOCIALE, cod_For";
const char* const kSubcontractorsNamed =
    "SELECT * FROM ANAFORNITORI WHERE RAG_SOCIALE = ? AND eliminato = 0 ORDER BY ANAFORNITORI.RAG_SOCIALE, cod_For";
// firm returns a list, which is empty when no firm has that code.
const char* const kFirm = "SELECT * FROM ANAAZIENDE WHERE COD_AZIENDA = ?";
const char* const kFirmsNamed = "SELECT * FROM ANAAZIENDE WHERE RAG_SOCIALE = ? ORDER BY ANAAZIENDE.RAG_SOCIALE";
const char* const kFirmAccounts = "SELECT * FROM Associa_Banche WHERE COD_AZIENDA = ? ORDER BY ID_BANCA";
// The LEFT JOIN keeps workers who have no job role, with QUALIFICA null. CODICE_PERS breaks ties
// between workers with the same surname and name.
const char* const kWorkerList =
    "SELECT P.MATRICOLA, P.TEL1, P.CELLULARE, Q.QUALIFICA, P.COGNOME, P.NOME, P.COMUNE, P.PROV, P.VIA, P.CAP "
    "FROM ANAPERSONALE P LEFT JOIN QUALIFICA Q ON P.ID_Q = Q.ID_Q ORDER BY P.COGNOME, P.NOME, P.CODICE_PERS";
// ID breaks ties between courses held on the same date.
const char* const kWorkerCourses = "SELECT * FROM FORMAZIONE WHERE codice_pers = ? ORDER BY data_corso, ID";
// The list is sorted by DPI, then PROTEZIONE, then USO.
const char* const kWorkerDpi = "SELECT * FROM PROTEZIONE WHERE codice_pers = ? ORDER BY DPI, PROTEZIONE, USO";

}  // namespace

QList<DbRow> RegistrySheets::clients(Database& db) {
    return db.select(kClients);
}

QList<DbRow> RegistrySheets::clientsNamed(Database& db, const QString& name) {
    return db.select(kClientsNamed, {name});
}

QList<DbRow> RegistrySheets::subcontractors(Database& db) {
    return db.select(kSubcontractors);
}

QList<DbRow> RegistrySheets::subcontractorsNamed(Database& db, const QString& name) {
    return db.select(kSubcontractorsNamed, {name});
}

QList<DbRow> RegistrySheets::firm(Database& db, qint64 key) {
    return db.select(kFirm, {key});
}

QList<DbRow> RegistrySheets::firmsNamed(Database& db, const QString& name) {
    return db.select(kFirmsNamed, {name});
}

QList<DbRow> RegistrySheets::firmAccounts(Database& db, qint64 key) {
    return db.select(kFirmAccounts, {key});
}

QList<DbRow> RegistrySheets::workerList(Database& db) {
    return db.select(kWorkerList);
}

QList<DbRow> RegistrySheets::workerCourses(Database& db, qint64 worker) {
    return db.select(kWorkerCourses, {worker});
}

QList<DbRow> RegistrySheets::workerDpi(Database& db, qint64 worker) {
    return db.select(kWorkerDpi, {worker});
}

}  // namespace store
