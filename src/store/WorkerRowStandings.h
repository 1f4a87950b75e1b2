#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include "store/DbRow.h"
#include "store/DeadlineState.h"
#include "store/DpiExpiry.h"
#include "store/TrainingExpiry.h"

namespace store {

// What the worker window's lists say about each row's deadline: a short text for the row's own
// column and the state that colours it. A row that nothing is due for is not coloured.
struct RowStanding {
    QString text;
    DeadlineState state = DeadlineState::NoExpiry;
    bool coloured = false;  // expired or expiring, and still the one that counts
};

// The standings of the rows of one worker's lists, by row id (`ID`).
class WorkerRowStandings {
public:
    // FORMAZIONE rows: "valido fino al dd/MM/yyyy" from the course type's validity, "senza
    // scadenza" for a type without one, "rinnovato il dd/MM/yyyy" when a later course of the same
    // type renewed it (only the latest counts), "data mancante" for a typed course without a date,
    // nothing for a course of no type.
    static QHash<qint64, RowStanding> courses(const QList<CourseType>& types, const QList<DbRow>& rows,
                                              const QDate& today, int warningDays = kDefaultWarningDays);
    // PROTEZIONE rows: the next replacement and inspection of the DPI type ("sostituzione entro il
    // dd/MM/yyyy", "verifica periodica entro il dd/MM/yyyy"), coloured by the more urgent.
    static QHash<qint64, RowStanding> dpi(const QList<DpiType>& types, const QList<DbRow>& rows, const QDate& today,
                                          int warningDays = kDefaultWarningDays);
    // SORVEGLIANZA_SANITARIA rows: the latest visit's next due date counts; earlier visits are
    // "superata".
    static QHash<qint64, RowStanding> visits(const QList<DbRow>& rows, const QDate& today,
                                             int warningDays = kDefaultWarningDays);
};

}  // namespace store
