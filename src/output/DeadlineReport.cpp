/*
 * Prints the deadlines as a report grouped by kind. rowsOf() turns each deadline into a row of six
 * named fields and orders the rows so that undated deadlines come first as a group of their own,
 * followed by each kind. The overrides below render the header, then a heading and a table for
 * each value of 'gruppo' with one table row per deadline, and a closing note on the states. The
 * column layout depends on the group: equipment checks get one wide description column, while
 * every other group, the undated one included, gets item and worker columns.
 */
#include "output/DeadlineReport.h"

#include <QSharedPointer>
#include <algorithm>

#include "output/ReportComposer.h"
#include "store/FirmLookup.h"
#include "util/ProgramName.h"

namespace output {

namespace {

const QString kMissing = QStringLiteral("data mancante");

QList<store::DbRow> rowsOf(QList<store::Deadline> deadlines) {
    // The field names are built once and shared by every row through the pointer.
    static const QSharedPointer<const QStringList> names(
        new QStringList{QStringLiteral("gruppo"), QStringLiteral("tipo"), QStringLiteral("data"),
                        QStringLiteral("stato"), QStringLiteral("voce"), QStringLiteral("lavoratore")});
    // What has no date first, in a group of its own; then by kind in the program's order, each by date.
    const auto group = [](const store::Deadline& d) { return d.dateMissing() ? -1 : static_cast<int>(d.kind); };
    // Group -1 puts undated deadlines first. stable_sort keeps the incoming order inside each
    // group, so any order by date must already be present in the list passed in.
    std::stable_sort(deadlines.begin(), deadlines.end(),
                     [&group](const store::Deadline& a, const store::Deadline& b) { return group(a) < group(b); });
    QList<store::DbRow> rows;
    for (const store::Deadline& d : deadlines) {
        QString worker = d.workerName;
        if (!d.staffNumber.trimmed().isEmpty()) {
            worker += QStringLiteral(" (matr. ") + d.staffNumber.trimmed() + u')';
        }
        // Undated rows put "data mancante" in both the date and the state cells. They also prefix
        // the item with its kind, because their group mixes kinds.
        rows.append(store::DbRow(
            names, {group(d), d.dateMissing() ? QStringLiteral("Date mancanti") : store::Deadlines::kindText(d.kind),
                    d.dateMissing() ? kMissing : d.dueDate.toString(QStringLiteral("dd/MM/yyyy")),
                    d.dateMissing() ? kMissing : store::deadlineStateText(d.state),
                    d.dateMissing() ? store::Deadlines::kindText(d.kind) + QStringLiteral(": ") + d.item.trimmed()
                                    : d.item.trimmed(),
                    worker}));
    }
    return rows;
}

}  // namespace

DeadlineReport::DeadlineReport(const QList<store::Deadline>& deadlines, const QString& firm, const QDate& today)
    : Report(QStringLiteral("Scadenzario")), firm_(firm.trimmed()), today_(today) {
    setRows(rowsOf(deadlines));
    setPreviewCaption(QStringLiteral("Stampa Scadenzario"));
    setDocumentName(QStringLiteral("Scadenzario"));
    // Firm on the left, nothing in the centre, print date on the right. "{page}" in the footer is
    // the placeholder form that OdfTextWriter::writeBand turns into a page-number field.
    setPageHeader({firm_, {}, QStringLiteral("Scadenzario al ") + today_.toString(QStringLiteral("dd/MM/yyyy"))});
    setPageFooter({util::programTitle() + QStringLiteral(" - Scadenzario"), {}, QStringLiteral("Pagina {page}")});
    setBandsOnFirstPage(true);
}

QString DeadlineReport::firmName(store::Database& db) {
    return store::FirmLookup::firstActiveName(db).trimmed();
}

void DeadlineReport::reportHeader(ReportComposer& c) {
    if (!firm_.isEmpty()) {
        c.paragraph(firm_, TextStyle::Subtitle);
    }
    c.paragraph(QStringLiteral("Scadenzario al ") + today_.toString(QStringLiteral("dd/MM/yyyy")), TextStyle::Title);
    c.paragraph(QStringLiteral("Formazione, DPI, sorveglianza sanitaria dei lavoratori in forza e verifiche "
                               "periodiche delle attrezzature."),
                TextStyle::Note);
    // An empty list still prints the header, followed by a line saying there is nothing to report.
    if (rows().isEmpty()) {
        c.paragraph(QStringLiteral("Nessuna scadenza da segnalare."));
    }
}

// Groups are keyed on the 'gruppo' field: the kind's number, or -1 for undated rows.
QString DeadlineReport::groupKey(const store::DbRow& row) const {
    return row.text(QStringLiteral("gruppo"));
}

void DeadlineReport::groupHeader(ReportComposer& c, const store::DbRow& first) {
    c.heading(first.text(QStringLiteral("tipo")), 2);
    // Undated rows have group -1, which differs from Equipment, so they get the worker layout. The
    // widths add up to 100 either way: 14+14+40+32 and 14+14+72.
    const bool ofWorkers =
        first.integer(QStringLiteral("gruppo")) != static_cast<int>(store::Deadline::Kind::Equipment);
    QList<TableColumn> columns{{QStringLiteral("Scadenza"), 14}, {QStringLiteral("Stato"), 14}};
    if (ofWorkers) {
        columns += {{QStringLiteral("Voce"), 40}, {QStringLiteral("Lavoratore"), 32}};
    } else {
        columns += {{QStringLiteral("Attrezzatura e verifica"), 72}};
    }
    c.beginTable(columns);
}

void DeadlineReport::formatDetail(ReportComposer& c, const store::DbRow& row) {
    QStringList cells{row.text(QStringLiteral("data")), row.text(QStringLiteral("stato")),
                      row.text(QStringLiteral("voce"))};
    // Must use the same test as groupHeader, so that each row has as many cells as its table has
    // columns: three for equipment, four otherwise.
    if (row.integer(QStringLiteral("gruppo")) != static_cast<int>(store::Deadline::Kind::Equipment)) {
        cells.append(row.text(QStringLiteral("lavoratore")));
    }
    c.addRow(cells);
}

void DeadlineReport::groupFooter(ReportComposer& c, const store::DbRow& /*last*/) {
    // Each group's table is closed here, and the spacing separates it from the next group's
    // heading.
    c.endTable();
    c.spacing(4);
}

void DeadlineReport::reportFooter(ReportComposer& c) {
    c.paragraph(QStringLiteral("Stati: \"scaduto\" la data è passata; \"in scadenza\" entro la finestra scelta in "
                               "Impostazioni; \"data mancante\" manca la data da cui contare la scadenza."),
                TextStyle::Note);
}

}  // namespace output
