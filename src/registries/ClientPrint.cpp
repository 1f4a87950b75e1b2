#include "registries/ClientPrint.h"

#include <functional>

#include "output/ClientReport.h"
#include "output/widgets/ReportOutput.h"
#include "store/DataStore.h"
#include "util/Seams.h"

namespace registries {

namespace {

const QString kTitle = QStringLiteral("Clienti");

void preview(const std::function<QList<store::DbRow>(store::Database&)>& read, QWidget* parent) {
    output::ClientReport report;
    try {
        report.setRows(read(store::DataStore::work()));
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(kTitle, error.message());
        return;
    }
    const output::OutputResult result = output::ReportOutput::run(report, output::OutputMode::Preview, {}, parent);
    if (!result) {
        util::Seams::prompts().error(kTitle, result.error);
    }
}

}  // namespace

void ClientPrint::previewNamed(const QString& name, QWidget* parent) {
    preview([&name](store::Database& db) { return output::ClientReport::readNamed(db, name); }, parent);
}

void ClientPrint::previewAll(QWidget* parent) {
    preview([](store::Database& db) { return output::ClientReport::readAll(db); }, parent);
}

}  // namespace registries
