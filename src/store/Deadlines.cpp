/*
 * Builds the list of pending deadlines for training, DPI records, health visits and equipment
 * checks. Each public entry point creates a Gathered, which first loads the course validities and
 * the dated DPI types. It must then be fed the worker rows before any deadline, because add()
 * keeps only items whose worker is already in the active set. The sources are the expiry helpers
 * plus direct queries for records with a blank date, which count as expired when their type would
 * carry a date. sorted() gives one fixed order, whichever entry point gathered the rows.
 */
#include "store/Deadlines.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <tuple>

#include "store/Database.h"
#include "store/DpiExpiry.h"
#include "store/EquipmentChecks.h"
#include "store/HealthSurveillance.h"
#include "store/TrainingExpiry.h"

namespace store {

namespace {

// Every worker is read; Gathered::worker() drops those whose end date is past.
const char* const kWorkers = "SELECT CODICE_PERS, MATRICOLA, COGNOME, NOME, DATA_CESSAZIONE FROM ANAPERSONALE";
const char* const kWorker =
    "SELECT CODICE_PERS, MATRICOLA, COGNOME, NOME, DATA_CESSAZIONE FROM ANAPERSONALE WHERE CODICE_PERS = ?";
// A blank or all-space date counts as missing, just like NULL.
const char* const kUndatedCourses =
    "SELECT ID, codice_pers, Argomento FROM FORMAZIONE WHERE data_corso IS NULL OR TRIM(data_corso) = ''";
const char* const kUndatedCoursesOf =
    "SELECT ID, codice_pers, Argomento FROM FORMAZIONE WHERE codice_pers = ? "
    "AND (data_corso IS NULL OR TRIM(data_corso) = '')";
const char* const kUndatedDpi =
    "SELECT ID, codice_pers, DPI FROM PROTEZIONE WHERE data_dpi IS NULL OR TRIM(data_dpi) = ''";
const char* const kUndatedDpiOf =
    "SELECT ID, codice_pers, DPI FROM PROTEZIONE WHERE codice_pers = ? AND (data_dpi IS NULL OR TRIM(data_dpi) = '')";

struct Worker {
    QString staffNumber;
    QString name;
};

// Gathers the deadlines of the active workers and of the equipment, from the rows of every
// worker or of a few, and gives them in one order.
class Gathered {
public:
    // Both lookups are keyed through TrainingExpiry::matchKey, and the record texts compared with
    // them later go through the same function.
    Gathered(Database& db, const QDate& today, int warningDays) : today_(today), warningDays_(warningDays) {
        for (const CourseType& type : TrainingExpiry::courseTypes(db)) {
            validity_.insert(TrainingExpiry::matchKey(type.name), type.validityYears);
        }
        for (const DpiType& type : DpiExpiry::dpiTypes(db)) {
            // Only a type with a replacement or inspection interval gives dated records. The
            // others never have a due date, so their blank dates are not deadlines.
            if (type.replacementMonths > 0 || type.inspectionMonths > 0) {
                datedDpi_.insert(TrainingExpiry::matchKey(type.dpi));
            }
        }
    }

    // A row of ANAPERSONALE: its deadlines count while the worker is active.
    void worker(const DbRow& row) {
        if (Deadlines::isActive(row.text(QStringLiteral("DATA_CESSAZIONE")), today_)) {
            // Surname, then name, each trimmed. The outer trim drops the joining space when either
            // part is empty, so a record with only a name gives just that name.
            const QString name =
                (row.text(QStringLiteral("COGNOME")).trimmed() + u' ' + row.text(QStringLiteral("NOME")).trimmed())
                    .trimmed();
            active_.insert(row.integer(QStringLiteral("CODICE_PERS")), {row.text(QStringLiteral("MATRICOLA")), name});
        }
    }
    bool hasActive() const { return !active_.isEmpty(); }

    void courses(const QList<CourseStanding>& standings) {
        for (const CourseStanding& course : standings) {
            add(Deadline::Kind::Training, course.worker, course.courseType, course.dueDate, course.state, 0);
        }
    }
    // Courses written without their date: those of a type with a validity are due.
    void undatedCourses(const QList<DbRow>& rows) {
        for (const DbRow& row : rows) {
            const QString subject = row.text(QStringLiteral("Argomento"));
            // value() gives 0 for a subject matching no known type, so such a course is skipped,
            // the same as one of a type without validity.
            if (validity_.value(TrainingExpiry::matchKey(subject)) > 0) {
                // With no due date, dateMissing() holds and sorted() puts the item first. The
                // record's ID becomes the item key.
                add(Deadline::Kind::Training, row.integer(QStringLiteral("codice_pers")), subject.trimmed(), {},
                    DeadlineState::Expired, row.integer(QStringLiteral("ID")));
            }
        }
    }
    void dpi(const QList<DpiDeadline>& deadlines) {
        for (const DpiDeadline& dpi : deadlines) {
            add(Deadline::Kind::Dpi, dpi.worker,
                dpi.dpi.trimmed() + QStringLiteral(" - ") + DpiExpiry::kindText(dpi.kind), dpi.dueDate, dpi.state,
                dpi.rowId);
        }
    }
    void undatedDpi(const QList<DbRow>& rows) {
        for (const DbRow& row : rows) {
            const QString dpi = row.text(QStringLiteral("DPI"));
            if (datedDpi_.contains(TrainingExpiry::matchKey(dpi))) {
                add(Deadline::Kind::Dpi, row.integer(QStringLiteral("codice_pers")), dpi.trimmed(), {},
                    DeadlineState::Expired, row.integer(QStringLiteral("ID")));
            }
        }
    }
    void visit(const HealthVisit& visit) {
        add(Deadline::Kind::Health, visit.worker, QStringLiteral("Visita medica"), visit.nextDue,
            HealthSurveillance::stateOf(visit, today_, warningDays_), visit.id);
    }
    void check(const EquipmentCheck& check) {
        // A check without a kind is not a deadline.
        if (check.kind.trimmed().isEmpty()) {
            return;
        }
        // A check kind without the last check is missing its date: it counts as overdue.
        const DeadlineState state = check.dueDate.isValid() ? check.state : DeadlineState::Expired;
        if (state != DeadlineState::NoExpiry) {
            // Equipment deadlines go straight into the result with worker code 0 and no staff
            // number or name, bypassing add(), since they belong to no worker.
            result_.append({Deadline::Kind::Equipment, 0, QString(), QString(),
                            check.description + QStringLiteral(" - ") + check.kind, check.dueDate, state,
                            check.equipment});
        }
    }

