/*
 * Builds one worker's signed training and fitness sheet as a Report. The constructor fixes the
 * captions, page header and footer. read() loads the worker row and turns his courses, DPI and
 * latest visit into rows of text held in courses_, dpi_ and visits_. formatDetail() then lays out
 * that row with the three tables and a signature block, drawing only what read() left in those
 * members, so read() must run before the report is built; a second read() replaces all three
 * lists.
 */
#include "output/WorkerSheetReport.h"

#include <QHash>

#include "output/ReportComposer.h"
#include "store/Database.h"
#include "store/HealthSurveillance.h"
#include "store/RegistrySheets.h"
#include "store/WorkerRowStandings.h"
#include "store/Workers.h"
#include "util/ProgramName.h"

namespace output {

namespace {

// Dates show as day/month/year; a null QDate gives an empty string, so a missing date leaves a
// blank cell.
QString shown(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// The firm is trimmed once here, so the page header and the subtitle test in formatDetail see the
// same text; today_ serves both the expiry standings and the signature row.
WorkerSheetReport::WorkerSheetReport(const QString& firm, const QDate& today)
    : Report(QStringLiteral("SchedaLavoratore")), firm_(firm.trimmed()), today_(today) {
    setPreviewCaption(QStringLiteral("Scheda formazione e idoneità"));
    setDocumentName(QStringLiteral("Scheda formazione e idoneità"));
    setPageHeader({firm_, {}, QStringLiteral("Scheda formazione e idoneità")});
    setPageFooter({util::programTitle(), {}, QStringLiteral("Pagina {page}")});
    setBandsOnFirstPage(true);
}

// When the key finds no worker it returns false before touching any list; otherwise the single
// worker row becomes the report's only row.
bool WorkerSheetReport::read(store::Database& db, qint64 worker, int warningDays) {
    const std::optional<store::DbRow> row = store::Workers::byKey(db, worker);
    if (!row) {
        return false;
    }
    setRows({*row});
    // Course types are keyed by TrainingExpiry::matchKey of their name, the same function applied
    // to each course's Argomento below, so both sides go through the same normalisation.
    QHash<QString, store::CourseType> types;
    const QList<store::CourseType> courseTypes = store::TrainingExpiry::courseTypes(db);
    for (const store::CourseType& type : courseTypes) {
        types.insert(store::TrainingExpiry::matchKey(type.name), type);
    }
    const QList<store::DbRow> courses = store::RegistrySheets::workerCourses(db, worker);
    const auto courseStandings = store::WorkerRowStandings::courses(courseTypes, courses, today_, warningDays);
    courses_.clear();
    for (const store::DbRow& course : courses) {
        const QString subject = course.text(QStringLiteral("Argomento")).trimmed();
        // A subject with no matching type yields a default CourseType whose empty name leaves the
        // hours cell blank.
        const store::CourseType type = types.value(store::TrainingExpiry::matchKey(subject));
        const QString kind = course.text(QStringLiteral("Contenuti")).trimmed();
        QString hours;
        if (!type.name.isEmpty()) {
            // A course whose Contenuti contains "aggiorn" in any letter case counts as a
            // refresher: "Aggiornamento" takes refreshHours, anything else takes initialHours.
            hours =
                kind.contains(QStringLiteral("aggiorn"), Qt::CaseInsensitive) ? type.refreshHours : type.initialHours;
        }
        // The cells follow the five headings in formatDetail (Corso, Tipo, Ore, Data, Validità); a
        // course with no standing under its ID gets the text of a default value.
        courses_.append({subject, kind, hours, shown(course.date(QStringLiteral("data_corso"))),
                         courseStandings.value(course.integer(QStringLiteral("ID"))).text});
    }
    const QList<store::DbRow> dpi = store::RegistrySheets::workerDpi(db, worker);
    const auto dpiStandings = store::WorkerRowStandings::dpi(store::DpiExpiry::dpiTypes(db), dpi, today_, warningDays);
    dpi_.clear();
    for (const store::DbRow& device : dpi) {
        // Four cells, in the order of the DPI table headings: device, protection, delivery date,
        // next dates.
        dpi_.append({device.text(QStringLiteral("DPI")).trimmed(), device.text(QStringLiteral("PROTEZIONE")).trimmed(),
                     shown(device.date(QStringLiteral("data_dpi"))),
                     dpiStandings.value(device.integer(QStringLiteral("ID"))).text});
    }
    // Only the latest visit is listed, so visits_ holds at most one row; with no visit it stays
    // empty and the sheet prints its note instead.
    visits_.clear();
    if (const auto latest = store::HealthSurveillance::latest(db, worker)) {
        visits_.append({shown(latest->visitDate), latest->visitType, latest->judgement, latest->prescriptions,
                        shown(latest->nextDue)});
    }
    return true;
}

// Each of the three sections prints a note in place of an empty table.
void WorkerSheetReport::formatDetail(ReportComposer& c, const store::DbRow& row) {
    c.paragraph(QStringLiteral("Scheda formazione e idoneità"), TextStyle::Title);
    if (!firm_.isEmpty()) {
        c.paragraph(firm_, TextStyle::Subtitle);
    }
    c.spacing(3);
    // Surname and name are joined by a space and trimmed again, so a worker with only one of the
    // two shows no stray space.
    const QString name =
        (row.text(QStringLiteral("COGNOME")).trimmed() + u' ' + row.text(QStringLiteral("NOME")).trimmed()).trimmed();
    c.fields({{QStringLiteral("Lavoratore"), name},
              {QStringLiteral("Matricola"), row.text(QStringLiteral("MATRICOLA")).trimmed()},
              {QStringLiteral("Codice Fiscale"), row.text(QStringLiteral("COD_FISCALE")).trimmed()},
              {QStringLiteral("Data di nascita"), shown(row.date(QStringLiteral("DATA_NASCITA")))},
              {QStringLiteral("Mansione"), row.text(QStringLiteral("QUALIFICA")).trimmed()},
              {QStringLiteral("Data di assunzione"), shown(row.date(QStringLiteral("DATA_ASSUNZIONE")))}},
             2);

    c.heading(QStringLiteral("Formazione e addestramento"), 2);
    if (courses_.isEmpty()) {
        c.paragraph(QStringLiteral("Nessun corso registrato."), TextStyle::Note);
    } else {
        // The column widths of each table add up to 100: 34+18+10+12+26 here.
        c.table({{QStringLiteral("Corso"), 34},
                 {QStringLiteral("Tipo"), 18},
                 {QStringLiteral("Ore"), 10},
                 {QStringLiteral("Data"), 12},
                 {QStringLiteral("Validità"), 26}},
                courses_);
    }
    c.heading(QStringLiteral("DPI consegnati"), 2);
    if (dpi_.isEmpty()) {
        c.paragraph(QStringLiteral("Nessun DPI registrato."), TextStyle::Note);
    } else {
        c.table({{QStringLiteral("DPI"), 34},
                 {QStringLiteral("Protezione"), 26},
                 {QStringLiteral("Consegnato il"), 14},
                 {QStringLiteral("Prossime scadenze"), 26}},
                dpi_);
    }
    c.heading(QStringLiteral("Sorveglianza sanitaria"), 2);
    if (visits_.isEmpty()) {
        c.paragraph(QStringLiteral("Nessuna visita registrata."), TextStyle::Note);
    } else {
        c.table({{QStringLiteral("Ultima visita"), 14},
                 {QStringLiteral("Tipo"), 22},
                 {QStringLiteral("Giudizio"), 22},
                 {QStringLiteral("Prescrizioni / limitazioni"), 28},
                 {QStringLiteral("Prossima visita"), 14}},
                visits_);
    }
    c.spacing(8);
    c.paragraph(QStringLiteral("Il lavoratore dichiara di aver ricevuto la formazione e i DPI sopra elencati "
                               "(artt. 36, 37 e 77 D.Lgs. 81/2008)."),
                TextStyle::Small);
    c.spacing(10);
    // The signature table has one row: today's date, then two blank lines for the worker and the
    // employer to sign on.
    const QString line = QStringLiteral("______________________________");
    c.table({{QStringLiteral("Data"), 20},
             {QStringLiteral("Firma del lavoratore"), 40},
             {QStringLiteral("Il datore di lavoro"), 40}},
            {{shown(today_), line, line}}, {true, false, false});
}

}  // namespace output
