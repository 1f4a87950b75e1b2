#include "output/FirmReport.h"

#include "output/BankAccountsReport.h"
#include "output/FirmDetailsReport.h"
#include "output/ReportComposer.h"
#include "store/Database.h"
#include "util/ProgramName.h"

namespace output {

namespace {

const char* const kFirm = "SELECT * FROM ANAAZIENDE WHERE COD_AZIENDA = ?";
const char* const kNamed = "SELECT * FROM ANAAZIENDE WHERE RAG_SOCIALE = ? ORDER BY ANAAZIENDE.RAG_SOCIALE";
const char* const kAccounts = "SELECT * FROM Associa_Banche WHERE COD_AZIENDA = ? ORDER BY ID_BANCA";

}  // namespace

const QString FirmReport::kFirmSlot = QStringLiteral("SubReport1");
const QString FirmReport::kAccountsSlot = QStringLiteral("SubReport2");

FirmReport::FirmReport(QList<store::DbRow> firmRows, QList<store::DbRow> accountRows)
    : Report(QStringLiteral("Stampatutto")) {
    setPreviewCaption(QStringLiteral("Stampa Anagrafica Azienda"));
    setDocumentName(QStringLiteral("Anagrafica Azienda"));
    setPageFooter(
        {util::programTitle() + QStringLiteral(" - Anagrafica Aziende"), {}, QStringLiteral("Pagina {page}")});
    setSubReport(kFirmSlot, std::make_unique<FirmDetailsReport>(firmRows));
    setSubReport(kAccountsSlot, std::make_unique<BankAccountsReport>(std::move(accountRows)));
    // One group and one detail per firm: its data above, its accounts below.
    setRows(std::move(firmRows));
}

QList<store::DbRow> FirmReport::readFirm(store::Database& db, qint64 key) {
    return db.select(kFirm, {key});
}

QList<store::DbRow> FirmReport::readNamed(store::Database& db, const QString& name) {
    return db.select(kNamed, {name});
}

QList<store::DbRow> FirmReport::readAccounts(store::Database& db, qint64 key) {
    return db.select(kAccounts, {key});
}

void FirmReport::groupHeader(ReportComposer& c, const store::DbRow&) {
    composeSlot(c, kFirmSlot);
}

void FirmReport::formatDetail(ReportComposer& c, const store::DbRow&) {
    composeSlot(c, kAccountsSlot);
}

}  // namespace output
