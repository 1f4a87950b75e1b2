#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "store/DeadlineState.h"

namespace store {

class Database;

// A row of DPI_TIPI: the replacement and inspection intervals of a kind of DPI.
struct DpiType {
    qint64 id = 0;
    QString dpi;                // DPI, matched against PROTEZIONE.DPI
    int replacementMonths = 0;  // 0 (Null in the table): none
    int inspectionMonths = 0;   // 0 (Null in the table): none
    QString source;
};

// A DPI handed to a worker: what the deadlines need of a PROTEZIONE row.
struct DpiHanded {
    qint64 rowId = 0;   // PROTEZIONE.ID
    qint64 worker = 0;  // codice_pers
    QString dpi;
    QDate handedOver;  // data_dpi; invalid when missing
};

// One dated obligation of a DPI handed to a worker.
struct DpiDeadline {
    enum class Kind { Replacement, Inspection };
    qint64 rowId = 0;
    qint64 worker = 0;
    QString dpi;  // as written in the worker's row
    Kind kind = Kind::Inspection;
    QDate dueDate;
    DeadlineState state = DeadlineState::Valid;
};

// The deadlines of the DPI handed to workers. A PROTEZIONE row is of a DPI type when its DPI
// equals the type's name ignoring letter case and outer blanks; each interval the type sets gives
// one deadline, counted from the hand-over date.
class DpiExpiry {
public:
    // DPI_TIPI by name.
    static QList<DpiType> dpiTypes(Database& db);

    // "sostituzione", "verifica periodica".
    static QString kindText(DpiDeadline::Kind kind);

    // The deadlines of the handed DPI, in the order of the rows, replacement before inspection.
    // Rows of no type or without a date have none.
    static QList<DpiDeadline> deadlines(const QList<DpiType>& types, const QList<DpiHanded>& handed, const QDate& today,
                                        int warningDays = kDefaultWarningDays);

    // The same from the PROTEZIONE rows of one worker, or of every worker.
    static QList<DpiDeadline> forWorker(Database& db, qint64 worker, const QDate& today,
                                        int warningDays = kDefaultWarningDays);
    static QList<DpiDeadline> forEveryWorker(Database& db, const QDate& today, int warningDays = kDefaultWarningDays);
};

}  // namespace store
