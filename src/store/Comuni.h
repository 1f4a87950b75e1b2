#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "store/DbRow.h"

namespace store {

class Database;

// The Italian comuni of the lookup database (COMUNI) by province. Every function throws
// DatabaseError.
class Comuni {
public:
    // Each province once, in order.
    static QStringList provinces(Database& lookup);
    // The comuni of a province, in order.
    static QStringList ofProvince(Database& lookup, const QString& province);
    // The comune of that province: Provincia, Comune, CAP, prefisso.
    static std::optional<DbRow> find(Database& lookup, const QString& comune, const QString& province);
};

}  // namespace store
