#include "registries/FirmPrint.h"

#include <functional>

#include "output/FirmReport.h"
#include "output/widgets/ReportOutput.h"
#include "store/DataStore.h"
#include "util/Seams.h"

namespace registries {

namespace {

const QString kTitle = QStringLiteral("Azienda");

void preview(const std::function<QList<store::DbRow>(store::Database&)>& readFirm, QWidget* parent) {
    QList<store::DbRow> firm;
    QList<store::DbRow> accounts;
    try {
        store::Database& db = store::DataStore::work();
        firm = readFirm(db);
        const qint64 key = firm.isEmpty() ? 0 : firm.first().integer(QStringLiteral("cod_Azienda"));
        accounts = output::FirmReport::readAccounts(db, key);
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(kTitle, error.message());
        return;
    }
    output::FirmReport report(std::move(firm), std::move(accounts));
    const output::OutputResult result = output::ReportOutput::run(report, output::OutputMode::Preview, {}, parent);
    if (!result) {
        util::Seams::prompts().error(kTitle, result.error);
    }
}

}  // namespace

void FirmPrint::previewKey(qint64 key, QWidget* parent) {
    preview([key](store::Database& db) { return output::FirmReport::readFirm(db, key); }, parent);
}

void FirmPrint::previewNamed(const QString& name, QWidget* parent) {
    preview([&name](store::Database& db) { return output::FirmReport::readNamed(db, name); }, parent);
}

}  // namespace registries
