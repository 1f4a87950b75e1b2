#pragma once

#include <QWidget>
#include <optional>

#include "store/DbRow.h"

class QAction;
class QMenu;
class QPushButton;

namespace store {
class Database;
}
namespace util {
class QueryGrid;
class RowDeletionMenu;
}  // namespace util

namespace pos {

// Tab 9, "9 Misure Preventive, Protettive, Integrative": the risk cards of the POS with the work
// phases each concerns. A click on a card pops up the band `schede`: "Aggiungi Fase Lavorativa"
// (`lavorazioni`), "Modifica Scheda" (`modifica`), "Scegli altra Versione" (`ripristina`) and
// "Visualizza/Stampa Scheda" (`visualizza`), the last three only for a card that concerns some phase.
// Below the list, "Aggiungi Nuova Scheda" adds a card to the library and "Visualizza Schede Esempio"
// opens the sample cards.
class RiskCardsTab : public QWidget {
    Q_OBJECT
public:
    // The card list has no row-deletion menu; menu is taken for symmetry with the other tabs.
    RiskCardsTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent = nullptr);

    void load(qint64 idpos);
    void reload();
    qint64 posId() const { return idpos_; }

    util::QueryGrid* list() const { return list_; }
    QMenu* band() const { return band_; }
    QAction* tool(const QString& key) const;
    QPushButton* newCardButton() const { return newCard_; }
    QPushButton* samplesButton() const { return samples_; }
    // The card row last clicked (ID_SCHEDA, NUM_S, Scheda, Lavorazioni), if any.
    std::optional<store::DbRow> clickedCard() const { return clicked_; }

    // The sample cards in the program's folder.
    static QString samplesPath();
    static const QString kSamplesFileName;  // "Vellaro2 - Schede Esempio.pdf"

    // Runs a tool of the band `schede` for the card last clicked, by key.
    void toolClicked(const QString& key);
    // "Aggiungi Nuova Scheda" and "Visualizza Schede Esempio".
    void addCard();
    void openSamples();

private:
    void cardClicked(const store::DbRow& row, const QPoint& at);
    void addPhases(const store::DbRow& card);
    void editCard(const store::DbRow& card);
    void chooseVersion(const store::DbRow& card);
    void showCard(const store::DbRow& card);
    void selectCard(qint64 cardId);
    void reportError(const QString& message);

    store::Database& db_;
    qint64 idpos_ = 0;
    util::QueryGrid* list_;
    QMenu* band_;
    QPushButton* newCard_;
    QPushButton* samples_;
    std::optional<store::DbRow> clicked_;
};

}  // namespace pos
