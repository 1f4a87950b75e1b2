#pragma once

#include <QDate>
#include <QStringList>

namespace store {

class Database;

// What stands in the way of the people a POS names working on its site: a course, a DPI or a visit
// of the health surveillance that has expired, lacks its date, or expires before the work ends;
// and a member of the fire-fighting or first-aid team without a course of his team.
class SiteStaffStandings {
public:
    // One line per finding, by worker, e.g. "Rossi Mario: Formazione, Preposto scaduto il 12/03/2026".
    // workEnd: the last day of the firm's work; invalid when unknown (only what has expired by
    // today counts). Throws DatabaseError.
    static QStringList workerFindings(Database& db, qint64 idpos, const QDate& today, const QDate& workEnd = {});
    // The last day of the firm's work as the POS states it: its end date, or its start date and a
    // duration in days ("120 giorni naturali e consecutivi"); invalid when neither is given.
    static QDate workEnd(Database& db, qint64 idpos);
    // "Rossi Mario: addetto antincendio senza corso di addetto antincendio", one per member.
    static QStringList teamFindings(Database& db, qint64 idpos);
};

}  // namespace store
