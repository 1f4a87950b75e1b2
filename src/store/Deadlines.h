#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "store/DeadlineState.h"

namespace store {

class Database;

// One dated obligation of a worker.
struct Deadline {
    enum class Kind { Training, Dpi, Health };
    Kind kind = Kind::Training;
    qint64 workerCode = 0;  // ANAPERSONALE.CODICE_PERS
    QString staffNumber;    // MATRICOLA
    QString workerName;     // surname and name
    QString item;           // the course type, the DPI and what is due, "Visita medica"
    QDate dueDate;
    DeadlineState state = DeadlineState::Valid;
};

// The deadlines of the active workers, for an overview: the courses by type (TrainingExpiry),
// the DPI handed over (DpiExpiry), the next visit of the health surveillance (HealthSurveillance).
// "Today" is always the caller's, so the same data give the same answer on any day.
class Deadlines {
public:
    // "Formazione", "DPI", "Sorveglianza sanitaria".
    static QString kindText(Deadline::Kind kind);

    // A worker is active while his employment has not ended: no end date (Null, blank or the
    // "01/01/2100" that stands for none), or one later than today. The end date is read as a
    // stored date or as written in the window (dd/MM/yyyy).
    static bool isActive(const QString& endDate, const QDate& today);

    // Every deadline of the active workers due by today + windowDays, the expired ones included;
    // by due date, then worker name, then item. Obligations without expiry are left out.
    static QList<Deadline> due(Database& db, const QDate& today, int windowDays = kDefaultWarningDays);
};

}  // namespace store
