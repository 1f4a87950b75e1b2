/*
 * Reads and writes the bank accounts linked to a firm in Associa_Banche, each function passing one
 * statement straight to Database. Insert and update take the nine account fields as a ready-made
 * list and only add the firm or the row ID around them, so the caller's order must match the
 * placeholders exactly.
 */
#include "store/FirmBankAccounts.h"

#include "store/Database.h"

namespace store {

namespace {

// Sorted by the bank's ID_BANCA, so a firm with several accounts at one bank gets them next to
// each other.
const char* const kAccounts =
    "SELECT ID, COD_AZIENDA, ID_BANCA, ABI, CAB, NUM_CONTO FROM Associa_Banche WHERE COD_AZIENDA = ? "
    "ORDER BY Associa_Banche.ID_BANCA";
const char* const kAccount =
    "SELECT ID_BANCA, ABI, CAB, BANCA, SPORTELLO, NUM_CONTO, COMUNE, PROVINCIA, CAP FROM Associa_Banche WHERE ID = ?";
const char* const kInsert =
    "INSERT INTO Associa_Banche (COD_AZIENDA, ID_BANCA, ABI, CAB, NUM_CONTO, COMUNE, PROVINCIA, CAP, BANCA, "
    "SPORTELLO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kUpdate =
    "UPDATE Associa_Banche SET ID_BANCA = ?, ABI = ?, CAB = ?, NUM_CONTO = ?, COMUNE = ?, PROVINCIA = ?, CAP = ?, "
    "BANCA = ?, SPORTELLO = ? WHERE ID = ?";
const char* const kDelete = "DELETE FROM Associa_Banche WHERE ID = ?";

}  // namespace

QList<DbRow> FirmBankAccounts::of(Database& db, qint64 firm) {
    return db.select(kAccounts, {firm});
}

std::optional<DbRow> FirmBankAccounts::read(Database& db, qint64 id) {
    return db.selectOne(kAccount, {id});
}

void FirmBankAccounts::insert(Database& db, qint64 firm, const QVariantList& fields) {
    // The firm is put first, giving ten values for the ten placeholders, so the nine fields must
    // follow in the column order of the INSERT.
    db.execute(kInsert, QVariantList{firm} + fields);
}

void FirmBankAccounts::update(Database& db, qint64 id, const QVariantList& fields) {
    QVariantList values = fields;
    // The id goes last to fill the WHERE ID = ? placeholder after the nine SET values.
    values.append(id);
    db.execute(kUpdate, values);
}

void FirmBankAccounts::remove(Database& db, qint64 id) {
    db.execute(kDelete, {id});
}

}  // namespace store
