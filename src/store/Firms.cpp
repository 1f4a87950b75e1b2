/*
 * Holds the ANAAZIENDE statements and a few helpers around them. The generic listing, lookup,
 * insert, update and delete go through the RegistryRecords::Table that table() hands out, while
 * count, codeTaken, setLogo and list query directly. Deleting a firm only sets eliminato, so the
 * name list and the firm list leave flagged firms out, while the lookup by name and the count
 * still include them.
 */
#include "store/Firms.h"

#include "store/Database.h"

namespace store {

namespace {

const char* const kNames =
    "SELECT eliminato, RAG_SOCIALE, COD_AZIENDA FROM ANAAZIENDE WHERE eliminato = 0 "
    "ORDER BY ANAAZIENDE.RAG_SOCIALE";
// Looked up in the table, deleted firms included.
const char* const kNamed =
    "SELECT * FROM ANAAZIENDE WHERE RAG_SOCIALE = ? ORDER BY ANAAZIENDE.RAG_SOCIALE, COD_AZIENDA";
const char* const kCount = "SELECT count(*) FROM ANAAZIENDE";
// Takes 34 values in the column order shown. eliminato is fixed to 0, so every new firm starts out
// active.
const char* const kInsert =
    "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, COD_TIPOLOGIA, COD_FISCALE, PART_IVA, Anno, Settore, Titolare, "
    "rapp_leg, info, Istat, RSPP, Rls, Medico, certiq, certia, certisgsl, certisoa, "
    "COD_PROVINCIA, COD_COMUNE, VIA, CAP, COD_PROVINCIA2, COD_COMUNE2, VIA2, CAP2, "
    "N_TEL_1, N_TEL_2, N_FAX_1, N_FAX_2, EMAIL_1, EMAIL_2, SITO_WEB, CCIAA, eliminato) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)";
// COALESCE keeps the stored RAG_SOCIALE when the first value is Null, so an update can leave the
// name unchanged. The key comes last, for the WHERE clause.
const char* const kUpdate =
    "UPDATE ANAAZIENDE SET RAG_SOCIALE = COALESCE(?, RAG_SOCIALE), COD_LAVORI = ?, COD_TIPOLOGIA = ?, "
    "COD_FISCALE = ?, PART_IVA = ?, Anno = ?, Settore = ?, Titolare = ?, rapp_leg = ?, info = ?, Istat = ?, "
    "RSPP = ?, Rls = ?, Medico = ?, certiq = ?, certia = ?, certisgsl = ?, certisoa = ?, "
    "COD_PROVINCIA = ?, COD_COMUNE = ?, VIA = ?, CAP = ?, COD_PROVINCIA2 = ?, COD_COMUNE2 = ?, VIA2 = ?, CAP2 = ?, "
    "N_TEL_1 = ?, N_TEL_2 = ?, N_FAX_1 = ?, N_FAX_2 = ?, EMAIL_1 = ?, EMAIL_2 = ?, SITO_WEB = ?, CCIAA = ? "
    "WHERE COD_AZIENDA = ?";
// The flag is a parameter, so the same statement can either mark a firm deleted or clear the mark.
const char* const kMarkDeleted = "UPDATE ANAAZIENDE SET eliminato = ? WHERE COD_AZIENDA = ?";
// Leaving out the firm's own key means a firm saved again with its unchanged code is not counted
// as a clash.
const char* const kSameCode =
    "SELECT cod_azienda, COD_LAVORI, RAG_SOCIALE FROM ANAAZIENDE WHERE cod_lavori = ? AND cod_Azienda <> ? "
    "ORDER BY ANAAZIENDE.COD_LAVORI";
const char* const kWriteLogo = "UPDATE ANAAZIENDE SET immaginedir = ?, Immagine = ? WHERE COD_AZIENDA = ?";

const char* const kList =
    "SELECT COD_AZIENDA, RAG_SOCIALE, COD_LAVORI, N_TEL_1, N_FAX_1, EMAIL_1, SITO_WEB, COD_COMUNE, PART_IVA "
    "FROM ANAAZIENDE WHERE eliminato = 0 ORDER BY ANAAZIENDE.RAG_SOCIALE, COD_AZIENDA";

}  // namespace

const RegistryRecords::Table& Firms::table() {
    // Built once, on the first call. The statements are passed in the order the Table expects,
    // with nullptr in the last place.
    static const RegistryRecords::Table table{kNames, kNamed, kInsert, kUpdate, kMarkDeleted, nullptr};
    return table;
}

qint64 Firms::count(Database& db) {
    return db.scalar(kCount).toLongLong();
}

// Only whether any row comes back matters, not how many.
bool Firms::codeTaken(Database& db, const QString& code, qint64 key) {
    return db.selectOne(kSameCode, {code, key}).has_value();
}

void Firms::setLogo(Database& db, qint64 key, const QString& folder, const QString& file) {
    db.execute(kWriteLogo, {folder, file, key});
}

QList<DbRow> Firms::list(Database& db) {
    return db.select(kList);
}

}  // namespace store
