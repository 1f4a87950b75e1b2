/*
 * Gives a POS a link to the current version of each library card it does not have yet. seed first
 * collects the keys of the cards the POS already links. It then walks the current versions and
 * inserts a link for each key not yet present, with kAll when the card's number is in
 * allPhasesNumbers and kNone otherwise. All of this happens inside one transaction.
 */
#include "store/RiskCardDefaults.h"

#include <QSet>
#include <QString>

#include "store/Database.h"
#include "store/RiskCardLibrary.h"
#include "store/Transaction.h"

namespace store {

namespace {

// One row per card number and title, with the ID of its current version.
const char* const kCurrentCards =
    "SELECT SCHEDE.NUM_S, max(SCHEDE.ID) AS UltimoDiID, SCHEDE.Scheda FROM SCHEDE "
    "GROUP BY SCHEDE.NUM_S, SCHEDE.Scheda ORDER BY SCHEDE.NUM_S, max(SCHEDE.ID)";
const char* const kLinkedCards =
    "SELECT S.NUM_S, S.Scheda FROM POS_SCHEDE_LAVORAZIONI L INNER JOIN SCHEDE S ON L.ID_SCHEDA = S.ID "
    "WHERE L.ID_POS = ?";
const char* const kAddLink = "INSERT INTO POS_SCHEDE_LAVORAZIONI (ID_SCHEDA, ID_POS, Lavorazioni) VALUES (?, ?, ?)";

// Cards match by number and lower-cased title, so a link to any version of a card counts as having
// it, since all versions share both.
QString cardKey(const DbRow& row) {
    return row.text(QStringLiteral("NUM_S")) + QLatin1Char('\n') + row.text(QStringLiteral("Scheda")).toLower();
}

}  // namespace

const QList<int>& RiskCardDefaults::allPhasesNumbers() {
    static const QList<int> numbers{1, 5, 7, 8, 14, 15, 16, 17, 23, 35, 37, 42, 47, 69, 78, 81};
    return numbers;
}

void RiskCardDefaults::seed(Database& db, qint64 idpos) {
    Transaction transaction(db);
    QSet<QString> linked;
    for (const DbRow& row : db.select(kLinkedCards, {idpos})) {
        linked.insert(cardKey(row));
    }
    for (const DbRow& card : db.select(kCurrentCards)) {
        if (linked.contains(cardKey(card))) {
            continue;
        }
        const bool all = allPhasesNumbers().contains(static_cast<int>(card.integer(QStringLiteral("NUM_S"))));
        db.execute(kAddLink, {card.integer(QStringLiteral("UltimoDiID")), idpos,
                              all ? RiskCardLibrary::kAll : RiskCardLibrary::kNone});
    }
    transaction.commit();
}

}  // namespace store
