#pragma once

#include <QList>

#include "store/DbRow.h"

namespace store {

class Database;

// What the printed POS and the checks before a print read about a POS's work: its activities
// (POS_ATTIVITA) of each side, the special risks of each side (POS_ATTIVITA_RISCHIO) and its site
// activities (POS_ATTIVITA_CANTIERE). A side is SpecialRisks::kFirm or kSelfEmployed. Every
// function throws DatabaseError.
class PosActivityRows {
public:
    // The activities of one side: ATTIVITA, COD_AT, NUM, ID_POS, ID, by number.
    static QList<DbRow> activities(Database& db, qint64 idpos, int side);
    // Every activity of both sides, the firm's first, as added: NUM, ATTIVITA.
    static QList<DbRow> allActivities(Database& db, qint64 idpos);
    static qint64 activityCount(Database& db, qint64 idpos);
    // Every column of the special risks of one side, in their order.
    static QList<DbRow> specialRisks(Database& db, qint64 idpos, int side);
    // The number (num) of each special risk marked present on either side, once, in their order.
    static QList<DbRow> presentRisks(Database& db, qint64 idpos);
    // ID, Tipo, Attivita, ID_POS, by type and text.
    static QList<DbRow> siteActivities(Database& db, qint64 idpos);
};

}  // namespace store
