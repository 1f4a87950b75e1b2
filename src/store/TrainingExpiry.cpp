/*
 * Works out when each worker's training runs out. It reads the course types and the FORMAZIONE
 * rows, then hands both to standings(), which does no database work. standings() matches each
 * course to a type through matchKey(), keeps the latest date per worker and type, and adds the
 * type's validity years to get the due date. deadlineState() then judges that due date against
 * today.
 */
#include "store/TrainingExpiry.h"

#include <QHash>
#include <algorithm>

#include "store/Database.h"

namespace store {

namespace {

const char* const kCourseTypes =
    "SELECT ID, NOME, ORE_INIZIALI, ORE_AGGIORNAMENTO, VALIDITA_ANNI, FONTE FROM CORSI_TIPI ORDER BY NOME, ID";
const char* const kCoursesOfWorker = "SELECT codice_pers, Argomento, data_corso FROM FORMAZIONE WHERE codice_pers = ?";
const char* const kEveryCourse = "SELECT codice_pers, Argomento, data_corso FROM FORMAZIONE";

// Turns FORMAZIONE rows into CourseAttended values, keeping their query order.
QList<CourseAttended> coursesOf(const QList<DbRow>& rows) {
    QList<CourseAttended> courses;
    courses.reserve(rows.size());
    for (const DbRow& row : rows) {
        courses.append({row.integer(QStringLiteral("codice_pers")), row.text(QStringLiteral("Argomento")),
                        row.date(QStringLiteral("data_corso"))});
    }
    return courses;
}

}  // namespace

QList<CourseType> TrainingExpiry::courseTypes(Database& db) {
    QList<CourseType> types;
    for (const DbRow& row : db.select(kCourseTypes)) {
        types.append({row.integer(QStringLiteral("ID")), row.text(QStringLiteral("NOME")),
                      row.text(QStringLiteral("ORE_INIZIALI")), row.text(QStringLiteral("ORE_AGGIORNAMENTO")),
                      static_cast<int>(row.integer(QStringLiteral("VALIDITA_ANNI"))),
                      row.text(QStringLiteral("FONTE"))});
    }
    return types;
}

// Trims outer blanks and folds case, so " Primo Soccorso" and "primo soccorso" give the same key.
QString TrainingExpiry::matchKey(const QString& text) {
    return text.trimmed().toCaseFolded();
}

// Zero or negative years, or a missing date, give an invalid date (no expiry). Example: 2023-03-15
// with 5 years gives 2028-03-15.
QDate TrainingExpiry::dueDate(const QDate& courseDate, int validityYears) {
    if (validityYears <= 0 || !courseDate.isValid()) {
        return {};
    }
    return courseDate.addYears(validityYears);
}

QList<CourseStanding> TrainingExpiry::standings(const QList<CourseType>& types, const QList<CourseAttended>& courses,
                                                const QDate& today, int warningDays) {
    QHash<QString, qsizetype> typeOfKey;  // the first type of a name wins
    // Walks the types backwards so each insert of a repeated key overwrites the later one. The
    // type earliest in the list (by NOME, then ID) keeps the key.
    for (qsizetype i = types.size() - 1; i >= 0; --i) {
        typeOfKey.insert(matchKey(types.at(i).name), i);
    }

    // The latest date of each (worker, type).
    QHash<QPair<qint64, qsizetype>, QDate> latest;
    for (const CourseAttended& course : courses) {
        const auto type = typeOfKey.constFind(matchKey(course.subject));
        if (type == typeOfKey.cend() || !course.date.isValid()) {
            continue;
        }
        // operator[] inserts an invalid QDate for a new pair, so the first course always sets the
        // date.
        QDate& last = latest[{course.worker, type.value()}];
        if (!last.isValid() || course.date > last) {
            last = course.date;
        }
    }

    QList<CourseStanding> result;
    result.reserve(latest.size());
    for (auto it = latest.cbegin(); it != latest.cend(); ++it) {
        const CourseType& type = types.at(it.key().second);
        const QDate due = dueDate(it.value(), type.validityYears);
        result.append({it.key().first, type.name, it.value(), due, deadlineState(due, today, warningDays)});
    }
    // QHash iteration order is unspecified, so the result is sorted by worker and then by type
    // name, ignoring case.
    std::sort(result.begin(), result.end(), [](const CourseStanding& a, const CourseStanding& b) {
        if (a.worker != b.worker) {
            return a.worker < b.worker;
        }
        return a.courseType.compare(b.courseType, Qt::CaseInsensitive) < 0;
    });
    return result;
}

QList<CourseStanding> TrainingExpiry::forWorker(Database& db, qint64 worker, const QDate& today, int warningDays) {
    return standings(courseTypes(db), coursesOf(db.select(kCoursesOfWorker, {worker})), today, warningDays);
}

QList<CourseStanding> TrainingExpiry::forEveryWorker(Database& db, const QDate& today, int warningDays) {
    return standings(courseTypes(db), coursesOf(db.select(kEveryCourse)), today, warningDays);
}

}  // namespace store
