#pragma once

#include <QList>
#include <QString>

#include "output/Report.h"

namespace store {
class Database;
}

namespace output {

// The printed client registry (`StampaClienti`, preview "Stampa Anagrafica Committenti"): one client
// per page - identity, seat and contacts, and the two bank accounts - with the footer
// "Vellaro V2 - Anagrafica Committenti" (the program's title) and the page number.
class ClientReport : public Report {
public:
    ClientReport();

    // The rows the report prints: the clients of one name, or every client, in name order.
    // Deleted clients are left out. Throw store::DatabaseError.
    static QList<store::DbRow> readNamed(store::Database& db, const QString& name);
    static QList<store::DbRow> readAll(store::Database& db);

protected:
    void formatDetail(ReportComposer& composer, const store::DbRow& row) override;

private:
    static void bankSlot(ReportComposer& composer, const store::DbRow& row, int slot);
};

}  // namespace output
