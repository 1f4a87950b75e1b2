/*
 * Shows the risk cards of a POS, letter g) of the annex, and lets the user act on each card
 * through a pop-up menu. load sets the POS id and reads its cards. A click on a row stores the row
 * in clicked_ and opens the menu, whose actions add work phases, edit the card, pick another
 * version or preview it. Each action opens a modal dialog or report, writes through the risk card
 * library, reads the list again and selects the resulting card by id, which also makes it
 * clicked_. Cards whose phases column holds the library's none value are shown in grey and only
 * accept phases.
 */
#include "pos/RiskCardsTab.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "output/RiskCardReport.h"
#include "output/widgets/ReportOutput.h"
#include "pos/ActivitiesTab.h"
#include "pos/CardEditorDialog.h"
#include "pos/CardVersionDialog.h"
#include "pos/PosWidgets.h"
#include "pos/WorkPhaseDialog.h"
#include "store/Database.h"
#include "store/RiskCardLibrary.h"
#include "util/AppPaths.h"
#include "util/Seams.h"
#include "util/widgets/QueryGrid.h"
#include "util/widgets/RowDeletionMenu.h"

namespace pos {

namespace {

// Column key of the phases text in the card rows. It decides both which rows are grey and which
// menu tools are enabled.
const QString kPhasesColumn = QStringLiteral("Lavorazioni");

// One menu action. key becomes the action's object name, which tool() searches and toolClicked
// dispatches on; caption is UTF-8 text.
struct ToolSpec {
    const char* key;
    const char* caption;
};
// The band `schede`, in its order.
const ToolSpec kTools[] = {
    {"lavorazioni", "Aggiungi Fase Lavorativa"},
    {"modifica", "Modifica Scheda"},
    {"ripristina", "Scegli altra Versione"},
    {"visualizza", "Visualizza/Stampa Scheda"},
};

// The comparison trims and ignores case, so a cell holding the none value in lower case with
// surrounding spaces counts as concerning no phase.
bool concernsNoPhase(const store::DbRow& card) {
    return card.text(kPhasesColumn).trimmed().compare(store::RiskCardLibrary::kNone, Qt::CaseInsensitive) == 0;
}

// Cards that concern no work phase are left out of the printed cards: their rows are shown muted.
class MutedRowDelegate : public QStyledItemDelegate {
public:
    MutedRowDelegate(const util::QueryGrid* grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QList<store::DbRow>& rows = grid_->rows();
        // The row index is checked against the grid's rows, so a model row beyond the loaded list
        // is painted normally.
        if (index.row() < rows.size() && concernsNoPhase(rows.at(index.row()))) {
            option->palette.setColor(QPalette::Text, QColor(0x80, 0x80, 0x80));
        }
    }

private:
    const util::QueryGrid* grid_;
};

}  // namespace

const QString RiskCardsTab::kSamplesFileName = QStringLiteral("Vellaro2 - Schede Esempio.pdf");

RiskCardsTab::RiskCardsTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : QWidget(parent), db_(db) {
    // The row-deletion menu is not used here; cards change only through the band menu built below.
    Q_UNUSED(menu);
    setObjectName(QStringLiteral("tabSchede"));
    auto* outer = new QVBoxLayout(this);
    QVBoxLayout* layout = nullptr;
    QGroupBox* box =
        TabParts::frame(this, QStringLiteral("MISURE PREVENTIVE - PROTETTIVE - INTEGRATIVE"),
                        QStringLiteral("Elementi di cui al D.Lgs. 81/2008, Allegato XV, p.to 3.2, lett. g)"), &layout);
    box->setObjectName(QStringLiteral("frameSchede"));
    outer->addWidget(box);
    layout->addWidget(posui::paragraph(
        QStringLiteral("La presente Sezione è sviluppata con un approccio \"per rischio\". Ogni rischio, identificato "
                       "come presente e relativo alle proprie lavorazioni, sarà sviluppato ed analizzato in un'area "
                       "del documento appositamente riservata. Per ogni rischio, identificato come presente e relativo "
                       "alle proprie lavorazioni, saranno specificate le misure preventive e protettive "
                       "organizzative, tecniche e/o procedurali che l'Impresa ritiene idoneo applicare. Eventualmente, "
                       "le stesse, si possono ritenere integrative a quanto previsto in altri documenti di cantiere."),
        box));

    auto* heading = new QHBoxLayout;
    heading->addWidget(TabParts::heading(box, QStringLiteral("Schede di rischio")));
    heading->addWidget(TabParts::hintIcon(box, QStringLiteral("infoSchede"),
                                          QStringLiteral("Misure Preventive Protettive Integrative"),
                                          QStringLiteral("Cliccare sul rischio al quale si vogliono:\r\n"
                                                         "Collegare Fasi di lavorazione\r\n"
                                                         "Modificare la scheda per questo pos e i successivi\r\n"
                                                         "Ripristinare una versione precedente\r\n"
                                                         "Visualizzare la scheda"),
                                          50000));
    heading->addStretch(1);
    layout->addLayout(heading);

    list_ = new util::QueryGrid({{QStringLiteral("#"), QStringLiteral("NUM_S"), 48},
                                 {QStringLiteral("Rischio"), QStringLiteral("Scheda")},
                                 {QStringLiteral("Lavorazioni"), kPhasesColumn, 200}},
                                box);
    list_->setObjectName(QStringLiteral("lstSchede"));
    // The delegate reads the grid's current rows at paint time, so the grey rows follow each
    // reload.
    list_->setItemDelegate(new MutedRowDelegate(list_, list_));
    layout->addWidget(list_, 1);

    newCard_ = new QPushButton(QStringLiteral("Aggiungi Nuova Scheda"), box);
    newCard_->setObjectName(QStringLiteral("nuovaScheda"));
    samples_ = new QPushButton(QStringLiteral("Visualizza Schede Esempio"), box);
    samples_->setObjectName(QStringLiteral("schedeEsempio"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(samples_);
    buttons->addStretch(1);
    buttons->addWidget(newCard_);
    layout->addLayout(buttons);

    band_ = new QMenu(this);
    band_->setObjectName(QStringLiteral("schede"));
    for (const ToolSpec& spec : kTools) {
        auto* action = new QAction(QString::fromUtf8(spec.caption), band_);
        action->setObjectName(QLatin1String(spec.key));
        band_->addAction(action);
        // Each action passes its own key, so one slot serves all four tools.
        connect(action, &QAction::triggered, this, [this, action] { toolClicked(action->objectName()); });
    }

    connect(list_, &util::QueryGrid::rowClicked, this, &RiskCardsTab::cardClicked);
    connect(newCard_, &QPushButton::clicked, this, &RiskCardsTab::addCard);
    connect(samples_, &QPushButton::clicked, this, &RiskCardsTab::openSamples);
}

QAction* RiskCardsTab::tool(const QString& key) const {
    // Finds the action by the key set as its object name; a key not among the four gives null.
    return band_->findChild<QAction*>(key);
}

QString RiskCardsTab::samplesPath() {
    return QDir(util::AppPaths::programFolder()).filePath(kSamplesFileName);
}

void RiskCardsTab::load(qint64 idpos) {
    idpos_ = idpos;
    // A new POS forgets the previously clicked card, so no tool can act on a card of another POS.
    clicked_.reset();
    reload();
}

void RiskCardsTab::reload() {
    try {
        list_->setRows(store::RiskCardLibrary::cardsOfPos(db_, idpos_));
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
    }
}

void RiskCardsTab::cardClicked(const store::DbRow& row, const QPoint& at) {
    clicked_ = row;
    // Edit, version and preview are disabled for a card with no phase; adding phases stays
    // available for every card.
    const bool somePhase = !concernsNoPhase(row);
    for (const char* key : {"modifica", "ripristina", "visualizza"}) {
        tool(QLatin1String(key))->setEnabled(somePhase);
    }
    band_->popup(at);
}

void RiskCardsTab::toolClicked(const QString& key) {
    // Nothing happens until a row has been clicked or selected after the last load.
    if (!clicked_) {
        return;
    }
    const store::DbRow card = *clicked_;
    if (key == QLatin1String("lavorazioni")) {
        addPhases(card);
    } else if (concernsNoPhase(card)) {
        return;  // the other tools are disabled for such a card
    } else if (key == QLatin1String("modifica")) {
        editCard(card);
    } else if (key == QLatin1String("ripristina")) {
        chooseVersion(card);
    } else if (key == QLatin1String("visualizza")) {
        showCard(card);
    }
}

void RiskCardsTab::addPhases(const store::DbRow& card) {
    const qint64 cardId = card.integer(QStringLiteral("ID_SCHEDA"));
    WorkPhaseDialog dialog(db_, idpos_, cardId, this);
    // Each save in the dialog reloads the list at once; the final reload and selection make the
    // card current again after the dialog closes.
    connect(&dialog, &WorkPhaseDialog::saved, this, &RiskCardsTab::reload);
    dialog.exec();
    reload();
    selectCard(cardId);
}

void RiskCardsTab::editCard(const store::DbRow& card) {
    const qint64 cardId = card.integer(QStringLiteral("ID_SCHEDA"));
    store::CardContent before;
    try {
        before = store::RiskCardLibrary::content(db_, cardId);
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
        return;
    }
    CardEditorDialog dialog(static_cast<int>(card.integer(QStringLiteral("NUM_S"))), before, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const store::CardContent after = dialog.content();
    if (after == before) {
        return;  // nothing changed: no new version
    }
    // version starts at the edited card's id, so if the store fails the list still selects the
    // original card. On success, editForPos returns the id to select.
    qint64 version = cardId;
    try {
        version = store::RiskCardLibrary::editForPos(db_, idpos_, cardId, after);
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
    }
    reload();
    selectCard(version);
}

void RiskCardsTab::chooseVersion(const store::DbRow& card) {
    const qint64 cardId = card.integer(QStringLiteral("ID_SCHEDA"));
    CardVersionDialog dialog(db_, idpos_, cardId, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const qint64 chosen = dialog.chosenId();
    try {
        // Relinks the POS from the clicked card to the chosen version. The list is reloaded and
        // the chosen id is selected even on failure; no row matches if the link did not move.
        store::RiskCardLibrary::moveLink(db_, idpos_, cardId, chosen);
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
    }
    reload();
    selectCard(chosen);
}

void RiskCardsTab::showCard(const store::DbRow& card) {
    std::unique_ptr<output::RiskCardReport> report;
    try {
        report = output::RiskCardReport::forCard(db_, idpos_, card.integer(QStringLiteral("ID_SCHEDA")));
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
        return;
    }
    // Opens the card report in preview mode with the window as parent; an unsuccessful result's
    // error text is shown.
    const output::OutputResult result = output::ReportOutput::run(*report, output::OutputMode::Preview, {}, window());
    if (!result) {
        reportError(result.error);
    }
}

void RiskCardsTab::addCard() {
    int number = 0;
    try {
        // The editor shows the free number read at opening. The card is stored with the free
        // number read again after the editor closes, so the two can differ if a card took that
        // number meanwhile.
        number = store::RiskCardLibrary::nextFreeNumber(db_);
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
        return;
    }
    CardEditorDialog dialog(number, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    qint64 id = 0;
    try {
        id = store::RiskCardLibrary::addCard(db_, store::RiskCardLibrary::nextFreeNumber(db_), dialog.content());
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
        return;
    }
    reload();
    // Selecting by the returned id finds the card only if cardsOfPos lists it for this POS;
    // otherwise the selection is left as it was.
    selectCard(id);
}

void RiskCardsTab::openSamples() {
    const QString path = samplesPath();
    // A missing file and a failed open each get their own warning, with the path shown in native
    // separators.
    if (!QFileInfo::exists(path)) {
        util::Seams::prompts().warning(
            posui::title(), QStringLiteral("Attenzione! Il file delle schede di esempio non è stato trovato:\n%1")
                                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!util::Seams::desktop().openFile(path)) {
        util::Seams::prompts().warning(
            posui::title(), QStringLiteral("Attenzione! Impossibile aprire il file delle schede di esempio:\n%1\n"
                                           "Verificare che sia installato un programma per la lettura dei file PDF.")
                                .arg(QDir::toNativeSeparators(path)));
    }
}

void RiskCardsTab::selectCard(qint64 cardId) {
    const QList<store::DbRow>& rows = list_->rows();
    for (int i = 0; i < rows.size(); ++i) {
        // Rows are matched by ID_SCHEDA. The first match becomes current, is scrolled into view
        // and becomes clicked_, so a later menu action acts on it.
        if (rows.at(i).integer(QStringLiteral("ID_SCHEDA")) == cardId) {
            const QModelIndex index = list_->model()->index(i, 0);
            list_->setCurrentIndex(index);
            list_->scrollTo(index);
            clicked_ = rows.at(i);
            return;
        }
    }
}

void RiskCardsTab::reportError(const QString& message) {
    // Every error of this tab goes through the prompts seam with the common POS title.
    util::Seams::prompts().error(posui::title(), message);
}

}  // namespace pos
