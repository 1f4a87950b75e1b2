#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "store/DbRow.h"
#include "store/DeadlineState.h"

namespace store {

class Database;

// One visit of the company doctor (a row of SORVEGLIANZA_SANITARIA): the judgement as the doctor
// writes it, never clinical data.
struct HealthVisit {
    qint64 id = 0;      // 0 for a visit not stored yet
    qint64 worker = 0;  // codice_pers
    QDate visitDate;
    QString visitType;  // one of visitTypes(), or the user's own words
    QString judgement;  // one of judgements()
    QString prescriptions;
    QDate nextDue;  // the next visit; when left invalid, a save sets the default
    QString doctor;
};

// The health surveillance of the workers (D.Lgs. 81/2008 art. 41).
class HealthSurveillance {
public:
    // The kinds of visit of art. 41 c. 2.
    static const QStringList& visitTypes();
    // The judgements of art. 41 c. 6: "idoneo", "idoneo con prescrizioni", "idoneo con limitazioni",
    // "non idoneo temporaneamente", "non idoneo".
    static const QStringList& judgements();

    // One year after the visit, the periodicity the law sets unless the doctor decides otherwise.
    static QDate defaultNextDue(const QDate& visitDate);
    // Why a visit cannot be stored (no visit date, no worker, a judgement not in the list), or
    // an empty text.
    static QString refusal(const HealthVisit& visit);

    // Adds the visits with id 0 and updates the others, in one transaction: all are stored or
    // none. A visit without a next due date gets the default. Gives the ids in the same order.
    // Throws DatabaseError with the refusal of the first visit that cannot be stored.
    static QList<qint64> save(Database& db, const QList<HealthVisit>& visits);
    static qint64 add(Database& db, const HealthVisit& visit);
    static bool remove(Database& db, qint64 id);

    // A worker's visits, the earliest first.
    static QList<HealthVisit> visitsOf(Database& db, qint64 worker);
    // The same as rows with every column, for the worker window's list.
    static QList<DbRow> rowsOf(Database& db, qint64 worker);
    // The latest visit of a list (latest date; of two on one day, the one stored last).
    static std::optional<HealthVisit> latestOf(const QList<HealthVisit>& visits);
    static std::optional<HealthVisit> latest(Database& db, qint64 worker);
    // The latest visit of every worker that had one.
    static QList<HealthVisit> latestOfEveryWorker(Database& db);

    // Where the next visit stands: by its due date.
    static DeadlineState stateOf(const HealthVisit& visit, const QDate& today, int warningDays = kDefaultWarningDays);
};

}  // namespace store
