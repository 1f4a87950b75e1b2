/*
 * Manages the DPI handed to workers in PROTEZIONE. add() checks its input before opening a
 * transaction. Inside it, the duplicate check and the insert happen together, so another program
 * cannot add the same device in between.
 */
#include "store/WorkerDpi.h"

#include "store/Database.h"
#include "store/Transaction.h"
#include "util/BlankRule.h"

namespace store {

namespace {

const char* const kCatalogue = "SELECT DISTINCT DPI, PROTEZIONE, USO FROM PROTEZIONE ORDER BY DPI, PROTEZIONE, USO";
const char* const kSame =
    "SELECT count(*) FROM PROTEZIONE WHERE codice_pers = ? AND DPI = ? AND PROTEZIONE = ? AND USO = ?";
const char* const kAdd = "INSERT INTO PROTEZIONE (codice_pers, DPI, PROTEZIONE, USO, data_dpi) VALUES (?, ?, ?, ?, ?)";
const char* const kOfWorker = "SELECT * FROM PROTEZIONE WHERE codice_pers = ? ORDER BY DPI, PROTEZIONE, USO";
const char* const kRemove = "DELETE FROM PROTEZIONE WHERE ID = ?";
const char* const kSetDate = "UPDATE PROTEZIONE SET data_dpi = ? WHERE ID = ?";

// An invalid date becomes a null variant, so no date is written.
QVariant isoDate(const QDate& date) {
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
}

}  // namespace

QList<DbRow> WorkerDpi::catalogue(Database& db) {
    return db.select(kCatalogue);
}

// The match is case-sensitive, so "Attenuazione XX dB" gives 13, while "xx" is not found.
int WorkerDpi::placeholderAt(const QString& protection) {
    return static_cast<int>(protection.indexOf(QStringLiteral("XX"), 0, Qt::CaseSensitive));
}

WorkerDpi::Refusal WorkerDpi::add(Database& db, qint64 worker, const Device& device, const QDate& date) {
    // A placeholder is refused before any blank check.
    if (placeholderAt(device.protection) >= 0) {
        return Refusal::Placeholder;
    }
    if (util::BlankRule::isBlank(device.dpi) || util::BlankRule::isBlank(device.protection) ||
        util::BlankRule::isBlank(device.use)) {
        return Refusal::Empty;
    }
    // Returning before commit() lets the Transaction roll back when it leaves scope.
    Transaction transaction(db);
    // A device counts as already handed over whatever its date, so a second hand-over on another
    // day is refused.
    if (db.scalar(kSame, {worker, device.dpi, device.protection, device.use}).toLongLong() > 0) {
        return Refusal::Duplicate;
    }
    db.execute(kAdd, {worker, device.dpi, device.protection, device.use, isoDate(date)});
    transaction.commit();
    return Refusal::None;
}

// An invalid date clears the row's hand-over date.
void WorkerDpi::setDate(Database& db, qint64 id, const QDate& date) {
    db.execute(kSetDate, {isoDate(date), id});
}

QList<DbRow> WorkerDpi::of(Database& db, qint64 worker) {
    return db.select(kOfWorker, {worker});
}

void WorkerDpi::remove(Database& db, qint64 id) {
    db.execute(kRemove, {id});
}

}  // namespace store
