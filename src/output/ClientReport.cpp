/*
 * Prints clients one per page: the name as heading, the type and tax codes, the seat box, then two
 * bank boxes. The rows come from RegistrySheets, and each bank box reads the columns ending in its
 * slot number.
 */
#include "output/ClientReport.h"

#include "output/RegistrySeatBox.h"
#include "output/ReportComposer.h"
#include "store/RegistrySheets.h"
#include "util/BankCoordinates.h"
#include "util/ProgramName.h"

namespace output {

namespace {

// A stored code, or the one the coordinate text holds when the column was never written.
QString codeOr(const QString& stored, const QString& fromCoordinates) {
    // A stored value of only blanks counts as never written, and the code parsed from the
    // account-number text takes its place.
    return stored.trimmed().isEmpty() ? fromCoordinates : stored;
}

}  // namespace

ClientReport::ClientReport() : Report(QStringLiteral("StampaClienti")) {
    setPreviewCaption(QStringLiteral("Stampa Anagrafica Committenti"));
    setDocumentName(QStringLiteral("Anagrafica Committenti"));
    // The footer has three parts: the title on the left, an empty middle, and a page text holding
    // {page}.
    setPageFooter(
        {util::programTitle() + QStringLiteral(" - Anagrafica Committenti"), {}, QStringLiteral("Pagina {page}")});
}

QList<store::DbRow> ClientReport::readNamed(store::Database& db, const QString& name) {
    return store::RegistrySheets::clientsNamed(db, name);
}

QList<store::DbRow> ClientReport::readAll(store::Database& db) {
    return store::RegistrySheets::clients(db);
}

void ClientReport::formatDetail(ReportComposer& c, const store::DbRow& row) {
    c.heading(row.text(QStringLiteral("rag_sociale")));
    c.field(QStringLiteral("Tipologia"), row.text(QStringLiteral("cod_tipologia")));
    c.fields({{QStringLiteral("Partita IVA"), row.text(QStringLiteral("part_iva"))},
              {QStringLiteral("Codice Fiscale"), row.text(QStringLiteral("cod_fiscale"))}},
             2);
    c.spacing(3);
    RegistrySeatBox::compose(c, row);
    bankSlot(c, row, 0);
    bankSlot(c, row, 1);
    // The break after every client is what puts one client on each page.
    c.pageBreak();
}

void ClientReport::bankSlot(ReportComposer& c, const store::DbRow& row, int slot) {
    // Slot 0 reads "banca0", "num_conto0", "comune_B0" and so on; slot 1 reads the same names
    // ending in 1.
    const QString n = QString::number(slot);
    const util::BankCoordinates coordinates =
        util::BankCoordinates::fromText(row.text(QStringLiteral("num_conto") + n));
    c.spacing(3);
    c.beginBox(QStringLiteral("Dati Bancari"));
    c.paragraph(row.text(QStringLiteral("banca") + n), TextStyle::Strong);
    c.fields({{QStringLiteral("N. Conto"), row.text(QStringLiteral("num_conto") + n)},
              {QStringLiteral("Sportello"), row.text(QStringLiteral("sportello") + n)},
              {QStringLiteral("ABI"), codeOr(row.text(QStringLiteral("abi") + n), coordinates.abi)},
              {QStringLiteral("CAB"), codeOr(row.text(QStringLiteral("cab") + n), coordinates.cab)},
              {QStringLiteral("Comune"), row.text(QStringLiteral("comune_B") + n)},
              {QStringLiteral("Provincia"), row.text(QStringLiteral("prov_b") + n)},
              {QStringLiteral("C.A.P."), row.text(QStringLiteral("cap_b") + n)}},
             2);
    c.endBox();
}

}  // namespace output
