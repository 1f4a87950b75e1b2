/*
 * Keeps a POS's site activities as rows in POS_ATTIVITA_CANTIERE that point into the shared
 * ATTIVITA_CANTIERE catalogue. add() looks the type and text up in the catalogue and inserts them
 * when they are absent. It then links the activity unless the POS already has that link, all
 * inside one Transaction. remove() deletes only the link row.
 */
#include "store/PosSiteActivities.h"

#include "store/Database.h"
#include "store/Transaction.h"

namespace store {

namespace {

const char* const kCatalogue =
    "SELECT id, Tipo, Attivita FROM ATTIVITA_CANTIERE ORDER BY ATTIVITA_CANTIERE.Tipo, ATTIVITA_CANTIERE.Attivita";
const char* const kTypes = "SELECT DISTINCT Tipo FROM ATTIVITA_CANTIERE ORDER BY Tipo";
const char* const kOfPos =
    "SELECT POS_ATTIVITA_CANTIERE.ID, ATTIVITA_CANTIERE.Tipo, ATTIVITA_CANTIERE.Attivita FROM POS_ATTIVITA_CANTIERE "
    "INNER JOIN ATTIVITA_CANTIERE ON POS_ATTIVITA_CANTIERE.ID_ATTIVITA = ATTIVITA_CANTIERE.id "
    "WHERE POS_ATTIVITA_CANTIERE.ID_POS = ? ORDER BY ATTIVITA_CANTIERE.Tipo, ATTIVITA_CANTIERE.Attivita";
// The match on text and type is exact. Ordering by id puts the lowest id first when the catalogue
// holds the same pair twice.
const char* const kFind = "SELECT id FROM ATTIVITA_CANTIERE WHERE Attivita = ? AND Tipo = ? ORDER BY id";
const char* const kAddToCatalogue = "INSERT INTO ATTIVITA_CANTIERE (Attivita, Tipo) VALUES (?, ?)";
const char* const kAlreadyInPos = "SELECT count(*) FROM POS_ATTIVITA_CANTIERE WHERE ID_POS = ? AND ID_ATTIVITA = ?";
const char* const kAddToPos = "INSERT INTO POS_ATTIVITA_CANTIERE (ID_POS, ID_ATTIVITA) VALUES (?, ?)";
const char* const kRemove = "DELETE FROM POS_ATTIVITA_CANTIERE WHERE ID = ?";

}  // namespace

QList<DbRow> PosSiteActivities::catalogue(Database& db) {
    return db.select(kCatalogue);
}

QStringList PosSiteActivities::types(Database& db) {
    QStringList types;
    for (const DbRow& row : db.select(kTypes)) {
        types.append(row.text(QStringLiteral("Tipo")));
    }
    return types;
}

QList<DbRow> PosSiteActivities::ofPos(Database& db, qint64 idpos) {
    return db.select(kOfPos, {idpos});
}

PosSiteActivities::Result PosSiteActivities::add(Database& db, qint64 idpos, const QString& type, const QString& text) {
    Transaction transaction(db);
    qint64 activity = 0;
    if (const auto found = db.selectOne(kFind, {text, type})) {
        activity = found->integer(QStringLiteral("id"));
    } else {
        db.execute(kAddToCatalogue, {text, type});
        // The id of the catalogue row just inserted. It is read before any other statement runs on
        // this connection.
        activity = db.lastInsertId();
    }
    // The count is taken on both paths, including for an activity added to the catalogue just
    // above.
    const bool duplicate = db.scalar(kAlreadyInPos, {idpos, activity}).toInt() > 0;
    if (!duplicate) {
        db.execute(kAddToPos, {idpos, activity});
    }
    // Committed on both results, so a catalogue row added above is kept even when no link was
    // made.
    transaction.commit();
    return duplicate ? Result::Duplicate : Result::Added;
}

void PosSiteActivities::remove(Database& db, qint64 linkId) {
    // Deletes by the link's own ID. The ATTIVITA_CANTIERE row stays untouched.
    db.execute(kRemove, {linkId});
}

}  // namespace store
