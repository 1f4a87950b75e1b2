/*
 * Keeps the revision history of a POS in POS_REVISIONI. When the table has no rows for a POS, list
 * makes up a first issue from the POS's DataR, so current and record always have a last revision.
 * record checks a new revision against that last one with refusal inside a transaction. On the
 * first real revision it also stores the made-up first issue before the new one.
 */
#include "store/PosRevisions.h"

#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/Transaction.h"

namespace store {

namespace {

const char* const kRevisions =
    "SELECT NUMERO, DATA, DESCRIZIONE, AUTORE FROM POS_REVISIONI WHERE ID_POS = ? ORDER BY NUMERO";
const char* const kDraftedOn = "SELECT DataR FROM POS WHERE idpos = ?";
const char* const kInsert =
    "INSERT INTO POS_REVISIONI (ID_POS, NUMERO, DATA, DESCRIZIONE, AUTORE) VALUES (?, ?, ?, ?, ?)";

QVariant dateValue(const QDate& date) {
    return date.isValid() ? QVariant(date) : QVariant();
}

// Stored blanks and padding are removed by trimming, so " " reads as an empty text.
QString shown(const QString& stored) {
    return stored.trimmed();
}

// An empty description or author is stored as a single blank, and a null date as Null.
void insert(Database& db, qint64 idpos, const PosRevision& revision) {
    db.execute(kInsert, {idpos, revision.number, dateValue(revision.date),
                         revision.description.isEmpty() ? QStringLiteral(" ") : revision.description,
                         revision.author.isEmpty() ? QStringLiteral(" ") : revision.author});
}

PosRevision firstIssue(Database& db, qint64 idpos) {
    PosRevision first;
    first.description = PosRevisions::kFirstIssue;
    // DataR is read as text and parsed as an ISO date. Text in any other form gives an invalid
    // date, and refusal then skips its date-order check.
    first.date = QDate::fromString(db.scalar(kDraftedOn, {idpos}).toString(), Qt::ISODate);
    return first;
}

}  // namespace

const QString PosRevisions::kFirstIssue = QStringLiteral("Prima emissione");

QString PosRevisions::label(int number) {
    // The number is padded to two digits: 3 gives "Rev. 03", and 123 gives "Rev. 123" unchanged.
    return QStringLiteral("Rev. ") + QString::number(number).rightJustified(2, u'0');
}

QList<PosRevision> PosRevisions::list(Database& db, qint64 idpos) {
    QList<PosRevision> revisions;
    for (const DbRow& row : db.select(kRevisions, {idpos})) {
        revisions.append({static_cast<int>(row.integer(QStringLiteral("NUMERO"))), row.date(QStringLiteral("DATA")),
                          shown(row.text(QStringLiteral("DESCRIZIONE"))), shown(row.text(QStringLiteral("AUTORE")))});
    }
    if (revisions.isEmpty()) {
        revisions.append(firstIssue(db, idpos));
    }
    return revisions;
}

PosRevision PosRevisions::current(Database& db, qint64 idpos) {
    // constLast always has an element, because list never returns an empty list.
    return list(db, idpos).constLast();
}

QString PosRevisions::refusal(const PosRevision& current, const QDate& date, const QString& description) {
    if (description.trimmed().isEmpty()) {
        return QStringLiteral("Attenzione! Descrivere che cosa cambia con la revisione.");
    }
    if (!date.isValid()) {
        return QStringLiteral("Attenzione! Indicare la data della revisione.");
    }
    // Only a strictly earlier date is refused. A revision dated the same day as the current one
    // passes, and so does any date when the current date is invalid.
    if (current.date.isValid() && date < current.date) {
        return QStringLiteral("Attenzione! La data della revisione non può precedere quella della %1 (%2).")
            .arg(label(current.number), current.date.toString(QStringLiteral("dd/MM/yyyy")));
    }
    return {};
}

PosRevision PosRevisions::record(Database& db, qint64 idpos, const QDate& date, const QString& description,
                                 const QString& author) {
    Transaction transaction(db);
    const QList<PosRevision> revisions = list(db, idpos);
    const QString why = refusal(revisions.constLast(), date, description);
    if (!why.isEmpty()) {
        throw DatabaseError(why);
    }
    // This check re-queries the table, not the list, because the list's single entry may be the
    // made-up first issue. That issue is stored first, so the history keeps it.
    if (db.select(kRevisions, {idpos}).isEmpty()) {
        insert(db, idpos, revisions.constFirst());  // the first issue as it was printed until now
    }
    // The new number is the last one plus one. Description and author are trimmed, matching what
    // refusal checked.
    const PosRevision revision{revisions.constLast().number + 1, date, description.trimmed(), author.trimmed()};
    insert(db, idpos, revision);
    transaction.commit();
    return revision;
}

}  // namespace store
