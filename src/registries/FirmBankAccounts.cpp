/*
 * Runs the bank page of the firm window. Tool clicks, grid clicks and Enter in the grid all lead
 * to a few state methods. These move the page between idle, a new account, an account shown and an
 * account being edited. Each state method sets flags_, chosen_, the visible and enabled tools and
 * whether the fields take input, and binding_ moves values between the fields and an account row.
 * Every successful save or delete ends with fillGrid and then resetIdle. Before the page moves to
 * another account, savePending runs, so typed data are stored first or the move is stopped.
 */
#include "registries/FirmBankAccounts.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "registries/BankAccountGridModel.h"
#include "registries/BankLookup.h"
#include "registries/FirmPrint.h"
#include "store/DataStore.h"
#include "store/FirmBankAccounts.h"
#include "util/BlankRule.h"
#include "util/Seams.h"
#include "util/Twips.h"
#include "util/widgets/BandSet.h"
#include "util/widgets/ToolShortcuts.h"

namespace registries {

namespace {

using util::BandSet;

// Band name under which the six tools are registered; tool() looks every tool up in it.
const QString kBand = QStringLiteral("SAL");
// Title of the prompts raised when a database call fails.
const QString kTitle = QStringLiteral("Azienda");

}  // namespace

FirmBankAccounts::FirmBankAccounts(QWidget* parent)
    : QMainWindow(parent),
      bands_(nullptr),
      model_(new BankAccountGridModel(this)),
      grid_(new QTableView(this)),
      identifier_(nullptr),
      form_(this) {
    setObjectName(QStringLiteral("PaginaBanche"));
    // The band holds the page's six tools; their keys are the strings that dispatch compares.
    bands_ =
        new BandSet(this, {{kBand,
                            QStringLiteral("Banche Barra Principale"),
                            BandSet::Kind::ToolBar,
                            {BandSet::Tool::command(QStringLiteral("salnuovo"), QStringLiteral("Nuovo")),
                             BandSet::Tool::command(QStringLiteral("salaprisel"), QStringLiteral("Apri Selezione")),
                             BandSet::Tool::command(QStringLiteral("salsalva"), QStringLiteral("Salva Nuovo")),
                             BandSet::Tool::command(QStringLiteral("salsalvab"), QStringLiteral("Salva Modifiche")),
                             BandSet::Tool::command(QStringLiteral("salelimina"), QStringLiteral("Elimina")),
                             BandSet::Tool::command(QStringLiteral("salstampa"), QStringLiteral("Stampa"))}}});
    connect(bands_, &BandSet::toolClicked, this, &FirmBankAccounts::dispatch);
    // Inside the firm's window, whose own tools take Ctrl+S and Ctrl+Shift+Canc.
    util::ToolShortcuts* keys = util::ToolShortcuts::of(this);
    keys->assign(bands_, QStringLiteral("salnuovo"), QKeySequence(Qt::CTRL | Qt::Key_N));
    keys->assign(bands_, QStringLiteral("salaprisel"), QKeySequence(Qt::CTRL | Qt::Key_O));
    // Both save tools share Ctrl+Shift+S; every state method below leaves one of the two hidden.
    keys->assign(bands_, QStringLiteral("salsalva"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    keys->assign(bands_, QStringLiteral("salsalvab"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    keys->assign(bands_, QStringLiteral("salelimina"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    keys->assign(bands_, QStringLiteral("salstampa"), QKeySequence(Qt::CTRL | Qt::Key_P));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 4, 0, 0);

    auto* accounts = new QGroupBox(QStringLiteral("Banche Associate"), central);
    accounts->setObjectName(QStringLiteral("FrameBancheAssociate"));
    auto* accountsLayout = new QVBoxLayout(accounts);
    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid_->setAccessibleName(accounts->title());
    grid_->setModel(model_);
    // The view never selects rows: the model paints the chosen row with the palette colours passed
    // to it below, and mark and unmark move that highlight.
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->setShowGrid(true);
    QHeaderView* header = grid_->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // Column 0 stretches, so its entry is unused; the other widths are in twips and are converted
    // to pixels for each column.
    const int widths[] = {0, 1387, 900, 900};
    for (int column = 1; column < BankAccountGridModel::kColumns; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, util::twipsToPixels(widths[column]));
    }
    model_->setSelectionColours(grid_->palette().color(QPalette::Active, QPalette::Highlight),
                                grid_->palette().color(QPalette::Active, QPalette::HighlightedText));
    // The filter catches Return and Enter on the grid to open the shown account.
    grid_->installEventFilter(this);
    // A click passes only the row number; chooseRow reads the account's ID from the model.
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) { chooseRow(index.row()); });
    accountsLayout->addWidget(grid_);
    layout->addWidget(accounts, 1);

    QGroupBox* fields = form_.frame(QStringLiteral("Dati Banca"), QStringLiteral("FrameDatiBanca"));
    auto* fieldGrid = new QGridLayout(fields);
    fieldGrid->setVerticalSpacing(2);
    fieldGrid->setHorizontalSpacing(10);
    identifier_ = form_.text(QStringLiteral("IdentificativoBanca"));
    // The slot gathers the eight account widgets that BankLookup is given to work on.
    BankSlot slot;
    slot.abi = form_.dropDown(QStringLiteral("ComboAbi(0)"));
    slot.cab = form_.dropDown(QStringLiteral("ComboCab(0)"));
    slot.account = form_.text(QStringLiteral("ContoBanca(0)"));
    slot.bankName = form_.text(QStringLiteral("Banca(0)"));
    slot.branch = form_.text(QStringLiteral("SportelloBanca(0)"));
    slot.comune = form_.text(QStringLiteral("ComuneBanca(0)"));
    slot.postalCode = form_.text(QStringLiteral("CapBanca(0)"));
    slot.province = form_.text(QStringLiteral("ProvinciaBanca(0)"));
    // The identifier spans three columns of row 0; the other fields take one column each, except
    // the bank name, which takes two.
    RegistryForm::addField(fieldGrid, form_.label(QStringLiteral("Identificativo Banca"), identifier_), identifier_, 0,
                           0, 3);
    RegistryForm::addField(fieldGrid, form_.label(QStringLiteral("ABI"), slot.abi), slot.abi, 1, 0);
    RegistryForm::addField(fieldGrid, form_.label(QStringLiteral("CAB"), slot.cab), slot.cab, 1, 1);
    RegistryForm::addField(fieldGrid, form_.label(QStringLiteral("Numero Conto"), slot.account), slot.account, 1, 2);
    RegistryForm::addField(fieldGrid, form_.label(QStringLiteral("Banca"), slot.bankName), slot.bankName, 2, 0, 2);
    RegistryForm::addField(fieldGrid, form_.label(QStringLiteral("Sportello"), slot.branch), slot.branch, 2, 2);
    RegistryForm::addField(fieldGrid, form_.label(QStringLiteral("Comune"), slot.comune), slot.comune, 3, 0);
    RegistryForm::addField(fieldGrid, form_.label(QStringLiteral("C.A.P."), slot.postalCode), slot.postalCode, 3, 1);
    RegistryForm::addField(fieldGrid, form_.label(QStringLiteral("Provincia"), slot.province), slot.province, 3, 2);
    for (int column = 0; column < 3; ++column) {
        fieldGrid->setColumnStretch(column, 1);
    }
    layout->addWidget(fields);
    setCentralWidget(central);
    lookup_ = new BankLookup(BankVariant::Firm, slot, this);

    // Each widget is paired with the column it shows and writes: values() gives what insert and
    // update store, and show() and clear() fill and empty the fields.
    binding_.add(identifier_, QStringLiteral("ID_BANCA"));
    binding_.add(slot.abi, QStringLiteral("ABI"));
    binding_.add(slot.cab, QStringLiteral("CAB"));
    binding_.add(slot.account, QStringLiteral("NUM_CONTO"));
    binding_.add(slot.comune, QStringLiteral("COMUNE"));
    binding_.add(slot.province, QStringLiteral("PROVINCIA"));
    binding_.add(slot.postalCode, QStringLiteral("CAP"));
    binding_.add(slot.bankName, QStringLiteral("BANCA"));
    binding_.add(slot.branch, QStringLiteral("SPORTELLO"));

    // The ABI list is loaded once; with no firm set yet, the grid starts with the opening empty
    // rows.
    lookup_->loadAbiList();
    clearGrid();
}

QAction* FirmBankAccounts::tool(const QString& key) const {
    return bands_->tool(kBand, key);
}

QString FirmBankAccounts::identifier() const {
    return identifier_->text();
}

void FirmBankAccounts::reportError(const store::DatabaseError& error) {
    util::Seams::prompts().error(kTitle, error.message());
}

void FirmBankAccounts::setFieldsEnabled(bool enabled) {
    form_.setEnabled(enabled);
}

void FirmBankAccounts::dispatch(const QString& key) {
    // Keys that are not listed here are ignored.
    if (key == QStringLiteral("salnuovo")) {
        startNew();
    } else if (key == QStringLiteral("salaprisel")) {
        edit();
    } else if (key == QStringLiteral("salsalva")) {
        insert();
    } else if (key == QStringLiteral("salsalvab")) {
        update();
    } else if (key == QStringLiteral("salelimina")) {
        remove();
    } else if (key == QStringLiteral("salstampa")) {
        // Printing needs a firm key; with none set the tool does nothing.
        if (firm_ != 0) {
            FirmPrint::printKey(firm_, this);
        }
    }
}

bool FirmBankAccounts::eventFilter(QObject* watched, QEvent* event) {
    // Only Return and Enter on the grid are consumed; other keys and other watched objects go on
    // to QMainWindow.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            edit();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void FirmBankAccounts::clearGrid() {
    // Used when no firm is shown: no accounts, only the opening count of empty rows.
    model_->setAccounts({}, BankAccountGridModel::kOpeningEmptyRows);
}

void FirmBankAccounts::fillGrid() {
    QList<BankAccountGridModel::Account> accounts;
    try {
        for (const store::DbRow& row : store::FirmBankAccounts::of(store::DataStore::work(), firm_)) {
            // Each row gives the account's ID, kept for idAt and rowOf, and the four texts shown:
            // identifier, account number, ABI and CAB.
            accounts.append({row.integer(QStringLiteral("ID")),
                             {row.text(QStringLiteral("ID_BANCA")), row.text(QStringLiteral("NUM_CONTO")),
                              row.text(QStringLiteral("ABI")), row.text(QStringLiteral("CAB"))}});
        }
    } catch (const store::DatabaseError& error) {
        // On a failed read the error is shown and the grid keeps its previous rows.
        reportError(error);
        return;
    }
    // The stored accounts are followed by the trailing empty rows; a click on one of those rows
    // starts a new account.
    model_->setAccounts(accounts, BankAccountGridModel::kTrailingEmptyRows);
}

void FirmBankAccounts::setBandToIdle() {
    // Idle band: Nuovo is enabled, Salva Nuovo is visible but disabled and Salva Modifiche is
    // hidden. Elimina and Stampa are not touched.
    tool(QStringLiteral("salnuovo"))->setEnabled(true);
    tool(QStringLiteral("salsalva"))->setVisible(true);
    tool(QStringLiteral("salsalva"))->setEnabled(false);
    tool(QStringLiteral("salaprisel"))->setEnabled(false);
    tool(QStringLiteral("salsalvab"))->setVisible(false);
}

void FirmBankAccounts::resetIdle() {
    // Back to idle: no flags, no account chosen, and the fields empty and disabled.
    setBandToIdle();
    flags_ = Flags();
    chosen_ = 0;
    binding_.clear();
    setFieldsEnabled(false);
}

bool FirmBankAccounts::savePending() {
    // Example: an account is being edited and the user clicks another row. update runs first; if
    // it fails (the failure is already reported), this returns false and the caller stays on the
    // edited account.
    if (flags_.editing && !flags_.inserted && !flags_.updated && !update()) {
        return false;
    }
    // A new account with an empty identifier is not saved, and this still returns true. Each
    // successful save calls resetIdle, which clears the flags, so at most one of these two saves
    // runs.
    if (flags_.isNew && !identifier().isEmpty() && !flags_.inserted && !flags_.updated && !insert()) {
        return false;
    }
    return true;
}

void FirmBankAccounts::startNew() {
    // If the pending save fails, the page stays as it is.
    if (!savePending()) {
        return;
    }
    flags_ = Flags();
    flags_.isNew = true;
    chosen_ = 0;
    tool(QStringLiteral("salsalva"))->setVisible(true);
    tool(QStringLiteral("salsalva"))->setEnabled(true);
    tool(QStringLiteral("salaprisel"))->setEnabled(false);
    tool(QStringLiteral("salsalvab"))->setVisible(false);
    // No row stays marked while a new account is typed.
    model_->unmark();
    binding_.clear();
    setFieldsEnabled(true);
}

void FirmBankAccounts::chooseRow(int row) {
    // The ID is read before savePending, because a save refills the grid and may move rows; rowOf
    // then finds the account's new row by its ID.
    const qint64 id = model_->idAt(row);
    if (!savePending()) {
        return;
    }
    // ID 0 is an empty row, so the click starts a new account.
    if (id == 0) {
        startNew();
        return;
    }
    row = model_->rowOf(id);
    if (row < 0) {
        return;  // no longer stored
    }
    model_->mark(row);
    chosen_ = id;
    flags_ = Flags();
    tool(QStringLiteral("salsalva"))->setVisible(true);
    tool(QStringLiteral("salsalva"))->setEnabled(false);
    tool(QStringLiteral("salsalvab"))->setVisible(false);
    tool(QStringLiteral("salaprisel"))->setEnabled(true);
    // A shown account stays read-only until edit is called.
    setFieldsEnabled(false);
    try {
        const auto account = store::FirmBankAccounts::read(store::DataStore::work(), id);
        binding_.clear();
        if (account) {
            // An ID with no stored account leaves the fields empty.
            binding_.show(*account);
        }
    } catch (const store::DatabaseError& error) {
        reportError(error);
    }
}

void FirmBankAccounts::edit() {
    // Opens the shown account: the fields take input and Salva Modifiche replaces Salva Nuovo. The
    // editing flag then makes savePending and savePendingOnClose update the account.
    if (chosen_ == 0) {
        return;  // no account chosen: nothing to open
    }
    flags_.editing = true;
    setFieldsEnabled(true);
    tool(QStringLiteral("salnuovo"))->setEnabled(true);
    tool(QStringLiteral("salsalva"))->setVisible(false);
    tool(QStringLiteral("salsalva"))->setEnabled(false);
    tool(QStringLiteral("salaprisel"))->setEnabled(false);
    tool(QStringLiteral("salsalvab"))->setVisible(true);
    identifier_->setFocus(Qt::OtherFocusReason);
}

bool FirmBankAccounts::insert() {
    // An account needs the firm's owner, read through the owner callback; an unset callback is
    // checked as an empty string. A refusal returns false, which stops savePending and the close.
    if (util::BlankRule::isBlank(owner ? owner() : QString())) {
        util::Seams::prompts().warning(QCoreApplication::applicationName(),
                                       QStringLiteral("Attenzione! È obbligatorio inserire il titolare dell'Azienda"));
        return false;
    }
    try {
        // The new account is stored under firm_ with the values currently in the fields.
        store::FirmBankAccounts::insert(store::DataStore::work(), firm_, binding_.values());
    } catch (const store::DatabaseError& error) {
        reportError(error);
        return false;
    }
    flags_.inserted = true;
    fillGrid();
    resetIdle();
    return true;
}

bool FirmBankAccounts::update() {
    try {
        // Overwrites the chosen account (chosen_) with the field values; unlike insert, it does
        // not check the owner.
        store::FirmBankAccounts::update(store::DataStore::work(), chosen_, binding_.values());
    } catch (const store::DatabaseError& error) {
        reportError(error);
        return false;
    }
    flags_.updated = true;
    fillGrid();
    resetIdle();
    return true;
}

void FirmBankAccounts::remove() {
    const qint64 id = chosen_;
    if (id == 0) {
        return;
    }
    // The question names the account by the identifier field.
    if (!util::Seams::prompts().question(QStringLiteral("Conferma Eliminazione dati"),
                                         QStringLiteral("Eliminare ") + identifier() + QStringLiteral("?"),
                                         util::Prompts::Icon::Information)) {
        // Answering No shows the account again through chooseRow, which first saves any edit of it
        // that is still pending.
        chooseRow(model_->rowOf(id));
        return;
    }
    try {
        store::FirmBankAccounts::remove(store::DataStore::work(), id);
    } catch (const store::DatabaseError& error) {
        reportError(error);
        return;
    }
    fillGrid();
    resetIdle();
}

bool FirmBankAccounts::savePendingOnClose() {
    // Unlike savePending, this does not look at inserted and updated, which resetIdle clears after
    // every successful save anyway. It returns the save's own result, so a failed save refuses the
    // close.
    if (flags_.isNew && !identifier().isEmpty()) {
        return insert();
    }
    if (flags_.editing) {
        return update();
    }
    return true;
}

}  // namespace registries
