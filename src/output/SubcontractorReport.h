#pragma once

#include <QList>
#include <QString>

#include "output/Report.h"

namespace store {
class Database;
}

namespace output {

// The printed subcontractor registry (`StampaFornitori`, preview "Stampa Anagrafica Fornitori"):
// one self-employed subcontractor per page - identity, seat and contacts, the qualification data
// ("Informazioni Aggiuntive") and the bank accounts given (a slot never filled is left out) - with
// the footer "Vellaro V2 - Anagrafica Fornitori", the page number and the web site of the settings.
class SubcontractorReport : public Report {
public:
    SubcontractorReport();

    // The subcontractors of one name, or all of them, in name order. Throw store::DatabaseError.
    static QList<store::DbRow> readNamed(store::Database& db, const QString& name);
    static QList<store::DbRow> readAll(store::Database& db);

protected:
    void formatDetail(ReportComposer& composer, const store::DbRow& row) override;
};

}  // namespace output
