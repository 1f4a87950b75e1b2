/*
 * Stores and reads the company doctor's visits in SORVEGLIANZA_SANITARIA. Every read turns rows
 * into HealthVisit values through visitOf, so the column names there must match the selects. save
 * checks every visit with refusal before it opens a transaction, then normalises the type,
 * judgement, doctor and next due date as each visit is written. The readers of the latest visit
 * share isLater, which compares the visit date first and the id second.
 */
#include "store/HealthSurveillance.h"

#include <QHash>

#include "store/Database.h"
#include "store/Transaction.h"

namespace store {

namespace {

const char* const kInsertVisit =
    "INSERT INTO SORVEGLIANZA_SANITARIA (codice_pers, DATA_VISITA, TIPO_VISITA, GIUDIZIO, PRESCRIZIONI, SCADENZA, "
    "MEDICO) VALUES (?, ?, ?, ?, ?, ?, ?)";
const char* const kUpdateVisit =
    "UPDATE SORVEGLIANZA_SANITARIA SET codice_pers = ?, DATA_VISITA = ?, TIPO_VISITA = ?, GIUDIZIO = ?, "
    "PRESCRIZIONI = ?, SCADENZA = ?, MEDICO = ? WHERE ID = ?";
const char* const kDeleteVisit = "DELETE FROM SORVEGLIANZA_SANITARIA WHERE ID = ?";
const char* const kRowsOfWorker = "SELECT * FROM SORVEGLIANZA_SANITARIA WHERE codice_pers = ? ORDER BY DATA_VISITA, ID";
const char* const kVisitsOfWorker =
    "SELECT ID, codice_pers, DATA_VISITA, TIPO_VISITA, GIUDIZIO, PRESCRIZIONI, SCADENZA, MEDICO "
    "FROM SORVEGLIANZA_SANITARIA WHERE codice_pers = ? ORDER BY DATA_VISITA, ID";
const char* const kEveryVisit =
    "SELECT ID, codice_pers, DATA_VISITA, TIPO_VISITA, GIUDIZIO, PRESCRIZIONI, SCADENZA, MEDICO "
    "FROM SORVEGLIANZA_SANITARIA ORDER BY codice_pers, DATA_VISITA, ID";

// Fills HealthVisit in its declaration order: id, worker, visit date, type, judgement,
// prescriptions, next due date, doctor. Reordering either side shifts the values into the wrong
// members without any error.
HealthVisit visitOf(const DbRow& row) {
    return {row.integer(QStringLiteral("ID")),       row.integer(QStringLiteral("codice_pers")),
            row.date(QStringLiteral("DATA_VISITA")), row.text(QStringLiteral("TIPO_VISITA")),
            row.text(QStringLiteral("GIUDIZIO")),    row.text(QStringLiteral("PRESCRIZIONI")),
            row.date(QStringLiteral("SCADENZA")),    row.text(QStringLiteral("MEDICO"))};
}

QList<HealthVisit> visitsOfRows(const QList<DbRow>& rows) {
    QList<HealthVisit> visits;
    visits.reserve(rows.size());
    for (const DbRow& row : rows) {
        visits.append(visitOf(row));
    }
    return visits;
}

// The judgement as the list writes it.
QString canonicalJudgement(const QString& judgement) {
    // Trims the text and ignores case, so " Idoneo " is stored as "idoneo". Text outside the list
    // comes back only trimmed, but save never reaches here with such text because refusal has
    // already rejected it.
    for (const QString& known : HealthSurveillance::judgements()) {
        if (known.compare(judgement.trimmed(), Qt::CaseInsensitive) == 0) {
            return known;
        }
    }
    return judgement.trimmed();
}

// A tie on the date goes to the higher id, which is the row stored later. For example, of two
// visits on one day with ids 7 and 9, the one with id 9 is the latest.
bool isLater(const HealthVisit& a, const HealthVisit& b) {
    return a.visitDate != b.visitDate ? a.visitDate > b.visitDate : a.id > b.id;
}

}  // namespace

const QStringList& HealthSurveillance::visitTypes() {
    static const QStringList types{
        QStringLiteral("preventiva"),
        QStringLiteral("preventiva in fase preassuntiva"),
        QStringLiteral("periodica"),
        QStringLiteral("su richiesta del lavoratore"),
        QStringLiteral("cambio mansione"),
        QStringLiteral("cessazione del rapporto di lavoro"),
        QStringLiteral("ripresa del lavoro dopo assenza per motivi di salute oltre 60 giorni"),
    };
    return types;
}

const QStringList& HealthSurveillance::judgements() {
    static const QStringList list{
        QStringLiteral("idoneo"),
        QStringLiteral("idoneo con prescrizioni"),
        QStringLiteral("idoneo con limitazioni"),
        QStringLiteral("non idoneo temporaneamente"),
        QStringLiteral("non idoneo"),
    };
    return list;
}

QDate HealthSurveillance::defaultNextDue(const QDate& visitDate) {
    // Adds twelve months with QDate::addMonths, which moves a day the target month lacks to that
    // month's last day. An invalid visit date gives an invalid due date.
    return visitDate.isValid() ? visitDate.addMonths(12) : QDate();
}

QString HealthSurveillance::refusal(const HealthVisit& visit) {
    if (visit.worker <= 0) {
        return QStringLiteral("Attenzione! La visita medica non è legata a un lavoratore.");
    }
    if (!visit.visitDate.isValid()) {
        return QStringLiteral("Attenzione! È necessario inserire la data della visita medica!");
    }
    // Uses the same trimmed, case-ignoring match as canonicalJudgement, so every judgement that
    // passes has a canonical form to store.
    if (!judgements().contains(visit.judgement.trimmed(), Qt::CaseInsensitive)) {
        return QStringLiteral("Attenzione! Il giudizio deve essere uno di questi: %1.")
            .arg(judgements().join(QStringLiteral(", ")));
    }
    return {};
}

QList<qint64> HealthSurveillance::save(Database& db, const QList<HealthVisit>& visits) {
    // Every visit is checked before any write, so a refused visit anywhere in the list throws
    // while nothing has been touched.
    for (const HealthVisit& visit : visits) {
        const QString why = refusal(visit);
        if (!why.isEmpty()) {
            throw DatabaseError(why);
        }
    }
    QList<qint64> ids;
    Transaction transaction(db);
    for (const HealthVisit& visit : visits) {
        // A next due date set by the caller is kept; only an invalid one gets the one-year
        // default.
        const QDate nextDue = visit.nextDue.isValid() ? visit.nextDue : defaultNextDue(visit.visitDate);
        Params params{
            visit.worker,        visit.visitDate, visit.visitType.trimmed(), canonicalJudgement(visit.judgement),
            visit.prescriptions, nextDue,         visit.doctor.trimmed()};
        // An id of 0 means a new row, and its id is taken from lastInsertId right after the
        // insert. Any other id is updated in place and returned unchanged.
        if (visit.id == 0) {
            db.execute(kInsertVisit, params);
            ids.append(db.lastInsertId());
        } else {
            // The id fills the WHERE ID = ? placeholder after the seven SET values.
            params.append(visit.id);
            db.execute(kUpdateVisit, params);
            ids.append(visit.id);
        }
    }
    // Reached only when every execute has returned, so a throw part-way through leaves the
    // transaction uncommitted.
    transaction.commit();
    return ids;
}

qint64 HealthSurveillance::add(Database& db, const HealthVisit& visit) {
    HealthVisit fresh = visit;
    // Clearing the id forces an insert even when the caller passes a visit that is already stored,
    // so add always creates a new row. save then gives back exactly one id.
    fresh.id = 0;
    return save(db, {fresh}).constFirst();
}

bool HealthSurveillance::remove(Database& db, qint64 id) {
    // Returns true only when execute reports more than zero affected rows.
    return db.execute(kDeleteVisit, {id}) > 0;
}

QList<HealthVisit> HealthSurveillance::visitsOf(Database& db, qint64 worker) {
    return visitsOfRows(db.select(kVisitsOfWorker, {worker}));
}

QList<DbRow> HealthSurveillance::rowsOf(Database& db, qint64 worker) {
    return db.select(kRowsOfWorker, {worker});
}

std::optional<HealthVisit> HealthSurveillance::latestOf(const QList<HealthVisit>& visits) {
    std::optional<HealthVisit> latest;
    for (const HealthVisit& visit : visits) {
        if (!latest || isLater(visit, *latest)) {
            latest = visit;
        }
    }
    return latest;
}

std::optional<HealthVisit> HealthSurveillance::latest(Database& db, qint64 worker) {
    return latestOf(visitsOf(db, worker));
}

QList<HealthVisit> HealthSurveillance::latestOfEveryWorker(Database& db) {
    // Keeps one visit per worker and replaces it whenever a later one turns up. order records the
    // workers as they are first met; since the query sorts by codice_pers, the result comes out by
    // worker code.
    QHash<qint64, HealthVisit> latest;
    QList<qint64> order;
    for (const HealthVisit& visit : visitsOfRows(db.select(kEveryVisit))) {
        const auto found = latest.find(visit.worker);
        if (found == latest.end()) {
            latest.insert(visit.worker, visit);
            order.append(visit.worker);
        } else if (isLater(visit, found.value())) {
            found.value() = visit;
        }
    }
    QList<HealthVisit> result;
    result.reserve(order.size());
    for (const qint64 worker : std::as_const(order)) {
        result.append(latest.value(worker));
    }
    return result;
}

DeadlineState HealthSurveillance::stateOf(const HealthVisit& visit, const QDate& today, int warningDays) {
    // Only nextDue is judged; an invalid due date gets whatever deadlineState gives for an invalid
    // date.
    return deadlineState(visit.nextDue, today, warningDays);
}

}  // namespace store
