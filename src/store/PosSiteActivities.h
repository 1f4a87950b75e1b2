#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/DbRow.h"

namespace store {

class Database;

// The site activities of a POS (POS_ATTIVITA_CANTIERE): links to the growing catalogue
// ATTIVITA_CANTIERE, grouped by type. Every function throws DatabaseError.
class PosSiteActivities {
public:
    enum class Result { Added, Duplicate };

    // The catalogue: id, Tipo, Attivita, by type and text.
    static QList<DbRow> catalogue(Database& db);
    // Each type of the catalogue once, in order.
    static QStringList types(Database& db);
    // The POS's site activities: ID (the link), Tipo, Attivita, by type and text.
    static QList<DbRow> ofPos(Database& db, qint64 idpos);

    // Finds the activity of that type in the catalogue or adds it there, then links it to the POS
    // unless it is linked: one transaction.
    static Result add(Database& db, qint64 idpos, const QString& type, const QString& text);
    // Takes one link (ID of ofPos) off the POS; the catalogue keeps the activity.
    static void remove(Database& db, qint64 linkId);
};

}  // namespace store
