#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "store/DbRow.h"

namespace store {

class Database;

// The bank branches of the lookup database (ABICAB) by ABI and CAB code, as stored (without the
// zeros short codes have lost). Every function throws DatabaseError.
class BankBranches {
public:
    // The ABI code of every branch, in order (a bank's code once per branch).
    static QStringList abiCodes(Database& lookup);
    // The CAB codes of a bank's branches.
    static QStringList cabCodes(Database& lookup, const QString& abi);
    // The branch: BANCA, ABI, CAB, INDIRIZZO, CAP, COMUNE, PR, SPORTELLO.
    static std::optional<DbRow> find(Database& lookup, const QString& abi, const QString& cab);
};

}  // namespace store
