/*
 * Builds the risk-card printout. Each card row becomes a heading, a block of fields naming the
 * firm, the work and the phases, then one titled box per card part. Each box is drawn by a
 * CardSectionReport sub-report whose rows are swapped in for every card. The constructor groups
 * the entry rows by card ID and lower-cased section once, so formatDetail only looks them up.
 * forCard and forPos read the cards, their entries and the phase names before building the report.
 * reportStart() resets printed_, which decides the page break between cards.
 */
#include "output/RiskCardReport.h"

#include <QSet>

#include "output/ReportComposer.h"
#include "store/PosRiskCards.h"
#include "store/RiskCardLibrary.h"

namespace output {

namespace {

// One part of a card: its entries as a list in a titled box; nothing when the card has none.
class CardSectionReport : public Report {
public:
    CardSectionReport(const QString& name, QString title, QString column)
        : Report(name), title_(std::move(title)), column_(std::move(column)) {}

protected:
    // Gathers the trimmed, non-empty texts of column_ over all rows, so rows whose text is blank
    // or only spaces add nothing, and a section made only of such rows gets no box at all.
    void reportHeader(ReportComposer& c) override {
        QStringList items;
        for (const store::DbRow& row : rows()) {
            const QString text = row.text(column_).trimmed();
            if (!text.isEmpty()) {
                items.append(text);
            }
        }
        if (items.isEmpty()) {
            return;
        }
        c.beginBox(title_);
        // The integrative slot is always given the card's own single row, so its text prints as
        // one paragraph; entry sections print a bullet list even with one entry. The test counts
        // rows, not kept items.
        if (rows().size() == 1 && column_ == QLatin1String("INTEGRATIVE")) {
            c.paragraph(items.first());
        } else {
            c.bulletList(items);
        }
        c.endBox();
    }

private:
    QString title_;
    QString column_;
};

}  // namespace

const QString RiskCardReport::kEffectsSlot = QStringLiteral("subEffetti");
const QString RiskCardReport::kCollectiveSlot = QStringLiteral("subdispositivi_C");
const QString RiskCardReport::kPersonalSlot = QStringLiteral("subdispositivi_I");
const QString RiskCardReport::kMeasuresSlot = QStringLiteral("submisure");
const QString RiskCardReport::kProtectiveSlot = QStringLiteral("subprotettive");
const QString RiskCardReport::kIntegrativeSlot = QStringLiteral("SubIntegrative");

// Built once on the first call; slot i among the first ones pairs with section key i, both in the
// constructor and in formatDetail.
const QStringList& RiskCardReport::slotNames() {
    static const QStringList names{kEffectsSlot,  kCollectiveSlot, kPersonalSlot,
                                   kMeasuresSlot, kProtectiveSlot, kIntegrativeSlot};
    return names;
}

RiskCardReport::RiskCardReport(QList<store::DbRow> cards, const QList<store::DbRow>& entries)
    : Report(QStringLiteral("StampaSchede")) {
    setDocumentName(QStringLiteral("Schede di rischio"));
    setPreviewCaption(QStringLiteral("Stampa Schede Allegate"));
    // Without cards no page header is set.
    if (!cards.isEmpty()) {
        const store::DbRow& first = cards.first();
        setPageHeader({first.text(QStringLiteral("RAG_SOCIALE")).trimmed(), QStringLiteral("Schede di rischio"),
                       first.text(QStringLiteral("pos")).trimmed()});
    }
    // Section i gets slot i, so slotNames() needs at least as many entries as sectionKeys(); every
    // section sub-report prints the TESTO column of its entry rows.
    const QStringList& sections = store::RiskCardLibrary::sectionKeys();
    for (int i = 0; i < sections.size(); ++i) {
        setSubReport(slotNames().at(i), std::make_unique<CardSectionReport>(
                                            slotNames().at(i), store::RiskCardLibrary::sectionTitle(sections.at(i)),
                                            QStringLiteral("TESTO")));
    }
    // The integrative sub-report reads INTEGRATIVE from the card row itself, not from the entries.
    setSubReport(kIntegrativeSlot,
                 std::make_unique<CardSectionReport>(kIntegrativeSlot, store::RiskCardLibrary::integrativeTitle(),
                                                     QStringLiteral("INTEGRATIVE")));
    // Entries are keyed by ID_SCHEDA and lower-cased SEZIONE, and formatDetail lower-cases the
    // section key too, so the case stored in SEZIONE does not matter.
    for (const store::DbRow& entry : entries) {
        entries_[entry.integer(QStringLiteral("ID_SCHEDA"))][entry.text(QStringLiteral("SEZIONE")).toLower()].append(
            entry);
    }
    setRows(std::move(cards));
}

QList<store::DbRow> RiskCardReport::readCards(store::Database& db, qint64 idpos) {
    return store::PosRiskCards::printable(db, idpos);
}

QList<store::DbRow> RiskCardReport::readCard(store::Database& db, qint64 idpos, qint64 cardId) {
    return store::PosRiskCards::printable(db, idpos, cardId);
}

QList<store::DbRow> RiskCardReport::readEntries(store::Database& db, const QList<store::DbRow>& cards) {
    QList<store::DbRow> entries;
    // A card ID met again is skipped, so cards with IDs 7, 7 and 9 cost two entry queries, not
    // three, and no entry is listed twice.
    QSet<qint64> done;
    for (const store::DbRow& card : cards) {
        const qint64 id = card.integer(QStringLiteral("ID"));
        if (!done.contains(id)) {
            done.insert(id);
            entries.append(store::PosRiskCards::entries(db, id));
        }
    }
    return entries;
}

std::unique_ptr<RiskCardReport> RiskCardReport::forCard(store::Database& db, qint64 idpos, qint64 cardId) {
    QList<store::DbRow> cards = readCard(db, idpos, cardId);
    const QList<store::DbRow> entries = readEntries(db, cards);
    auto report = std::make_unique<RiskCardReport>(cards, entries);
    // Phase names are read per POS, not per card; formatDetail uses them to caption the
    // Lavorazioni field.
    report->phaseNames_ = store::RiskCardLibrary::phaseNames(db, idpos);
    // With no card found, the captions stay those set by the constructor.
    if (!cards.isEmpty()) {
        const QString title = QStringLiteral("Scheda %1 - %2")
                                  .arg(cards.first().text(QStringLiteral("NUM_S")),
                                       cards.first().text(QStringLiteral("Scheda")).trimmed());
        report->setPreviewCaption(title);
        report->setDocumentName(title);
    }
    return report;
}

std::unique_ptr<RiskCardReport> RiskCardReport::forPos(store::Database& db, qint64 idpos) {
    QList<store::DbRow> cards = readCards(db, idpos);
    const QList<store::DbRow> entries = readEntries(db, cards);
    auto report = std::make_unique<RiskCardReport>(cards, entries);
    report->phaseNames_ = store::RiskCardLibrary::phaseNames(db, idpos);
    return report;
}

void RiskCardReport::reportStart() {
    // Counts the cards formatted since this reset, so the first card of a run starts without a
    // page break.
    printed_ = 0;
}

void RiskCardReport::reportHeader(ReportComposer& c) {
    // Only an empty report prints here; with cards, everything comes from formatDetail.
    if (rows().isEmpty()) {
        c.heading(QStringLiteral("Schede di rischio"), 1);
        c.paragraph(QStringLiteral("Nessuna scheda di rischio è collegata alle lavorazioni di questo POS."));
    }
}

void RiskCardReport::formatDetail(ReportComposer& c, const store::DbRow& row) {
    // Post-increment: the first card sees 0 and gets no break, and every later card starts on a
    // new page.
    if (printed_++ > 0) {
        c.pageBreak();
    }
    c.heading(QStringLiteral("Scheda %1 - %2")
                  .arg(row.text(QStringLiteral("NUM_S")), row.text(QStringLiteral("Scheda")).trimmed()),
              1);
    QList<Field> fields;
    const QString firm = row.text(QStringLiteral("RAG_SOCIALE")).trimmed();
    // The Impresa field appears only with a firm name; the VAT number is added after it when one
    // is given.
    if (!firm.isEmpty()) {
        const QString vat = row.text(QStringLiteral("PART_IVA")).trimmed();
        fields.append(
            {QStringLiteral("Impresa"), vat.isEmpty() ? firm : QStringLiteral("%1 - P. IVA %2").arg(firm, vat)});
    }
    const QString work = row.text(QStringLiteral("pos")).trimmed();
    const QString description = row.text(QStringLiteral("DESCRIZIONE")).trimmed();
    // Lavoro is always listed: work P12 with no description reads just P12, otherwise P12 -
    // description.
    fields.append(
        {QStringLiteral("Lavoro"), description.isEmpty() ? work : work + QStringLiteral(" - ") + description});
    fields.append({QStringLiteral("Lavorazioni"),
                   store::RiskCardLibrary::phasesCaption(row.text(QStringLiteral("Lavorazioni")), phaseNames_)});
    c.fields(fields);
    c.spacing(2);

    // A card without entries gives an empty hash, so each section gets no rows and its box is left
    // out.
    const auto& cardEntries = entries_.value(row.integer(QStringLiteral("ID")));
    const QStringList& sections = store::RiskCardLibrary::sectionKeys();
    for (int i = 0; i < sections.size(); ++i) {
        Report* section = subReport(slotNames().at(i));
        // The same sub-report serves every card: its rows are replaced before each compose, so
        // nothing carries over from the previous card.
        section->setRows(cardEntries.value(sections.at(i).toLower()));
        composeSlot(c, slotNames().at(i));
    }
    Report* integrative = subReport(kIntegrativeSlot);
    integrative->setRows({row});
    composeSlot(c, kIntegrativeSlot);
}

}  // namespace output
