/*
 * Prints a firm's registry by composing two sub-reports into named slots. Each firm row yields a
 * group: its header draws the firm-details sub-report and its detail draws the bank-accounts
 * sub-report. The static readers only forward to store::RegistrySheets.
 */
#include "output/FirmReport.h"

#include "output/BankAccountsReport.h"
#include "output/FirmDetailsReport.h"
#include "output/ReportComposer.h"
#include "store/RegistrySheets.h"
#include "util/ProgramName.h"

namespace output {

const QString FirmReport::kFirmSlot = QStringLiteral("SubReport1");
const QString FirmReport::kAccountsSlot = QStringLiteral("SubReport2");

FirmReport::FirmReport(QList<store::DbRow> firmRows, QList<store::DbRow> accountRows)
    : Report(QStringLiteral("Stampatutto")) {
    setPreviewCaption(QStringLiteral("Stampa Anagrafica Azienda"));
    setDocumentName(QStringLiteral("Anagrafica Azienda"));
    setPageFooter(
        {util::programTitle() + QStringLiteral(" - Anagrafica Aziende"), {}, QStringLiteral("Pagina {page}")});
    // firmRows is copied into the details sub-report here, before it is moved into setRows below.
    // Reversing the two steps would hand the sub-report an empty list.
    setSubReport(kFirmSlot, std::make_unique<FirmDetailsReport>(firmRows));
    setSubReport(kAccountsSlot, std::make_unique<BankAccountsReport>(std::move(accountRows)));
    // One group and one detail per firm: its data above, its accounts below.
    setRows(std::move(firmRows));
}

QList<store::DbRow> FirmReport::readFirm(store::Database& db, qint64 key) {
    return store::RegistrySheets::firm(db, key);
}

QList<store::DbRow> FirmReport::readNamed(store::Database& db, const QString& name) {
    return store::RegistrySheets::firmsNamed(db, name);
}

QList<store::DbRow> FirmReport::readAccounts(store::Database& db, qint64 key) {
    return store::RegistrySheets::firmAccounts(db, key);
}

void FirmReport::groupHeader(ReportComposer& c, const store::DbRow&) {
    composeSlot(c, kFirmSlot);
}

void FirmReport::formatDetail(ReportComposer& c, const store::DbRow&) {
    composeSlot(c, kAccountsSlot);
}

}  // namespace output
