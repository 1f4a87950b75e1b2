/*
 * Answers the bank-branch lookups with three fixed queries on the ABICAB table of the lookup
 * database. Each query runs through Database::select or selectOne with the codes bound as
 * parameters. The functions keep no state and may be called in any order.
 */
#include "store/BankBranches.h"

#include "store/Database.h"

namespace store {

namespace {

// There is no DISTINCT or GROUP BY, so each branch gives one row and a bank's ABI code repeats
// once per branch.
const char* const kAbiCodes = "SELECT ABI FROM ABICAB ORDER BY ABICAB.ABI";
const char* const kCabCodes = "SELECT ABI, CAB FROM ABICAB WHERE ABI = ? ORDER BY ABICAB.ABI";
const char* const kBranch =
    "SELECT BANCA, ABI, CAB, INDIRIZZO, CAP, COMUNE, PR, SPORTELLO FROM ABICAB WHERE ABI = ? AND CAB = ? "
    "ORDER BY ABICAB.ABI";

}  // namespace

QStringList BankBranches::abiCodes(Database& lookup) {
    QStringList codes;
    for (const DbRow& row : lookup.select(kAbiCodes)) {
        codes.append(row.text(QStringLiteral("ABI")));
    }
    return codes;
}

QStringList BankBranches::cabCodes(Database& lookup, const QString& abi) {
    QStringList codes;
    for (const DbRow& row : lookup.select(kCabCodes, {abi})) {
        codes.append(row.text(QStringLiteral("CAB")));
    }
    return codes;
}

// The codes bind in the order ABI, then CAB, matching the placeholders of kBranch.
std::optional<DbRow> BankBranches::find(Database& lookup, const QString& abi, const QString& cab) {
    return lookup.selectOne(kBranch, {abi, cab});
}

}  // namespace store
