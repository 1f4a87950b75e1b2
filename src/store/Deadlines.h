#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "store/DeadlineState.h"

namespace store {

class Database;

// One dated obligation of a worker, or the periodic check of a piece of equipment (no worker:
// code 0, empty names).
struct Deadline {
    enum class Kind { Training, Dpi, Health, Equipment };
    Kind kind = Kind::Training;
    qint64 workerCode = 0;  // ANAPERSONALE.CODICE_PERS
    QString staffNumber;    // MATRICOLA
    QString workerName;     // surname and name
    QString item;           // the course type, the DPI and what is due, "Visita medica", the equipment and its check
    QDate dueDate;          // invalid when the date it is counted from is missing
    DeadlineState state = DeadlineState::Valid;
    qint64 itemKey = 0;  // the equipment's id_a; the row's ID for a course or a DPI
    bool dateMissing() const { return !dueDate.isValid(); }
};

// The deadlines of the active workers, for an overview: the courses by type (TrainingExpiry),
// the DPI handed over (DpiExpiry), the next visit of the health surveillance (HealthSurveillance);
// and the periodic checks of the equipment (EquipmentChecks).
// "Today" is always the caller's, so the same data give the same answer on any day.
class Deadlines {
public:
    // "Formazione", "DPI", "Sorveglianza sanitaria", "Verifiche attrezzature".
    static QString kindText(Deadline::Kind kind);

    // A worker is active while his employment has not ended: no end date (Null, blank or the
    // "01/01/2100" that stands for none), or one later than today. The end date is read as a
    // stored date or as written in the window (dd/MM/yyyy).
    static bool isActive(const QString& endDate, const QDate& today);

    // Every deadline of the active workers and of the equipment due by today + windowDays, the
    // expired ones included; by due date, then worker name, then item. Obligations without expiry
    // are left out.
    static QList<Deadline> due(Database& db, const QDate& today, int windowDays = kDefaultWarningDays);

    // Every dated obligation of the active workers and of the equipment, valid ones included, and
    // those whose date is missing (a course of a type or a DPI without its date, a check kind
    // without the last check): these come first, then the others by due date, worker and item.
    static QList<Deadline> all(Database& db, const QDate& today, int warningDays = kDefaultWarningDays);

    // The rows all() gives for these workers alone, in the same order, read with queries keyed by
    // the workers: the cost follows the workers asked for, not the registry.
    static QList<Deadline> forWorkers(Database& db, const QList<qint64>& workers, const QDate& today,
                                      int warningDays = kDefaultWarningDays);
    // The rows all() gives for one piece of equipment (ATTREZZATURE.id_a): its periodic check.
    static QList<Deadline> forItem(Database& db, qint64 equipment, const QDate& today,
                                   int warningDays = kDefaultWarningDays);
};

}  // namespace store
