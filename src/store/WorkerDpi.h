#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "store/DbRow.h"

namespace store {

class Database;

// The DPI handed to workers (`PROTEZIONE`). There is no catalogue table: the devices offered are
// the distinct (device, protection, use) of every worker's rows, so a device typed once is offered
// to everybody afterwards. Failures throw DatabaseError.
class WorkerDpi {
public:
    struct Device {
        QString dpi;
        QString protection;
        QString use;
    };
    enum class Refusal { None, Placeholder, Empty, Duplicate };

    // The distinct devices of all workers, by device, protection and use.
    static QList<DbRow> catalogue(Database& db);
    // Where the protection still holds the "XX" that stands for the deciBel to write (capital
    // letters only); -1 when it does not.
    static int placeholderAt(const QString& protection);
    // Hands the device to the worker on that date, unless it is refused: a placeholder left in the
    // protection, an empty (or single-blank) text, or the same device already handed to the worker
    // on whatever date.
    static Refusal add(Database& db, qint64 worker, const Device& device, const QDate& date);
    // The hand-over date of one row.
    static void setDate(Database& db, qint64 id, const QDate& date);

    // Every column of the worker's DPI, by device, protection and use.
    static QList<DbRow> of(Database& db, qint64 worker);
    static void remove(Database& db, qint64 id);
};

}  // namespace store
