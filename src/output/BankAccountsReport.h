#pragma once

#include "output/Report.h"

namespace output {

// The firm's bank accounts (`StampaBanche`): the heading "Banche Associate", then each account
// with its bank, number, codes and branch. The sub-report of the firm printout.
class BankAccountsReport : public Report {
public:
    explicit BankAccountsReport(QList<store::DbRow> accountRows);

protected:
    void groupHeader(ReportComposer& composer, const store::DbRow& first) override;
    void formatDetail(ReportComposer& composer, const store::DbRow& row) override;
};

}  // namespace output
