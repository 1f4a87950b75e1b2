#pragma once

#include <QHash>

#include "output/Report.h"

namespace store {
class Database;
}

namespace output {

// The risk cards of a POS: one card per row, each on its own pages, with the firm, the work and the
// work phases it concerns, then its six parts, each printed by the sub-report in its slot: risks and
// effects, collective and personal protection, preventive measures, protective measures, and the
// supplementary text. The rows carry the firm's RAG_SOCIALE and PART_IVA, the link's ID_POS and
// Lavorazioni, the card's NUM_S, Scheda and ID, the version's INTEGRATIVE, the work code `pos` and the
// work's DESCRIZIONE. The section slots print the card's `SCHEDE_VOCI` entries.
class RiskCardReport : public Report {
public:
    static const QString kEffectsSlot;      // "subEffetti"
    static const QString kCollectiveSlot;   // "subdispositivi_C"
    static const QString kPersonalSlot;     // "subdispositivi_I"
    static const QString kMeasuresSlot;     // "submisure"
    static const QString kProtectiveSlot;   // "subprotettive"
    static const QString kIntegrativeSlot;  // "SubIntegrative"
    // The slots in print order.
    static const QStringList& slotNames();

    // cards: rows as readCards() gives them; entries: `SCHEDE_VOCI` rows of those cards.
    RiskCardReport(QList<store::DbRow> cards, const QList<store::DbRow>& entries);

    // The cards of the POS that concern at least one work phase (not "Nessuna"), by number.
    // Throw store::DatabaseError, as the other readers do.
    static QList<store::DbRow> readCards(store::Database& db, qint64 idpos);
    // One card version of the POS, whatever its phases.
    static QList<store::DbRow> readCard(store::Database& db, qint64 idpos, qint64 cardId);
    // The entries of the cards of those rows (column ID).
    static QList<store::DbRow> readEntries(store::Database& db, const QList<store::DbRow>& cards);

    // The report of one card of the POS, ready to run; captioned with the card's number and title.
    static std::unique_ptr<RiskCardReport> forCard(store::Database& db, qint64 idpos, qint64 cardId);
    // The report of all the POS's cards, ready to run.
    static std::unique_ptr<RiskCardReport> forPos(store::Database& db, qint64 idpos);

protected:
    void reportStart() override;
    // A POS without cards still gets a page that says so.
    void reportHeader(ReportComposer& composer) override;
    void formatDetail(ReportComposer& composer, const store::DbRow& row) override;

private:
    // Entries by card ID, then by section key in lower case.
    QHash<qint64, QHash<QString, QList<store::DbRow>>> entries_;
    int printed_ = 0;
    // The texts of the POS's activities by number in lower case, to name the work phases.
    QHash<QString, QString> phaseNames_;
};

}  // namespace output
