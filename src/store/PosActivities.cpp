#include "store/PosActivities.h"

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
const char* const kFind = "SELECT ID FROM ATTIVITA WHERE ATTIVITA = ? AND COD_AT = ? ORDER BY ID";
const char* const kAddToCatalogue = "INSERT INTO ATTIVITA (ATTIVITA, COD_AT) VALUES (?, ?)";
const char* const kAlreadyInPos = "SELECT count(*) FROM POS_ATTIVITA WHERE ID_POS = ? AND ID_ATTIVITA = ?";
const char* const kCountOfKind =
    "SELECT count(*) FROM POS_ATTIVITA INNER JOIN ATTIVITA ON POS_ATTIVITA.ID_ATTIVITA = ATTIVITA.ID "
    "WHERE POS_ATTIVITA.ID_POS = ? AND ATTIVITA.COD_AT = ?";
const char* const kAddToPos = "INSERT INTO POS_ATTIVITA (ID_POS, ID_ATTIVITA, NUM) VALUES (?, ?, ?)";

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
    const int count = db.scalar(kCountOfKind, {idpos, kind}).toInt();
    Result result = Result::Added;
    if (db.scalar(kAlreadyInPos, {idpos, activity}).toInt() > 0) {
        result = Result::Duplicate;
    } else if (kind == SpecialRisks::kSelfEmployed && count >= kSelfEmployedLimit) {
        result = Result::LimitReached;
    } else {
        const QString number = kind == SpecialRisks::kFirm ? QString::number(count + 1)
                                                           : QString(QChar(QLatin1Char('a').unicode() + count));
        db.execute(kAddToPos, {idpos, activity, number});
    }
    transaction.commit();
    return result;
}

}  // namespace store
