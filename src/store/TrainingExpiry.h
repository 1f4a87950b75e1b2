#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "store/DeadlineState.h"

namespace store {

class Database;

// A row of CORSI_TIPI: a kind of course and how long its attestato lasts.
struct CourseType {
    qint64 id = 0;
    QString name;  // NOME, matched against FORMAZIONE.Argomento
    QString initialHours;
    QString refreshHours;
    int validityYears = 0;  // 0 (Null in the table): no expiry
    QString source;         // the legal source
};

// A course a worker attended: what the expiry needs of a FORMAZIONE row.
struct CourseAttended {
    qint64 worker = 0;  // codice_pers
    QString subject;    // Argomento
    QDate date;         // data_corso; invalid when missing
};

// Where a worker stands with one course type: the latest course of that type renews it.
struct CourseStanding {
    qint64 worker = 0;
    QString courseType;
    QDate lastDate;
    QDate dueDate;  // invalid when the type has no expiry
    DeadlineState state = DeadlineState::NoExpiry;
};

// The expiry of the workers' courses. A course row is of a type when its subject equals the
// type's name ignoring letter case and outer blanks, so rows typed before the types existed
// count too; the refresh is due the type's years of validity after the latest course of the type.
class TrainingExpiry {
public:
    // CORSI_TIPI by name.
    static QList<CourseType> courseTypes(Database& db);

    // The form in which subjects and type names are compared.
    static QString matchKey(const QString& text);
    // The course date plus the years of validity; invalid without validity or date.
    static QDate dueDate(const QDate& courseDate, int validityYears);

    // For every worker and type he attended, the standing from his latest course of the type;
    // sorted by worker, then type name. Courses of no type or without a date are left out.
    static QList<CourseStanding> standings(const QList<CourseType>& types, const QList<CourseAttended>& courses,
                                           const QDate& today, int warningDays = kDefaultWarningDays);

    // The same from the FORMAZIONE rows of one worker, or of every worker.
    static QList<CourseStanding> forWorker(Database& db, qint64 worker, const QDate& today,
                                           int warningDays = kDefaultWarningDays);
    static QList<CourseStanding> forEveryWorker(Database& db, const QDate& today,
                                                int warningDays = kDefaultWarningDays);
};

}  // namespace store
