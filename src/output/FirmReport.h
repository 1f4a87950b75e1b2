#pragma once

#include "output/Report.h"

namespace store {
class Database;
}

namespace output {

// The printed firm registry (`Stampatutto`, preview "Stampa Anagrafica Azienda"): sub-report 1 holds
// the firm's data (FirmDetailsReport), sub-report 2 its bank accounts (BankAccountsReport); footer
// "Vellaro V2 - Anagrafica Aziende" (the program's title) and the page number.
class FirmReport : public Report {
public:
    static const QString kFirmSlot;
    static const QString kAccountsSlot;

    FirmReport(QList<store::DbRow> firmRows, QList<store::DbRow> accountRows);

    // The rows of a firm by its key or its name, and the accounts of a firm by its key.
    // Throw store::DatabaseError.
    static QList<store::DbRow> readFirm(store::Database& db, qint64 key);
    static QList<store::DbRow> readNamed(store::Database& db, const QString& name);
    static QList<store::DbRow> readAccounts(store::Database& db, qint64 key);

protected:
    void groupHeader(ReportComposer& composer, const store::DbRow& first) override;
    void formatDetail(ReportComposer& composer, const store::DbRow& row) override;
};

}  // namespace output
