/*
 * Gives RegistryPrint a title, a subtitle chosen by the variant, and a factory. From the database
 * it is handed, the factory builds the report for the variant and fills it with every worker read
 * by WorkerListReport::readAll.
 */
#include "registries/WorkerListPrint.h"

#include "registries/RegistryPrint.h"

namespace registries {

void WorkerListPrint::print(output::WorkerListReport::Variant variant, QWidget* parent) {
    // Any variant other than Complete gets the subtitle without personal data.
    const bool complete = variant == output::WorkerListReport::Variant::Complete;
    RegistryPrint::run(
        QStringLiteral("Elenco Lavoratori"),
        complete ? QStringLiteral("Elenco Lavoratori") : QStringLiteral("Elenco Lavoratori senza dati sensibili"),
        [variant](store::Database& db) {
            std::unique_ptr<output::TableReport> report = output::WorkerListReport::make(variant);
            report->setRows(output::WorkerListReport::readAll(db));
            return report;
        },
        parent);
}

}  // namespace registries
