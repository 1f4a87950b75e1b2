#pragma once

#include <QDate>
#include <QList>

#include "output/Report.h"
#include "store/Deadlines.h"

namespace store {
class Database;
}

namespace output {

// The printed Scadenzario: the firm's name and the day it was printed, then the deadlines grouped
// by kind (courses, DPI, health checks, equipment checks), each group a table by date with the
// state of every row. What has no date heads its group as "data mancante".
class DeadlineReport : public Report {
public:
    DeadlineReport(const QList<store::Deadline>& deadlines, const QString& firm, const QDate& today);

    // The name the firm's printouts carry: the first firm of the registry (by its work codes).
    static QString firmName(store::Database& db);

protected:
    void reportHeader(ReportComposer& c) override;
    QString groupKey(const store::DbRow& row) const override;
    void groupHeader(ReportComposer& c, const store::DbRow& first) override;
    void formatDetail(ReportComposer& c, const store::DbRow& row) override;
    void groupFooter(ReportComposer& c, const store::DbRow& last) override;
    void reportFooter(ReportComposer& c) override;

private:
    QString firm_;
    QDate today_;
};

}  // namespace output
