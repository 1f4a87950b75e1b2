/*
 * Reads the comuni of the lookup database's COMUNI table through three fixed queries. A local
 * helper turns the rows of the list queries into one column of text, and no state is kept between
 * calls.
 */
#include "store/Comuni.h"

#include "store/Database.h"

namespace store {

namespace {

// GROUP BY gives each province once, even though each comune has a row of its own.
const char* const kProvinces =
    "SELECT COMUNI.Provincia FROM COMUNI GROUP BY COMUNI.Provincia ORDER BY COMUNI.Provincia";
const char* const kComuniOfProvince =
    "SELECT COMUNI.Provincia, COMUNI.Comune FROM COMUNI WHERE Provincia = ? ORDER BY COMUNI.Comune";
// The parameters bind as comune, then province, in the order of find's arguments.
const char* const kComune = "SELECT Provincia, Comune, CAP, prefisso FROM COMUNI WHERE Comune = ? AND Provincia = ?";

// Reads the named column of each row, in row order; no rows give an empty list.
QStringList column(const QList<DbRow>& rows, const QString& name) {
    QStringList texts;
    for (const DbRow& row : rows) {
        texts.append(row.text(name));
    }
    return texts;
}

}  // namespace

QStringList Comuni::provinces(Database& lookup) {
    return column(lookup.select(kProvinces), QStringLiteral("Provincia"));
}

QStringList Comuni::ofProvince(Database& lookup, const QString& province) {
    return column(lookup.select(kComuniOfProvince, {province}), QStringLiteral("Comune"));
}

std::optional<DbRow> Comuni::find(Database& lookup, const QString& comune, const QString& province) {
    return lookup.selectOne(kComune, {comune, province});
}

}  // namespace store
