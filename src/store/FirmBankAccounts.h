#pragma once

#include <QList>
#include <QVariantList>
#include <optional>

#include "store/DbRow.h"

namespace store {

class Database;

// The firm's bank accounts (Associa_Banche). The account's fields are written in the order
// ID_BANCA, ABI, CAB, NUM_CONTO, COMUNE, PROVINCIA, CAP, BANCA, SPORTELLO. Every function throws
// DatabaseError.
class FirmBankAccounts {
public:
    // The firm's accounts: ID, COD_AZIENDA, ID_BANCA, ABI, CAB, NUM_CONTO, by identifier.
    static QList<DbRow> of(Database& db, qint64 firm);
    // One account's fields.
    static std::optional<DbRow> read(Database& db, qint64 id);
    static void insert(Database& db, qint64 firm, const QVariantList& fields);
    static void update(Database& db, qint64 id, const QVariantList& fields);
    static void remove(Database& db, qint64 id);
};

}  // namespace store
