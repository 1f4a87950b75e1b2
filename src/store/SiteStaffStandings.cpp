/*
 * Turns a POS's data into readable lines about the people working on its site. workerFindings
 * gathers everyone named in either worker table of the POS, asks Deadlines for their dated items,
 * and keeps those that are expired, undated or due by a horizon. workEnd gives a last day of work,
 * either the POS's end date or the start date in generali plus a leading day count taken from the
 * duration text; its result fits workerFindings' workEnd parameter. teamFindings lists, for each
 * of two emergency teams, the members with no training whose subject begins with that team's
 * course name. All three only read and share no state.
 */
#include "store/SiteStaffStandings.h"

#include <QRegularExpression>
#include <QSet>

#include "store/Database.h"
#include "store/Deadlines.h"
#include "store/PosSiteData.h"

namespace store {

namespace {

// UNION drops a person listed in both tables, and ?1 binds the single idpos value to both halves;
// the QSet below also removes any repeats.
const char* const kSiteWorkers =
    "SELECT CODICE_PERS FROM POS_DIPENDENTI WHERE ID_POS = ?1 UNION SELECT CODICE_PERS FROM POS_ADDETTI "
    "WHERE id_pos = ?1";

// The members of a team without a course whose subject starts with the team's course name.
const char* const kMembersWithoutCourse =
    "SELECT DISTINCT trim(ifnull(A.COGNOME, '') || ' ' || ifnull(A.NOME, '')) AS nome FROM POS_ADDETTI T "
    "INNER JOIN ANAPERSONALE A ON A.CODICE_PERS = T.CODICE_PERS WHERE T.id_pos = ? AND T.Cod_I = ? "
    "AND NOT EXISTS (SELECT 1 FROM FORMAZIONE F WHERE F.codice_pers = T.CODICE_PERS "
    "AND trim(F.Argomento) LIKE ? || '%') ORDER BY nome";

// The POS's start date reached through its work code, POS.pos = generali.Cod_Lavoro; workEnd reads
// it as ISO text, so any other form gives an invalid date.
const char* const kStart =
    "SELECT G.Data_Inizio FROM POS P INNER JOIN generali G ON G.Cod_Lavoro = P.pos WHERE P.idpos = ?";

// team is matched against POS_ADDETTI.Cod_I; course is both the LIKE prefix on
// FORMAZIONE.Argomento and, lower-cased, the words after "senza corso di".
struct TeamCourse {
    const char* team;
    const char* course;  // the start of the course types of the team
    const char* member;  // how a member is called
};

constexpr TeamCourse kTeamCourses[] = {
    {"Addetti Squadra Gestione Emergenze Antincendio", "Addetto antincendio", "addetto antincendio"},
    {"Addetti Squadra Gestione Emergenze Pronto Soccorso", "Addetto primo soccorso", "addetto al primo soccorso"},
};

QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

QStringList SiteStaffStandings::workerFindings(Database& db, qint64 idpos, const QDate& today, const QDate& workEnd) {
    QSet<qint64> onSite;
    for (const DbRow& row : db.select(kSiteWorkers, {idpos})) {
        onSite.insert(row.integer(QStringLiteral("CODICE_PERS")));
    }
    if (onSite.isEmpty()) {
        return {};
    }
    // The horizon stays today when workEnd is invalid or already past, so then only expired and
    // undated items pass. With today 01/03 and workEnd 30/06, a due date of 15/05 is reported as
    // falling before the end, while 01/07 is skipped.
    const QDate horizon = workEnd.isValid() && workEnd > today ? workEnd : today;
    QStringList findings;
    // onSite.values() comes in no set order; the sort at the end decides the order of the output.
    for (const Deadline& deadline : Deadlines::forWorkers(db, onSite.values(), today, 0)) {
        QString state;
        if (deadline.dateMissing()) {
            state = QStringLiteral("data mancante");
        } else if (deadline.dueDate < today) {
            state = QStringLiteral("scaduto il ") + dateText(deadline.dueDate);
        } else if (deadline.dueDate <= horizon) {
            state = QStringLiteral("scade il %1, prima della fine dei lavori").arg(dateText(deadline.dueDate));
        } else {
            continue;
        }
        findings.append(QStringLiteral("%1: %2, %3 %4")
                            .arg(deadline.workerName, Deadlines::kindText(deadline.kind), deadline.item, state));
    }
    // The sort compares whole lines, which begin with the worker's name, so one worker's findings
    // end up together.
    findings.sort(Qt::CaseInsensitive);
    return findings;
}

QDate SiteStaffStandings::workEnd(Database& db, qint64 idpos) {
    const PosSiteData site = PosSiteRecord::load(db, idpos);
    if (site.endDate.isValid()) {
        return site.endDate;
    }
    // A static object, so the pattern is compiled once. It takes only a number at the start that
    // is followed by "giorn": "120 giorni naturali e consecutivi" gives 120, and a start of
    // 01/02/2026 then yields 01/06/2026.
    static const QRegularExpression days(QStringLiteral("^\\s*(\\d+)\\s*giorn"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = days.match(site.duration);
    const QDate start = QDate::fromString(db.scalar(kStart, {idpos}).toString(), Qt::ISODate);
    if (!match.hasMatch() || !start.isValid()) {
        return {};
    }
    return start.addDays(match.captured(1).toLongLong());
}

QStringList SiteStaffStandings::teamFindings(Database& db, qint64 idpos) {
    QStringList findings;
    // One query per team; a person in both teams who lacks both courses produces two lines.
    for (const TeamCourse& team : kTeamCourses) {
        const QString course = QString::fromUtf8(team.course);
        for (const DbRow& row : db.select(kMembersWithoutCourse, {idpos, QString::fromUtf8(team.team), course})) {
            findings.append(
                QStringLiteral("%1: %2 senza corso di %3")
                    .arg(row.text(QStringLiteral("nome")), QString::fromUtf8(team.member), course.toLower()));
        }
    }
    return findings;
}

}  // namespace store
