#include "store/WorkerCourses.h"

#include <QMap>

#include "store/Database.h"
#include "store/Transaction.h"

namespace store {

namespace {

// The course types with a validity first in the union, so that a subject typed as a type's name
// shows with the type's spelling; the list is sorted and without repeats (case and outer blanks aside).
const char* const kSubjects =
    "SELECT NOME AS Argomento FROM CORSI_TIPI UNION ALL "
    "SELECT DISTINCT Argomento FROM FORMAZIONE WHERE Argomento IS NOT NULL";
const char* const kKinds =
    "SELECT DISTINCT Contenuti FROM FORMAZIONE WHERE Argomento = ? AND Contenuti IS NOT NULL ORDER BY Contenuti";
const char* const kQualification =
    "SELECT Abilitazione FROM FORMAZIONE WHERE Argomento = ? AND Contenuti = ? ORDER BY Argomento, Contenuti, ID "
    "LIMIT 1";
// Null and empty texts are the same course; texts compare as the columns do, case aside.
const char* const kSame =
    "SELECT count(*) FROM FORMAZIONE WHERE codice_pers = ? AND coalesce(Argomento, '') = ? COLLATE NOCASE "
    "AND coalesce(Contenuti, '') = ? COLLATE NOCASE AND coalesce(Abilitazione, '') = ? COLLATE NOCASE "
    "AND data_corso = ?";
const char* const kOfWorker = "SELECT * FROM FORMAZIONE WHERE codice_pers = ? ORDER BY data_corso, ID";
const char* const kRemove = "DELETE FROM FORMAZIONE WHERE ID = ?";
const char* const kAdd =
    "INSERT INTO FORMAZIONE (codice_pers, Argomento, Contenuti, Abilitazione, data_corso) VALUES (?, ?, ?, ?, ?)";

QStringList texts(const QList<DbRow>& rows, const QString& column) {
    QStringList texts;
    for (const DbRow& row : rows) {
        texts.append(row.text(column));
    }
    return texts;
}

}  // namespace

QStringList WorkerCourses::subjects(Database& db) {
    QMap<QString, QString> byKey;  // sorted as the user reads them, case aside
    for (const QString& subject : texts(db.select(kSubjects), QStringLiteral("Argomento"))) {
        const QString key = subject.trimmed().toLower();
        if (!key.isEmpty() && !byKey.contains(key)) {
            byKey.insert(key, subject.trimmed());
        }
    }
    return byKey.values();
}

QStringList WorkerCourses::kinds(Database& db, const QString& subject) {
    return texts(db.select(kKinds, {subject}), QStringLiteral("Contenuti"));
}

std::optional<QString> WorkerCourses::qualification(Database& db, const QString& subject, const QString& kind) {
    const auto row = db.selectOne(kQualification, {subject, kind});
    if (!row) {
        return std::nullopt;
    }
    return row->text(QStringLiteral("Abilitazione"));
}

WorkerCourses::Refusal WorkerCourses::add(Database& db, qint64 worker, const Course& course) {
    if (!course.date.isValid()) {
        return Refusal::NoDate;
    }
    const QString date = course.date.toString(Qt::ISODate);
    Transaction transaction(db);
    if (db.scalar(kSame, {worker, course.subject, course.kind, course.qualification, date}).toLongLong() > 0) {
        return Refusal::Duplicate;
    }
    db.execute(kAdd, {worker, course.subject, course.kind, course.qualification, date});
    transaction.commit();
    return Refusal::None;
}

QList<DbRow> WorkerCourses::of(Database& db, qint64 worker) {
    return db.select(kOfWorker, {worker});
}

void WorkerCourses::remove(Database& db, qint64 id) {
    db.execute(kRemove, {id});
}

}  // namespace store
