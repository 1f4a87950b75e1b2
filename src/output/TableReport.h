#pragma once

#include <functional>

#include "output/Report.h"
#include "output/ReportComposer.h"

namespace output {

// A column of a table report: its title, the row's column it shows, and how to show it when the
// column's text is not enough.
struct BoundColumn {
    QString title;
    QString column;
    qreal widthPercent = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    std::function<QString(const store::DbRow&)> format = nullptr;
};

// A report that prints its rows as one table, under an optional heading; the most common
// sub-report of a document.
//
//     auto workers = std::make_unique<output::TableReport>(QStringLiteral("SubDipendenti"), QList<BoundColumn>{
//         {QStringLiteral("Matricola"), QStringLiteral("MATRICOLA"), 15},
//         {QStringLiteral("Cognome"), QStringLiteral("COGNOME"), 30},
//         {QStringLiteral("Nome"), QStringLiteral("NOME"), 30},
//         {QStringLiteral("Mansione"), QStringLiteral("COD_Q"), 25}});
//     workers->setHeading(QStringLiteral("Lavoratori presenti in cantiere"), 2);
//     workers->setRows(rows);
class TableReport : public Report {
public:
    TableReport(const QString& name, QList<BoundColumn> columns);

    void setHeading(const QString& text, int level = 2);
    // Printed instead of the table when there are no rows.
    void setEmptyText(const QString& text) { emptyText_ = text; }
    void setTableOptions(const TableOptions& options) { options_ = options; }

protected:
    void reportHeader(ReportComposer& composer) override;
    void formatDetail(ReportComposer& composer, const store::DbRow& row) override;

private:
    QList<BoundColumn> columns_;
    QString heading_;
    int headingLevel_ = 2;
    QString emptyText_;
    TableOptions options_;
};

}  // namespace output
