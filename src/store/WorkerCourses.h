#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "store/DbRow.h"

namespace store {

class Database;

// The courses workers attended (`FORMAZIONE`). The subjects offered are the course types with
// their validity (`CORSI_TIPI`) and the subjects of every worker's rows; the kinds are those of a
// subject's rows. Subject, kind and
// qualification may be empty; the date is required. Failures throw DatabaseError.
class WorkerCourses {
public:
    struct Course {
        QString subject;        // `Argomento`
        QString kind;           // `Contenuti`
        QString qualification;  // `Abilitazione`
        QDate date;             // `data_corso`
    };
    enum class Refusal { None, NoDate, Duplicate };

    static QStringList subjects(Database& db);
    static QStringList kinds(Database& db, const QString& subject);
    // The qualification of the first row with that subject and kind; none when there is no row.
    static std::optional<QString> qualification(Database& db, const QString& subject, const QString& kind);
    // Records the course for the worker unless it has no date or the worker has the same course on
    // the same date (the same course on another date is a refresh, and is recorded).
    static Refusal add(Database& db, qint64 worker, const Course& course);

    // Every column of the worker's courses, by date.
    static QList<DbRow> of(Database& db, qint64 worker);
    static void remove(Database& db, qint64 id);
};

}  // namespace store
