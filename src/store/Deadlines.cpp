#include "store/Deadlines.h"

#include <QHash>
#include <algorithm>

#include "store/Database.h"
#include "store/DpiExpiry.h"
#include "store/EquipmentChecks.h"
#include "store/HealthSurveillance.h"
#include "store/TrainingExpiry.h"

namespace store {

namespace {

const char* const kWorkers = "SELECT CODICE_PERS, MATRICOLA, COGNOME, NOME, DATA_CESSAZIONE FROM ANAPERSONALE";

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
    QHash<qint64, Worker> active;
    for (const DbRow& row : db.select(kWorkers)) {
        if (isActive(row.text(QStringLiteral("DATA_CESSAZIONE")), today)) {
            const QString name =
                (row.text(QStringLiteral("COGNOME")).trimmed() + u' ' + row.text(QStringLiteral("NOME")).trimmed())
                    .trimmed();
            active.insert(row.integer(QStringLiteral("CODICE_PERS")), {row.text(QStringLiteral("MATRICOLA")), name});
        }
    }

    const QDate last = today.addDays(windowDays);
    QList<Deadline> result;
    const auto add = [&](Deadline::Kind kind, qint64 worker, const QString& item, const QDate& dueDate,
                         DeadlineState state) {
        const auto found = active.constFind(worker);
        if (found == active.cend() || !dueDate.isValid() || dueDate > last) {
            return;
        }
        result.append({kind, worker, found->staffNumber, found->name, item, dueDate, state});
    };

    for (const CourseStanding& course : TrainingExpiry::forEveryWorker(db, today, windowDays)) {
        add(Deadline::Kind::Training, course.worker, course.courseType, course.dueDate, course.state);
    }
    for (const DpiDeadline& dpi : DpiExpiry::forEveryWorker(db, today, windowDays)) {
        add(Deadline::Kind::Dpi, dpi.worker, dpi.dpi.trimmed() + QStringLiteral(" - ") + DpiExpiry::kindText(dpi.kind),
            dpi.dueDate, dpi.state);
    }
    for (const HealthVisit& visit : HealthSurveillance::latestOfEveryWorker(db)) {
        add(Deadline::Kind::Health, visit.worker, QStringLiteral("Visita medica"), visit.nextDue,
            HealthSurveillance::stateOf(visit, today, windowDays));
    }
    for (const EquipmentCheck& check : EquipmentChecks::all(db, today, windowDays)) {
        if (check.dueDate.isValid() && check.dueDate <= last) {
            result.append({Deadline::Kind::Equipment, 0, QString(), QString(),
                           check.description + QStringLiteral(" - ") + check.kind, check.dueDate, check.state});
        }
    }

    std::sort(result.begin(), result.end(), [](const Deadline& a, const Deadline& b) {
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
