/*
 * Prints one subcontractor through RegistryPrint: the title is "Anagrafica Fornitori - " plus the
 * trimmed name, while the report's rows are read with the name exactly as given.
 */
#include "registries/SubcontractorPrint.h"

#include "output/SubcontractorReport.h"
#include "registries/RegistryPrint.h"

namespace registries {

void SubcontractorPrint::print(const QString& name, QWidget* parent) {
    RegistryPrint::run(
        QStringLiteral("Autonomi"), QStringLiteral("Anagrafica Fornitori - ") + name.trimmed(),
        [&name](store::Database& db) {
            auto report = std::make_unique<output::SubcontractorReport>();
            report->setRows(output::SubcontractorReport::readNamed(db, name));
            return report;
        },
        parent);
}

}  // namespace registries
