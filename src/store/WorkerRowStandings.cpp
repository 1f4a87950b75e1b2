/*
 * Turns one worker's course, DPI and health-visit rows into per-row standings keyed by each row's
 * `ID` column. Each standing is a short Italian text, a deadline state and whether the row is
 * coloured. Courses are matched to their type through `TrainingExpiry::matchKey`, and only the
 * latest dated course of a type gets a real due date. DPI rows go to `DpiExpiry::deadlines`, and
 * the several deadlines it returns for one row are merged. For visits, only the single latest row
 * counts. Each function reads the rows at most twice: first to find what counts, then to build the
 * standings.
 */
#include "store/WorkerRowStandings.h"

namespace store {

namespace {

// Day and month keep their leading zeros, so 5 March 2024 becomes "05/03/2024".
QString shown(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// These two states are the only ones that set `RowStanding::coloured`.
bool urgent(DeadlineState state) {
    return state == DeadlineState::Expired || state == DeadlineState::Expiring;
}

// Of two states, the one that needs attention first.
bool moreUrgent(DeadlineState a, DeadlineState b) {
    // Compares the enumerators' underlying values, so it holds only while `DeadlineState` is
    // declared from most to least urgent.
    return static_cast<int>(a) < static_cast<int>(b);
}

}  // namespace

QHash<qint64, RowStanding> WorkerRowStandings::courses(const QList<CourseType>& types, const QList<DbRow>& rows,
                                                       const QDate& today, int warningDays) {
    QHash<QString, const CourseType*> typeOfKey;
    // `insert` replaces an existing key, so walking the list backwards leaves the earliest listed
    // type of each match key in the hash. The pointers point into `types` and are used only during
    // this call.
    for (auto it = types.crbegin(); it != types.crend(); ++it) {  // the first type of a name wins
        typeOfKey.insert(TrainingExpiry::matchKey(it->name), &*it);
    }
    // The latest course of each type, which alone counts.
    QHash<QString, QDate> latest;
    for (const DbRow& row : rows) {
        const QString key = TrainingExpiry::matchKey(row.text(QStringLiteral("Argomento")));
        const QDate date = row.date(QStringLiteral("data_corso"));
        // Rows of an unknown type or without a valid date never enter `latest`, so an undated
        // course cannot hide a dated one. Courses of one type dated 2020-01-10 and 2023-05-02
        // leave 2023-05-02.
        if (typeOfKey.contains(key) && date.isValid() && (!latest.contains(key) || latest.value(key) < date)) {
            latest.insert(key, date);
        }
    }
    QHash<qint64, RowStanding> result;
    for (const DbRow& row : rows) {
        const QString key = TrainingExpiry::matchKey(row.text(QStringLiteral("Argomento")));
        // `value()` gives `nullptr` for a key not in the hash, so a course of no known type gets
        // no entry in the result at all.
        const CourseType* type = typeOfKey.value(key);
        if (!type) {
            continue;
        }
        const QDate date = row.date(QStringLiteral("data_corso"));
        RowStanding standing;
        // The order of the branches matters. A missing date is reported before anything else, and
        // a type without validity years reads as no expiry even for an older course.
        if (!date.isValid()) {
            standing.text = QStringLiteral("data mancante");
        } else if (type->validityYears <= 0) {
            standing.text = deadlineStateText(DeadlineState::NoExpiry);
        } else if (date < latest.value(key)) {
            standing.text = QStringLiteral("rinnovato il ") + shown(latest.value(key));
            standing.state = DeadlineState::Valid;
        } else {
            const QDate due = TrainingExpiry::dueDate(date, type->validityYears);
            standing.state = deadlineState(due, today, warningDays);
            standing.text = (standing.state == DeadlineState::Expired ? QStringLiteral("scaduto il ")
                                                                      : QStringLiteral("valido fino al ")) +
                            shown(due);
            // Only this branch sets `coloured`, so a renewed course stays uncoloured even though
            // its state is `Valid`.
            standing.coloured = urgent(standing.state);
        }
        // A repeated `ID` overwrites the earlier row's standing.
        result.insert(row.integer(QStringLiteral("ID")), standing);
    }
    return result;
}

QHash<qint64, RowStanding> WorkerRowStandings::dpi(const QList<DpiType>& types, const QList<DbRow>& rows,
                                                   const QDate& today, int warningDays) {
    // Packs each row's `ID`, worker code, DPI name and hand-out date for `DpiExpiry`.
    QList<DpiHanded> handed;
    for (const DbRow& row : rows) {
        handed.append({row.integer(QStringLiteral("ID")), row.integer(QStringLiteral("codice_pers")),
                       row.text(QStringLiteral("DPI")), row.date(QStringLiteral("data_dpi"))});
    }
    QHash<qint64, RowStanding> result;
    for (const DpiDeadline& deadline : DpiExpiry::deadlines(types, handed, today, warningDays)) {
        // `operator[]` default-constructs the standing on a row's first deadline, so later
        // deadlines of the same row append to it. Rows with no deadline get no entry.
        RowStanding& standing = result[deadline.rowId];
        const QString line =
            DpiExpiry::kindText(deadline.kind) + QStringLiteral(" entro il ") + shown(deadline.dueDate);
        standing.text = standing.text.isEmpty() ? line : standing.text + QStringLiteral("; ") + line;
        // The text equals `line` only on a row's first deadline, when the state still holds the
        // default `NoExpiry`. So the first deadline always sets the state, and later ones set it
        // only when more urgent.
        if (standing.text == line || moreUrgent(deadline.state, standing.state)) {
            standing.state = deadline.state;
        }
        // Recomputed after every merge, so the colour follows the most urgent deadline seen so
        // far.
        standing.coloured = urgent(standing.state);
    }
    return result;
}

QHash<qint64, RowStanding> WorkerRowStandings::visits(const QList<DbRow>& rows, const QDate& today, int warningDays) {
    // The latest visit: latest date, and of two on one day the one stored last.
    const DbRow* latest = nullptr;
    for (const DbRow& row : rows) {
        const QDate date = row.date(QStringLiteral("DATA_VISITA"));
        // Of two visits on the same date, the one with the larger `ID` wins.
        if (!latest || date > latest->date(QStringLiteral("DATA_VISITA")) ||
            (date == latest->date(QStringLiteral("DATA_VISITA")) &&
             row.integer(QStringLiteral("ID")) > latest->integer(QStringLiteral("ID")))) {
            latest = &row;
        }
    }
    QHash<qint64, RowStanding> result;
    for (const DbRow& row : rows) {
        RowStanding standing;
        // Compares addresses, because `latest` points into `rows`. Every other row is superseded,
        // even one with the same date.
        if (&row != latest) {
            standing.text = QStringLiteral("superata");
        } else {
            const QDate due = row.date(QStringLiteral("SCADENZA"));
            standing.state = deadlineState(due, today, warningDays);
            // A latest visit without a due date still reads "data mancante", whatever state
            // `deadlineState` returned.
            standing.text = due.isValid() ? deadlineStateText(standing.state) : QStringLiteral("data mancante");
            standing.coloured = urgent(standing.state);
        }
        result.insert(row.integer(QStringLiteral("ID")), standing);
    }
    return result;
}

}  // namespace store