    // Those whose date is missing first, then by due date, worker name and item; the rest of the
    // row settles ties, so that any way of gathering the same rows gives one order.
    QList<Deadline> sorted() {
        std::sort(result_.begin(), result_.end(), [](const Deadline& a, const Deadline& b) {
            if (a.dateMissing() != b.dateMissing()) {
                return a.dateMissing();
            }
            if (a.dueDate != b.dueDate) {
                return a.dueDate < b.dueDate;
            }
            if (const int byName = a.workerName.compare(b.workerName, Qt::CaseInsensitive); byName != 0) {
                return byName < 0;
            }
            if (const int byItem = a.item.compare(b.item, Qt::CaseInsensitive); byItem != 0) {
                return byItem < 0;
            }
            // std::tie compares the remaining fields in order, so two deadlines tie only when
            // every compared field agrees.
            return std::tie(a.workerCode, a.kind, a.itemKey, a.item) <
                   std::tie(b.workerCode, b.kind, b.itemKey, b.item);
        });
        return result_;
    }

private:
    void add(Deadline::Kind kind, qint64 worker, const QString& item, const QDate& dueDate, DeadlineState state,
             qint64 itemKey) {
        // Items of workers missing from the active set are dropped here: workers who have ended,
        // or who were never passed through worker(). Items with no expiry are dropped as well.
        const auto found = active_.constFind(worker);
        if (found != active_.cend() && state != DeadlineState::NoExpiry) {
            result_.append({kind, worker, found->staffNumber, found->name, item, dueDate, state, itemKey});
        }
    }

    QDate today_;
    int warningDays_;
    QHash<QString, int> validity_;
    QSet<QString> datedDpi_;
    QHash<qint64, Worker> active_;
    QList<Deadline> result_;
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

// Tries ISO on the first ten characters, then dd/MM/yyyy. An empty end date, or one that parses
// neither way, leaves the worker active. A worker whose end date is today is already inactive,
// since the test is a strict comparison.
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

// Keeps the dated deadlines due on or before today plus windowDays; undated ones are left out even
// though all() marks them expired. The window also serves as the warning window for the states.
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
    // Worker rows are fed first, so that add() can find each worker when the deadlines come in.
    Gathered gathered(db, today, warningDays);
    for (const DbRow& row : db.select(kWorkers)) {
        gathered.worker(row);
    }
    gathered.courses(TrainingExpiry::forEveryWorker(db, today, warningDays));
    gathered.undatedCourses(db.select(kUndatedCourses));
    gathered.dpi(DpiExpiry::forEveryWorker(db, today, warningDays));
    gathered.undatedDpi(db.select(kUndatedDpi));
    // Only the latest visit of each worker gives a deadline.
    for (const HealthVisit& visit : HealthSurveillance::latestOfEveryWorker(db)) {
        gathered.visit(visit);
    }
    for (const EquipmentCheck& check : EquipmentChecks::all(db, today, warningDays)) {
        gathered.check(check);
    }
    return gathered.sorted();
}

// Duplicate codes in workers are skipped, so no deadline is added twice, and a code with no row is
// skipped silently. Equipment checks are not gathered here.
QList<Deadline> Deadlines::forWorkers(Database& db, const QList<qint64>& workers, const QDate& today, int warningDays) {
    Gathered gathered(db, today, warningDays);
    QSet<qint64> seen;
    for (const qint64 worker : workers) {
        if (seen.contains(worker)) {
            continue;
        }
        seen.insert(worker);
        const std::optional<DbRow> row = db.selectOne(kWorker, {worker});
        if (!row) {
            continue;
        }
        gathered.worker(*row);
        gathered.courses(TrainingExpiry::forWorker(db, worker, today, warningDays));
        gathered.undatedCourses(db.select(kUndatedCoursesOf, {worker}));
        gathered.dpi(DpiExpiry::forWorker(db, worker, today, warningDays));
        gathered.undatedDpi(db.select(kUndatedDpiOf, {worker}));
        if (const std::optional<HealthVisit> visit = HealthSurveillance::latest(db, worker)) {
            gathered.visit(*visit);
        }
    }
    return gathered.sorted();
}

// Only this item's check is gathered. No worker rows are read, since equipment deadlines do not go
// through the active set.
QList<Deadline> Deadlines::forItem(Database& db, qint64 equipment, const QDate& today, int warningDays) {
    Gathered gathered(db, today, warningDays);
    if (const std::optional<EquipmentCheck> check = EquipmentChecks::ofItem(db, equipment, today, warningDays)) {
        gathered.check(*check);
    }
    return gathered.sorted();
}

}  // namespace store
