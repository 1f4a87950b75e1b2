/*
 * Turns the DPI handed to workers into dated deadlines. dpiTypes() reads DPI_TIPI, and handedOf()
 * turns PROTEZIONE rows into DpiHanded. deadlines() matches each handed DPI to a type by
 * TrainingExpiry::matchKey and adds one deadline for each positive interval, counted from the
 * hand-over date. forWorker() and forEveryWorker() differ only in the PROTEZIONE query they read.
 */
#include "store/DpiExpiry.h"

#include <QHash>

#include "store/Database.h"
#include "store/TrainingExpiry.h"

namespace store {

namespace {

const char* const kDpiTypes = "SELECT ID, DPI, MESI_SOSTITUZIONE, MESI_VERIFICA, FONTE FROM DPI_TIPI ORDER BY DPI, ID";
const char* const kDpiOfWorker =
    "SELECT ID, codice_pers, DPI, data_dpi FROM PROTEZIONE WHERE codice_pers = ? ORDER BY ID";
const char* const kEveryDpi = "SELECT ID, codice_pers, DPI, data_dpi FROM PROTEZIONE ORDER BY ID";

// Keeps the order of the rows, which deadlines() keeps in turn.
QList<DpiHanded> handedOf(const QList<DbRow>& rows) {
    QList<DpiHanded> handed;
    handed.reserve(rows.size());
    for (const DbRow& row : rows) {
        handed.append({row.integer(QStringLiteral("ID")), row.integer(QStringLiteral("codice_pers")),
                       row.text(QStringLiteral("DPI")), row.date(QStringLiteral("data_dpi"))});
    }
    return handed;
}

}  // namespace

QList<DpiType> DpiExpiry::dpiTypes(Database& db) {
    QList<DpiType> types;
    for (const DbRow& row : db.select(kDpiTypes)) {
        types.append({row.integer(QStringLiteral("ID")), row.text(QStringLiteral("DPI")),
                      static_cast<int>(row.integer(QStringLiteral("MESI_SOSTITUZIONE"))),
                      static_cast<int>(row.integer(QStringLiteral("MESI_VERIFICA"))),
                      row.text(QStringLiteral("FONTE"))});
    }
    return types;
}

QString DpiExpiry::kindText(DpiDeadline::Kind kind) {
    return kind == DpiDeadline::Kind::Replacement ? QStringLiteral("sostituzione")
                                                  : QStringLiteral("verifica periodica");
}

QList<DpiDeadline> DpiExpiry::deadlines(const QList<DpiType>& types, const QList<DpiHanded>& handed, const QDate& today,
                                        int warningDays) {
    QHash<QString, qsizetype> typeOfKey;  // the first type of a name wins
    // Walking the types backwards lets an earlier type replace a later one with the same key: with
    // types at 0 and 1 sharing a key, 1 is inserted first and 0 then overwrites it. Because
    // DPI_TIPI is read by DPI then ID, the lowest ID wins among identical names.
    for (qsizetype i = types.size() - 1; i >= 0; --i) {
        typeOfKey.insert(TrainingExpiry::matchKey(types.at(i).dpi), i);
    }
    QList<DpiDeadline> result;
    for (const DpiHanded& row : handed) {
        const auto type = typeOfKey.constFind(TrainingExpiry::matchKey(row.dpi));
        // A name of no type, or a row without a hand-over date, gives no deadline at all, not one
        // with a missing date.
        if (type == typeOfKey.cend() || !row.handedOver.isValid()) {
            continue;
        }
        const DpiType& t = types.at(type.value());
        const auto add = [&](DpiDeadline::Kind kind, int months) {
            // A zero interval, which is how a Null column reads, sets no deadline of that kind.
            // QDate::addMonths clamps the day: a DPI handed over on the 31st with 1 month falls on
            // the last day of a shorter next month.
            if (months > 0) {
                const QDate due = row.handedOver.addMonths(months);
                result.append({row.rowId, row.worker, row.dpi, kind, due, deadlineState(due, today, warningDays)});
            }
        };
        // Replacement is added first, then inspection, so a row with both intervals gives two
        // adjacent entries.
        add(DpiDeadline::Kind::Replacement, t.replacementMonths);
        add(DpiDeadline::Kind::Inspection, t.inspectionMonths);
    }
    return result;
}

QList<DpiDeadline> DpiExpiry::forWorker(Database& db, qint64 worker, const QDate& today, int warningDays) {
    // All of DPI_TIPI is read even for one worker, since any type may match his rows.
    return deadlines(dpiTypes(db), handedOf(db.select(kDpiOfWorker, {worker})), today, warningDays);
}

QList<DpiDeadline> DpiExpiry::forEveryWorker(Database& db, const QDate& today, int warningDays) {
    return deadlines(dpiTypes(db), handedOf(db.select(kEveryDpi)), today, warningDays);
}

}  // namespace store
