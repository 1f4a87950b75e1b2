/*
 * Reads the heading data of a printed POS: the cover row that joins the POS to its firm, client
 * and work, the fields a print requires, and the POS found by its work code. Each function runs
 * parameterized queries through Database; cover may run two.
 */
#include "store/PosHeading.h"

#include "store/Database.h"

namespace store {

namespace {

// Both cover queries share this column list and these joins. The LEFT JOINs keep the POS row even
// when its firm, client or work row is missing.
#define POS_HEADER_COLUMNS                                                                                         \
    "SELECT A.*, C.*, P.*, G.*, C.RAG_SOCIALE AS CLIENTE_RAG_SOCIALE, C.VIA AS CLIENTE_VIA, "                      \
    "C.CAP AS CLIENTE_CAP, C.COD_COMUNE AS CLIENTE_COMUNE, C.COD_PROVINCIA AS CLIENTE_PROVINCIA, "                 \
    "C.PART_IVA AS CLIENTE_PART_IVA, C.COD_FISCALE AS CLIENTE_COD_FISCALE, P.RSPP AS POS_RSPP, P.Rls AS POS_RLS, " \
    "P.Medico AS POS_MEDICO, P.Istat AS POS_ISTAT, G.CAP AS CANTIERE_CAP"
#define POS_HEADER_TABLES                                                                                        \
    " FROM POS P LEFT JOIN ANAAZIENDE A ON P.azienda = A.RAG_SOCIALE LEFT JOIN ANACLIENTI C ON P.committente = " \
    "C.RAG_SOCIALE LEFT JOIN generali G ON G.Cod_Lavoro = P.pos"

// The INNER JOINs to the POS's workers drop the row when no worker holds the bound role. ORDER BY
// D.ID picks the first such worker added.
const char* const kCoverWithDirector = POS_HEADER_COLUMNS
    ", W.COGNOME, W.NOME, D.COD_Q" POS_HEADER_TABLES
    " INNER JOIN POS_DIPENDENTI D ON D.ID_POS = P.idpos INNER JOIN ANAPERSONALE W ON W.CODICE_PERS = D.CODICE_PERS "
    "WHERE P.idpos = ? AND D.COD_Q = ? ORDER BY D.ID LIMIT 1";
const char* const kCover = POS_HEADER_COLUMNS POS_HEADER_TABLES " WHERE P.idpos = ? LIMIT 1";

#undef POS_HEADER_COLUMNS
#undef POS_HEADER_TABLES

// Because of the LEFT JOIN, a POS without a work row still gives one row, with Null work columns.
const char* const kRequired =
    "SELECT P.azienda, P.DataR, P.Rischio_data, P.Medico, P.RSPP, P.Rls, P.Coordinatore, P.CoordinatoreE, "
    "P.Turno1, G.Data_Inizio, G.Oggetto, G.Indirizzo, G.Comune FROM POS P "
    "LEFT JOIN generali G ON G.Cod_Lavoro = P.pos WHERE P.idpos = ?";
const char* const kOfWork = "SELECT idpos, pos FROM POS WHERE pos = ?";

}  // namespace

const QString PosHeading::kSiteDirector = QStringLiteral("Preposto A - Direttore di Cantiere");

QList<DbRow> PosHeading::cover(Database& db, qint64 idpos) {
    QList<DbRow> rows = db.select(kCoverWithDirector, {idpos, kSiteDirector});
    // When there is no director row, the plain cover is read instead, so a POS without a site
    // director still gets its row, only without COGNOME, NOME and COD_Q.
    return rows.isEmpty() ? db.select(kCover, {idpos}) : rows;
}

std::optional<DbRow> PosHeading::required(Database& db, qint64 idpos) {
    return db.selectOne(kRequired, {idpos});
}

std::optional<DbRow> PosHeading::ofWork(Database& db, const QString& workCode) {
    return db.selectOne(kOfWork, {workCode});
}

}  // namespace store
