/*
 * Builds the report from the work database and passes it to ReportDelivery for the user's choice
 * of output; a DatabaseError while building is shown under the title, and nothing is delivered.
 */
#include "registries/RegistryPrint.h"

#include "output/Report.h"
#include "output/widgets/ReportDelivery.h"
#include "store/DataStore.h"
#include "util/Seams.h"

namespace registries {

void RegistryPrint::run(const QString& title, const QString& stem, const Build& build, QWidget* parent) {
    std::unique_ptr<output::Report> report;
    try {
        report = build(store::DataStore::work());
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(title, error.message());
        return;
    }
    output::ReportDelivery::askAndDeliver(*report, title, stem, parent);
}

}  // namespace registries
