#pragma once

#include "output/Report.h"

namespace output {

// The firm's registry data (`StampaAziende`, preview "Stampa Anagrafica Aziende"): the logo, or the
// firm's name when no logo file can be read, the code, typology, tax numbers, legal seat and
// contacts. The sub-report of the firm printout.
class FirmDetailsReport : public Report {
public:
    explicit FirmDetailsReport(QList<store::DbRow> firmRows);

    // The logo file of a firm row: its folder followed by its name; empty when none is set.
    static QString logoPath(const store::DbRow& row);

protected:
    void reportStart() override;
    void formatDetail(ReportComposer& composer, const store::DbRow& row) override;
};

}  // namespace output
