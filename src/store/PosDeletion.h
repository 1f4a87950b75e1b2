#pragma once

#include <QString>

#include "store/Database.h"

namespace store {

// Removes a work and its POS: every row of every table that hangs on the POS, the POS row and
// the work's row, in one transaction. A work without a POS row loses only its work row.
class PosDeletion {
public:
    // Returns the POS identifier that was removed, or 0 when the work had no POS row.
    static qint64 run(Database& db, const QString& workCode);
};

}  // namespace store
