/*
 * Prints bank-account rows under one "Banche Associate" heading, each account as a box holding the
 * bank name and its account fields in two columns.
 */
#include "output/BankAccountsReport.h"

#include "output/ReportComposer.h"

namespace output {

BankAccountsReport::BankAccountsReport(QList<store::DbRow> accountRows) : Report(QStringLiteral("StampaBanche")) {
    setRows(std::move(accountRows));
}

void BankAccountsReport::groupHeader(ReportComposer& c, const store::DbRow&) {
    c.spacing(4);
    c.heading(QStringLiteral("Banche Associate"), 2);
}

void BankAccountsReport::formatDetail(ReportComposer& c, const store::DbRow& row) {
    // The box is titled with the row's id_banca text; the seven fields below are laid out two per
    // line.
    c.beginBox(row.text(QStringLiteral("id_banca")));
    c.paragraph(row.text(QStringLiteral("banca")), TextStyle::Strong);
    c.fields({{QStringLiteral("N. Conto"), row.text(QStringLiteral("num_conto"))},
              {QStringLiteral("Sportello"), row.text(QStringLiteral("sportello"))},
              {QStringLiteral("ABI"), row.text(QStringLiteral("abi"))},
              {QStringLiteral("CAB"), row.text(QStringLiteral("cab"))},
              {QStringLiteral("Comune"), row.text(QStringLiteral("comune"))},
              {QStringLiteral("Provincia"), row.text(QStringLiteral("provincia"))},
              {QStringLiteral("C.A.P."), row.text(QStringLiteral("cap"))}},
             2);
    c.endBox();
    c.spacing(2);
}

}  // namespace output
