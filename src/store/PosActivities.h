#pragma once

#include <QList>
#include <QString>

#include "store/DbRow.h"

namespace store {

class Database;

// The work activities of a POS (POS_ATTIVITA), the firm's and the self-employed's (the kinds of
// SpecialRisks), taken from the growing catalogue ATTIVITA. The firm's are numbered 1, 2, 3 ...,
// the self-employed's lettered a, b, c ... up to z; after a deletion the next one still follows the
// highest, since the cards name activities by number. Every function throws DatabaseError.
class PosActivities {
public:
    // The self-employed's activities of one POS: "a" to "z".
    static constexpr int kSelfEmployedLimit = 26;

    enum class Result { Added, Duplicate, LimitReached };

    // The catalogue's activities of a kind: ATTIVITA, COD_AT, id, by text.
    static QList<DbRow> catalogue(Database& db, int kind);
    // The POS's activities of a kind: ID, NUM, ATTIVITA, by number.
    static QList<DbRow> ofPos(Database& db, qint64 idpos, int kind);
    // The POS's special risks of a kind: id, num, Descrizione, presente, in their order.
    static QList<DbRow> risks(Database& db, qint64 idpos, int kind);

    // Finds the text in the catalogue of the kind or adds it there, then adds it to the POS with
    // the next number or letter, unless the POS already has it or (self-employed) holds 26. A new
    // catalogue entry is kept also when the POS refuses the activity, so it is never added twice.
    static Result add(Database& db, qint64 idpos, int kind, const QString& text);
};

}  // namespace store
