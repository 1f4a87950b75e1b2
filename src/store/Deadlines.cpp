#include "store/Deadlines.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "store/Database.h"
#include "store/DpiExpiry.h"
#include "store/EquipmentChecks.h"
#include "store/HealthSurveillance.h"
#include "store/TrainingExpiry.h"

namespace store {

namespace {

const char* const kWorkers = "SELECT CODICE_PERS, MATRICOLA, COGNOME, NOME, DATA_CESSAZIONE FROM ANAPERSONALE";
const char* const kUndatedCourses =
    "SELECT ID, codice_pers, Argomento FROM FORMAZIONE WHERE data_corso IS NULL OR TRIM(data_corso) = ''";
const char* const kUndatedDpi =
    "SELECT ID, codice_pers, DPI FROM PROTEZIONE WHERE data_dpi IS NULL OR TRIM(data_dpi) = ''";

struct Worker {
    QString staffNumber;
    QString name;
};

}  // namespace

QString Deadlines::kindText(Deadline::Kind kind) {
    switch (kind) {
        case Deadline::Kind::Training:
            return QStringLiteral("Formazione");
        case Deadline::Kind::Dpi:
            return QStringLiteral("DPI");
        case Deadline::Kind::Health:
            return QStringLiteral("Sorveglianza sanitaria");
        case Deadline::Kind::Equipment:
            break;
    }
    return QStringLiteral("Verifiche attrezzature");
}

bool Deadlines::isActive(const QString& endDate, const QDate& today) {
    const QString text = endDate.trimmed();
    if (text.isEmpty()) {
        return true;
    }
    QDate end = QDate::fromString(text.left(10), Qt::ISODate);
    if (!end.isValid()) {
        end = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    }
    return !end.isValid() || end > today;
}

QList<Deadline> Deadlines::due(Database& db, const QDate& today, int windowDays) {
    const QDate last = today.addDays(windowDays);
    QList<Deadline> result;
    for (const Deadline& deadline : all(db, today, windowDays)) {
        if (!deadline.dateMissing() && deadline.dueDate <= last) {
            result.append(deadline);
        }
    }
    return result;
}

QList<Deadline> Deadlines::all(Database& db, const QDate& today, int warningDays) {
    QHash<qint64, Worker> active;
    for (const DbRow& row : db.select(kWorkers)) {
        if (isActive(row.text(QStringLiteral("DATA_CESSAZIONE")), today)) {
            const QString name =
                (row.text(QStringLiteral("COGNOME")).trimmed() + u' ' + row.text(QStringLiteral("NOME")).trimmed())
                    .trimmed();
            active.insert(row.integer(QStringLiteral("CODICE_PERS")), {row.text(QStringLiteral("MATRICOLA")), name});
        }
    }

    QList<Deadline> result;
    const auto add = [&](Deadline::Kind kind, qint64 worker, const QString& item, const QDate& dueDate,
                         DeadlineState state, qint64 itemKey) {
        const auto found = active.constFind(worker);
        if (found != active.cend() && state != DeadlineState::NoExpiry) {
            result.append({kind, worker, found->staffNumber, found->name, item, dueDate, state, itemKey});
        }
    };

    for (const CourseStanding& course : TrainingExpiry::forEveryWorker(db, today, warningDays)) {
        add(Deadline::Kind::Training, course.worker, course.courseType, course.dueDate, course.state, 0);
    }
    // A course of a type with a validity, written without its date.
    QHash<QString, int> validity;
    for (const CourseType& type : TrainingExpiry::courseTypes(db)) {
        validity.insert(TrainingExpiry::matchKey(type.name), type.validityYears);
    }
    for (const DbRow& row : db.select(kUndatedCourses)) {
        const QString subject = row.text(QStringLiteral("Argomento"));
        if (validity.value(TrainingExpiry::matchKey(subject)) > 0) {
            add(Deadline::Kind::Training, row.integer(QStringLiteral("codice_pers")), subject.trimmed(), {},
                DeadlineState::Expired, row.integer(QStringLiteral("ID")));
        }
    }
    for (const DpiDeadline& dpi : DpiExpiry::forEveryWorker(db, today, warningDays)) {
        add(Deadline::Kind::Dpi, dpi.worker, dpi.dpi.trimmed() + QStringLiteral(" - ") + DpiExpiry::kindText(dpi.kind),
            dpi.dueDate, dpi.state, dpi.rowId);
    }
    QSet<QString> datedDpi;
    for (const DpiType& type : DpiExpiry::dpiTypes(db)) {
        if (type.replacementMonths > 0 || type.inspectionMonths > 0) {
            datedDpi.insert(TrainingExpiry::matchKey(type.dpi));
        }
    }
    for (const DbRow& row : db.select(kUndatedDpi)) {
        const QString dpi = row.text(QStringLiteral("DPI"));
        if (datedDpi.contains(TrainingExpiry::matchKey(dpi))) {
            add(Deadline::Kind::Dpi, row.integer(QStringLiteral("codice_pers")), dpi.trimmed(), {},
                DeadlineState::Expired, row.integer(QStringLiteral("ID")));
        }
    }
    for (const HealthVisit& visit : HealthSurveillance::latestOfEveryWorker(db)) {
        add(Deadline::Kind::Health, visit.worker, QStringLiteral("Visita medica"), visit.nextDue,
            HealthSurveillance::stateOf(visit, today, warningDays), visit.id);
    }
    for (const EquipmentCheck& check : EquipmentChecks::all(db, today, warningDays)) {
        if (check.kind.trimmed().isEmpty()) {
            continue;
        }
        // A check kind without the last check is missing its date: it counts as overdue.
        const DeadlineState state = check.dueDate.isValid() ? check.state : DeadlineState::Expired;
        if (state != DeadlineState::NoExpiry) {
            result.append({Deadline::Kind::Equipment, 0, QString(), QString(),
                           check.description + QStringLiteral(" - ") + check.kind, check.dueDate, state,
                           check.equipment});
        }
    }

    std::sort(result.begin(), result.end(), [](const Deadline& a, const Deadline& b) {
        if (a.dateMissing() != b.dateMissing()) {
            return a.dateMissing();
        }
        if (a.dueDate != b.dueDate) {
            return a.dueDate < b.dueDate;
        }
        if (const int byName = a.workerName.compare(b.workerName, Qt::CaseInsensitive); byName != 0) {
            return byName < 0;
        }
        return a.item.compare(b.item, Qt::CaseInsensitive) < 0;
    });
    return result;
}

}  // namespace store
