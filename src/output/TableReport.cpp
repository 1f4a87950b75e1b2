/*
 * Prints rows as one table. reportHeader writes the optional heading and opens the table from the
 * bound columns; formatDetail then adds one row per record.
 */
#include "output/TableReport.h"

namespace output {

TableReport::TableReport(const QString& name, QList<BoundColumn> columns)
    : Report(name), columns_(std::move(columns)) {}

void TableReport::setHeading(const QString& text, int level) {
    heading_ = text;
    headingLevel_ = level;
}

void TableReport::reportHeader(ReportComposer& composer) {
    if (!heading_.isEmpty()) {
        composer.heading(heading_, headingLevel_);
    }
    // With no rows no table is begun; the empty text, if set, stands in its place as a note.
    if (rows().isEmpty()) {
        if (!emptyText_.isEmpty()) {
            composer.paragraph(emptyText_, TextStyle::Note);
        }
        return;
    }
    QList<TableColumn> columns;
    for (const BoundColumn& column : columns_) {
        columns.append({column.title, column.widthPercent, column.alignment});
    }
    composer.beginTable(columns, options_);
}

void TableReport::formatDetail(ReportComposer& composer, const store::DbRow& row) {
    QStringList cells;
    for (const BoundColumn& column : columns_) {
        // A column's format function takes precedence over its raw column text.
        cells.append(column.format ? column.format(row) : row.text(column.column));
    }
    composer.addRow(cells);
}

}  // namespace output
