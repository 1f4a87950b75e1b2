#pragma once

#include <QDate>
#include <QList>

#include "output/Report.h"
#include "store/DbRow.h"

namespace store {
class Database;
}

namespace output {

// One worker's "scheda formazione e idoneità", one page the worker signs: who he is and his role,
// the courses attended with their hours and expiry, the DPI handed over with their next dates,
// the last and the next visit of the company doctor with the judgement.
class WorkerSheetReport : public Report {
public:
    WorkerSheetReport(const QString& firm, const QDate& today);

    // Reads the worker with his courses, DPI and visits; false when there is no such worker.
    // Throws store::DatabaseError.
    bool read(store::Database& db, qint64 worker, int warningDays);

protected:
    void formatDetail(ReportComposer& c, const store::DbRow& row) override;

private:
    QString firm_;
    QDate today_;
    QList<QStringList> courses_;
    QList<QStringList> dpi_;
    QList<QStringList> visits_;
};

}  // namespace output
