/*
 * Reads and adds the activities of a POS by kind. add works inside one transaction: it finds or
 * creates the catalogue row and reads the numbers the POS already uses for that kind. It then
 * either reports Duplicate or LimitReached, or inserts the link under the number nextNumber picks:
 * digits for the firm's kind, letters otherwise.
 */
#include "store/PosActivities.h"

#include <QSet>

#include "store/Database.h"
#include "store/SpecialRisks.h"
#include "store/Transaction.h"

namespace store {

namespace {

const char* const kCatalogue =
    "SELECT ATTIVITA, COD_AT, id FROM attivita WHERE attivita.COD_AT = ? ORDER BY attivita.ATTIVITA";
const char* const kOfPos =
    "SELECT POS_ATTIVITA.ID, POS_ATTIVITA.NUM, ATTIVITA.ATTIVITA FROM POS_ATTIVITA "
    "INNER JOIN ATTIVITA ON POS_ATTIVITA.ID_ATTIVITA = ATTIVITA.ID "
    "WHERE POS_ATTIVITA.ID_POS = ? AND ATTIVITA.COD_AT = ? ORDER BY POS_ATTIVITA.NUM, POS_ATTIVITA.ID";
const char* const kRisks =
    "SELECT id, num, Descrizione, presente FROM POS_ATTIVITA_RISCHIO WHERE ID_POS = ? AND cod_at = ? ORDER BY id";
// The lowest ID comes first when the catalogue holds the same text twice.
const char* const kFind = "SELECT ID FROM ATTIVITA WHERE ATTIVITA = ? AND COD_AT = ? ORDER BY ID";
const char* const kAddToCatalogue = "INSERT INTO ATTIVITA (ATTIVITA, COD_AT) VALUES (?, ?)";
const char* const kAlreadyInPos = "SELECT count(*) FROM POS_ATTIVITA WHERE ID_POS = ? AND ID_ATTIVITA = ?";
const char* const kNumbersOfKind =
    "SELECT POS_ATTIVITA.NUM FROM POS_ATTIVITA INNER JOIN ATTIVITA ON POS_ATTIVITA.ID_ATTIVITA = ATTIVITA.ID "
    "WHERE POS_ATTIVITA.ID_POS = ? AND ATTIVITA.COD_AT = ?";
const char* const kAddToPos = "INSERT INTO POS_ATTIVITA (ID_POS, ID_ATTIVITA, NUM) VALUES (?, ?, ?)";

// The number or letter after the highest in use, so that a number once given is not given again
// after a deletion (the cards name activities by it). Past "z", the first letter free; empty when
// all 26 are taken.
QString nextNumber(int kind, const QList<DbRow>& taken) {
    QSet<QString> used;
    int highest = 0;
    for (const DbRow& row : taken) {
        const QString number = row.text(QStringLiteral("NUM")).trimmed().toLower();
        used.insert(number);
        if (kind == SpecialRisks::kFirm) {
            // toInt gives 0 for a text that is no number, so such a text never raises the highest;
            // with 1 and 3 in use, the result is 4.
            highest = qMax(highest, number.toInt());
        } else if (number.size() == 1 && number.at(0) >= u'a' && number.at(0) <= u'z') {
            highest = qMax(highest, number.at(0).unicode() - u'a' + 1);
        }
    }
    if (kind == SpecialRisks::kFirm) {
        return QString::number(highest + 1);
    }
    // Candidates start just after the highest and wrap round past z. With a, b and z in use the
    // highest is 26, so a and b are skipped and c is returned.
    for (int letter = highest; letter < highest + PosActivities::kSelfEmployedLimit; ++letter) {
        const QString candidate(QChar(u'a' + letter % PosActivities::kSelfEmployedLimit));
        if (!used.contains(candidate)) {
            return candidate;
        }
    }
    return QString();
}

}  // namespace

QList<DbRow> PosActivities::catalogue(Database& db, int kind) {
    return db.select(kCatalogue, {kind});
}

QList<DbRow> PosActivities::ofPos(Database& db, qint64 idpos, int kind) {
    return db.select(kOfPos, {idpos, kind});
}

QList<DbRow> PosActivities::risks(Database& db, qint64 idpos, int kind) {
    return db.select(kRisks, {idpos, kind});
}

PosActivities::Result PosActivities::add(Database& db, qint64 idpos, int kind, const QString& text) {
    Transaction transaction(db);
    qint64 activity = 0;
    if (const auto found = db.selectOne(kFind, {text, kind})) {
        activity = found->integer(QStringLiteral("ID"));
    } else {
        db.execute(kAddToCatalogue, {text, kind});
        activity = db.lastInsertId();
    }
    const QList<DbRow> taken = db.select(kNumbersOfKind, {idpos, kind});
    Result result = Result::Added;
    // The duplicate test comes first, so an activity already present reads Duplicate even when the
    // self-employed list is full.
    if (db.scalar(kAlreadyInPos, {idpos, activity}).toInt() > 0) {
        result = Result::Duplicate;
    } else if (kind == SpecialRisks::kSelfEmployed && taken.size() >= kSelfEmployedLimit) {
        result = Result::LimitReached;
    } else {
        const QString number = nextNumber(kind, taken);
        if (number.isEmpty()) {
            result = Result::LimitReached;
        } else {
            db.execute(kAddToPos, {idpos, activity, number});
        }
    }
    // The link row is written only on Added; a refusal commits nothing beyond the catalogue row.
    transaction.commit();
    return result;
}

}  // namespace store
