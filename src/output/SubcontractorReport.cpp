/*
 * Prints one subcontractor per page: a heading with the firm name, identity fields, the seat box,
 * a box of qualification data and a box of bank accounts, then a page break. The two helpers turn
 * flag columns into Sì or No and decide which of the two numbered bank slots hold anything.
 */
#include "output/SubcontractorReport.h"

#include "output/RegistrySeatBox.h"
#include "output/ReportComposer.h"
#include "store/RegistrySheets.h"
#include "util/ProgramName.h"
#include "util/UserSettings.h"

namespace output {

namespace {

// Sì only for a valid, non-null value whose integer form is non-zero: NULL, 0 or text that does
// not convert to a number all give No.
QString mark(const store::DbRow& row, const QString& column) {
    const QVariant value = row.value(column);
    return value.isValid() && !value.isNull() && value.toLongLong() != 0 ? QStringLiteral("Sì") : QStringLiteral("No");
}

// Slot n counts as given when any of these six columns with suffix n, such as banca0, has
// non-blank text; prov_b and cap_b alone do not make a slot appear.
bool slotGiven(const store::DbRow& row, const QString& n) {
    for (const char* stem : {"banca", "num_conto", "abi", "cab", "sportello", "comune_b"}) {
        if (!row.text(QLatin1String(stem) + n).trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}

}  // namespace

SubcontractorReport::SubcontractorReport() : Report(QStringLiteral("StampaFornitori")) {
    setPreviewCaption(QStringLiteral("Stampa Anagrafica Fornitori"));
    setDocumentName(QStringLiteral("Anagrafica Fornitori"));
    setPageFooter({util::programTitle() + QStringLiteral(" - Anagrafica Fornitori"), util::UserSettings::load().webSite,
                   QStringLiteral("Pagina {page}")});
}

QList<store::DbRow> SubcontractorReport::readNamed(store::Database& db, const QString& name) {
    return store::RegistrySheets::subcontractorsNamed(db, name);
}

QList<store::DbRow> SubcontractorReport::readAll(store::Database& db) {
    return store::RegistrySheets::subcontractors(db);
}

void SubcontractorReport::formatDetail(ReportComposer& c, const store::DbRow& row) {
    c.heading(row.text(QStringLiteral("rag_sociale")));
    c.fields({{QStringLiteral("Tipologia"), row.text(QStringLiteral("cod_tipologia"))},
              {QStringLiteral("Qualifica"), row.text(QStringLiteral("qualifica"))}},
             2);
    c.fields({{QStringLiteral("Partita IVA"), row.text(QStringLiteral("part_iva"))},
              {QStringLiteral("Codice Fiscale"), row.text(QStringLiteral("cod_fiscale"))}},
             2);
    c.spacing(3);
    RegistrySeatBox::compose(c, row);

    c.spacing(3);
    c.beginBox(QStringLiteral("Informazioni Aggiuntive"));
    c.fields(
        {{QStringLiteral("Classe di merito"), row.text(QStringLiteral("classe"))},
         {QStringLiteral("Indice IQF"), row.text(QStringLiteral("indice"))},
         {QStringLiteral("Data Qualifica"), row.date(QStringLiteral("ladata")).toString(QStringLiteral("dd/MM/yyyy"))},
         {QStringLiteral("Storico"), mark(row, QStringLiteral("storico"))}},
        2);
    // A, B and C are flag columns shown as Sì or No under the labels Mb, SE and Sb.
    c.fields({{QStringLiteral("Mb"), mark(row, QStringLiteral("A"))},
              {QStringLiteral("SE"), mark(row, QStringLiteral("B"))},
              {QStringLiteral("Sb"), mark(row, QStringLiteral("C"))}},
             3);
    c.field(QStringLiteral("Note"), row.text(QStringLiteral("note")).trimmed());
    c.endBox();

    c.spacing(3);
    c.beginBox(QStringLiteral("Dati Bancari"));
    bool any = false;
    // Slots 0 and 1 are the suffixes of the bank columns; a slot with nothing filled is skipped.
    for (int slot = 0; slot < 2; ++slot) {
        const QString n = QString::number(slot);
        if (!slotGiven(row, n)) {
            continue;
        }
        // Spacing goes only between printed slots, never before the first one.
        if (any) {
            c.spacing(2);
        }
        any = true;
        c.paragraph(row.text(QStringLiteral("banca") + n), TextStyle::Strong);
        c.fields({{QStringLiteral("N. Conto"), row.text(QStringLiteral("num_conto") + n)},
                  {QStringLiteral("Sportello"), row.text(QStringLiteral("sportello") + n)},
                  {QStringLiteral("ABI"), row.text(QStringLiteral("abi") + n)},
                  {QStringLiteral("CAB"), row.text(QStringLiteral("cab") + n)},
                  {QStringLiteral("Comune"), row.text(QStringLiteral("comune_B") + n)},
                  {QStringLiteral("Provincia"), row.text(QStringLiteral("prov_b") + n)},
                  {QStringLiteral("C.A.P."), row.text(QStringLiteral("cap_b") + n)}},
                 2);
    }
    // With neither slot filled, the box still appears and holds a note.
    if (!any) {
        c.paragraph(QStringLiteral("Nessun conto corrente registrato."), TextStyle::Note);
    }
    c.endBox();
    // Ending every row with a page break keeps each subcontractor on pages of its own.
    c.pageBreak();
}

}  // namespace output
