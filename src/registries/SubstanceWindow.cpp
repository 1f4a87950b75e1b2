/*
 * Maintains the register of dangerous substances and mixtures in a main window with two tabs: a
 * list, and a form for one substance. The form holds name, typology and producer, CLP pictograms,
 * signal word, DPI, an attached safety sheet and the linked H/P or R/S phrases. Toolbar keys go
 * through dispatch to startNew, saveNew, saveChanges and removeCurrent. A single click on a list
 * row only selects it for deletion. A double click loads it into the enabled second tab.
 * currentId_ is the shared state: zero means a substance not yet saved, and phrase or sheet
 * actions need it above zero. Phrases are added through SubstancePhraseDialog and deleted from a
 * popup menu on the phrase tree. Any return to the first tab resets the form.
 */
#include "registries/SubstanceWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "registries/SubstancePhraseDialog.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/SubstanceRegistry.h"
#include "util/AppPaths.h"
#include "util/FileCopy.h"
#include "util/FileErrorText.h"
#include "util/ProgramName.h"
#include "util/ProgramState.h"
#include "util/Seams.h"
#include "util/Twips.h"
#include "util/widgets/BandSet.h"
#include "util/widgets/CornerGrip.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/FrameActivation.h"
#include "util/widgets/MainEntry.h"
#include "util/widgets/QueryGrid.h"
#include "util/widgets/ToolShortcuts.h"
#include "util/widgets/TypeAhead.h"
#include "util/widgets/WindowHost.h"

namespace registries {

namespace {

using store::SubstanceRegistry;
using util::BandSet;

// The band key and the tool keys below are the names that dispatch and showTools compare against.
const QString kBand = QStringLiteral("Azienda");
const QString kNew = QStringLiteral("nuovo");
const QString kInsert = QStringLiteral("salva");
const QString kUpdate = QStringLiteral("salvab");
const QString kDelete = QStringLiteral("elimina");
const QString kExit = QStringLiteral("uscita");
// Help topic shown by the host when the window opens and whenever its frame is activated.
const QString kHelp = QStringLiteral("SOSTANZE");
const QString kSecondTab = QStringLiteral("Sostanza Selezionata/Nuova Sostanza");
const QString kSecondTabChosen = QStringLiteral("Sostanza Selezionata");
const QString kReadFailed = QStringLiteral("Impossibile leggere le sostanze.");

// Holds the id of the substance–phrase link row, read on click and passed to unlink.
constexpr int kLinkRole = Qt::UserRole;
// Both minimum sizes are in twips and converted with twipsToPixels in the constructor.
constexpr int kMinimumWidth = 8565;
constexpr int kMinimumHeight = 7770;

// A single toolbar band with the five commands of the window.
QList<BandSet::Band> bandsOfWindow() {
    return {{kBand,
             QStringLiteral("Azienda Barra Principale"),
             BandSet::Kind::ToolBar,
             {BandSet::Tool::command(kNew, QStringLiteral("Nuovo")),
              BandSet::Tool::command(kInsert, QStringLiteral("Salva Nuovo")),
              BandSet::Tool::command(kUpdate, QStringLiteral("Salva Modifiche")),
              BandSet::Tool::command(kDelete, QStringLiteral("Elimina")),
              BandSet::Tool::command(kExit, QStringLiteral("Esci"))}}};
}

// Editable, but NoInsert keeps typed text out of the item list; the type-ahead completes from the
// items.
QComboBox* choiceBox(const QString& objectName, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(30);
    // Sized by that length, not by measuring thousands of entries.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    util::MainEntry::mark(box);
    util::TypeAhead::install(box);
    return box;
}

// Replaces the items while keeping the text the user had typed. Example: "Acetone" stays in the
// edit field even if the new list lacks it, because index -1 selects no item and setEditText
// restores the text. Signals are blocked so listeners never see the emptied box.
void refill(QComboBox* box, const QStringList& values) {
    const QString text = box->currentText();
    box->blockSignals(true);
    box->clear();
    box->addItems(values);
    box->setCurrentIndex(-1);
    box->setEditText(text);
    box->blockSignals(false);
}

}  // namespace

const QString SubstanceWindow::kTitle = QStringLiteral("Sostanze e Miscele Pericolose");
const QString SubstanceWindow::kMissingFields = QStringLiteral("Vanno inseriti sia la sostanza sia il produttore!");
const QString SubstanceWindow::kDuplicate = QStringLiteral("Attenzione! Questa sostanza è già stata inserita!");
const QString SubstanceWindow::kDeleteQuestion = QStringLiteral("Eliminare la sostanza Selezionata?");
const QString SubstanceWindow::kDeletePhrase = QStringLiteral("Eliminare la Frase Selezionata?");
const QString SubstanceWindow::kSafetySheetFolder = QStringLiteral("SchedeSicurezza");

SubstanceWindow::SubstanceWindow(store::Database& db, QWidget* parent)
    : QMainWindow(parent), db_(db), bands_(new BandSet(this, bandsOfWindow())), tabs_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("Sostanzeper"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(util::twipsToPixels(kMinimumWidth), util::twipsToPixels(kMinimumHeight));
    connect(bands_, &BandSet::toolClicked, this, &SubstanceWindow::dispatch);
    // Passed in a fixed order; the empty string leaves one position without a tool.
    util::ToolShortcuts::of(this)->assignRegistryTools(bands_, {kBand, kNew, kInsert, kUpdate, {}, kDelete, kExit});
    // Tooltips repeat each command's caption.
    for (QAction* action : bands_->toolBar(kBand)->actions()) {
        action->setToolTip(action->text());
    }

    // First tab: the list.
    list_ = new util::QueryGrid({{QStringLiteral("Sostanza/Miscela"), QStringLiteral("SOSTANZA"), -1},
                                 {QStringLiteral("Tipologia"), QStringLiteral("tipologia"), 240},
                                 {QStringLiteral("Produttore"), QStringLiteral("PRODUTTORE"), 240}},
                                this);
    list_->setObjectName(QStringLiteral("griglia"));
    list_->setAccessibleName(QStringLiteral("Elenco Sostanze e Miscele"));
    auto* listPage = new QWidget(tabs_);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(list_);
    tabs_->addTab(listPage, QStringLiteral("Elenco Sostanze e Miscele"));

    // Second tab: the substance.
    auto* page = new QWidget(tabs_);
    name_ = choiceBox(QStringLiteral("sostanza"), page);
    typology_ = choiceBox(QStringLiteral("tipologia"), page);
    producer_ = choiceBox(QStringLiteral("produttore"), page);
    auto* form = new QFormLayout();
    form->addRow(util::fieldCaption(QStringLiteral("Sostanza/Miscela"), name_, page), name_);
    form->addRow(util::fieldCaption(QStringLiteral("Tipologia"), typology_, page), typology_);
    form->addRow(util::fieldCaption(QStringLiteral("Produttore"), producer_, page), producer_);

    // The CLP label and the data sheet.
    auto* label = new QGroupBox(QStringLiteral("Etichettatura CLP e scheda di sicurezza"), page);
    label->setObjectName(QStringLiteral("etichetta"));
    auto* labelLayout = new QGridLayout(label);
    // Pictogram icons are twice the font height on each side.
    const int side = fontMetrics().height() * 2;
    for (int i = 0; i < SubstanceRegistry::kPictograms.size(); ++i) {
        const QString code = SubstanceRegistry::kPictograms.at(i);
        auto* box = new QCheckBox(code, label);
        // The object name is the pictogram code, which fields() stores for each checked box and
        // showFields matches on reload.
        box->setObjectName(code);
        box->setIcon(QIcon(QStringLiteral(":/pictograms/%1.png").arg(code)));
        box->setIconSize(QSize(side, side));
        box->setAccessibleName(QStringLiteral("Pittogramma ") + code);
        labelLayout->addWidget(box, 0, i);
        pictograms_.append(box);
    }
    signalWord_ = new QComboBox(label);
    signalWord_->setObjectName(QStringLiteral("avvertenza"));
    signalWord_->addItem(QString());
    // The first entry is empty and stands for no signal word; showFields falls back to it when a
    // stored word is not found.
    signalWord_->addItems(SubstanceRegistry::kSignalWords);
    dpi_ = new QLineEdit(label);
    dpi_->setObjectName(QStringLiteral("dpi"));
    sheet_ = new QLabel(label);
    sheet_->setObjectName(QStringLiteral("schedaFile"));
    sheet_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    attachSheet_ =
        util::dialogButton(label, QStringLiteral("Allega Scheda di Sicurezza..."), QStringLiteral("allegaScheda"));
    openSheet_ = util::dialogButton(label, QStringLiteral("Apri Scheda"), QStringLiteral("apriScheda"));
    auto* labelForm = new QFormLayout();
    labelForm->addRow(util::fieldCaption(QStringLiteral("Avvertenza"), signalWord_, label), signalWord_);
    labelForm->addRow(util::fieldCaption(QStringLiteral("DPI richiesti (scheda, sez. 8)"), dpi_, label), dpi_);
    auto* sheetRow = new QHBoxLayout();
    sheetRow->addWidget(sheet_, 1);
    sheetRow->addWidget(attachSheet_);
    sheetRow->addWidget(openSheet_);
    labelForm->addRow(util::fieldCaption(QStringLiteral("Scheda di sicurezza"), sheet_, label), sheetRow);
    // The form spans every pictogram column below the icons.
    labelLayout->addLayout(labelForm, 1, 0, 1, static_cast<int>(SubstanceRegistry::kPictograms.size()));

    auto* phrasesTitle = new QLabel(
        QStringLiteral("INDICAZIONI DI PERICOLO (H) E CONSIGLI DI PRUDENZA (P), O FRASI R E S, DELLA SOSTANZA"), page);
    QFont bold = phrasesTitle->font();
    bold.setBold(true);
    phrasesTitle->setFont(bold);
    phrases_ = new QTreeWidget(page);
    phrases_->setObjectName(QStringLiteral("frasi"));
    phrases_->setAccessibleName(phrasesTitle->text());
    phrases_->setHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione")});
    phrases_->setUniformRowHeights(true);
    phrases_->setRootIsDecorated(false);
    phrases_->setItemsExpandable(false);
    phrases_->header()->resizeSection(0, fontMetrics().horizontalAdvance(QStringLiteral("P370+P380+P375+P000")));
    phrasesTitle->setBuddy(phrases_);
    addPhrase_ = util::dialogButton(page, QStringLiteral("Aggiungi Frase R/S - Frasi H/Consigli P"),
                                    QStringLiteral("aggiungiFrase"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(form);
    pageLayout->addWidget(label);
    pageLayout->addWidget(phrasesTitle);
    pageLayout->addWidget(phrases_, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(addPhrase_);
    buttons->addStretch(1);
    pageLayout->addLayout(buttons);
    tabs_->addTab(page, kSecondTab);
    tabs_->setObjectName(QStringLiteral("SSTab1"));

    // Popped up at the cursor when a phrase is clicked, offering only the deletion.
    phraseMenu_ = new QMenu(this);
    phraseMenu_->setObjectName(QStringLiteral("Band2"));
    QAction* deletePhraseTool = phraseMenu_->addAction(QStringLiteral("Elimina Frase"));
    deletePhraseTool->setObjectName(QStringLiteral("elimina_frase"));

    setCentralWidget(tabs_);
    new util::CornerGrip(this);
    // Reactivating the frame shows this window's help again if the host shows another topic.
    new util::FrameActivation(this, [] {
        if (!util::hostHelp::shows(kHelp)) {
            util::hostHelp::show(kHelp);
        }
    });

    connect(list_, &util::QueryGrid::rowClicked, this,
            [this](const store::DbRow& row, const QPoint&) { selectRow(row); });
    connect(list_, &util::QueryGrid::rowDoubleClicked, this, &SubstanceWindow::openRow);
    // Any switch back to the list clears the form and disables the second tab. The code's own
    // switches to tab 1 block this signal.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 0) {
            showListState();
        }
    });
    // The typology list depends on the name, so it is refilled when a name is picked from the
    // list, chosen by type-ahead or confirmed with Enter.
    connect(name_, &QComboBox::activated, this, &SubstanceWindow::refillTypologies);
    connect(util::TypeAhead::of(name_), &util::TypeAhead::entryChosen, this, &SubstanceWindow::refillTypologies);
    connect(name_->lineEdit(), &QLineEdit::returnPressed, this, &SubstanceWindow::refillTypologies);
    connect(addPhrase_, &QPushButton::clicked, this, &SubstanceWindow::addPhrases);
    connect(attachSheet_, &QPushButton::clicked, this, &SubstanceWindow::attachSafetySheet);
    connect(openSheet_, &QPushButton::clicked, this, [this] {
        if (!sheetFile_.isEmpty()) {
            util::Seams::desktop().openFile(safetySheetPath(sheetFile_));
        }
    });
    // Only phrase rows have a parent; clicking a family heading does nothing.
    connect(phrases_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item->parent()) {
            chosenLink_ = item->data(0, kLinkRole).toLongLong();
            phraseMenu_->popup(QCursor::pos());
        }
    });
    connect(deletePhraseTool, &QAction::triggered, this, &SubstanceWindow::deletePhrase);

    // Opening.
    util::ProgramState::instance().substanceWindowOpen = true;
    util::hostHelp::show(kHelp);
    // The second tab stays disabled until a row is opened or Nuovo is pressed.
    tabs_->setTabEnabled(1, false);
    showListState();
    refresh();
}

SubstanceWindow::~SubstanceWindow() = default;

SubstanceWindow* SubstanceWindow::showInFrame() {
    // The window is built on the work database.
    return util::showOnce<SubstanceWindow>(true, [] { return new SubstanceWindow(store::DataStore::work()); });
}

QString SubstanceWindow::safetySheetPath(const QString& fileName) {
    // Sheets live in a folder under the data root; the stored value is just the file name.
    return QDir(util::AppPaths::inDataRoot(kSafetySheetFolder)).filePath(fileName);
}

void SubstanceWindow::dispatch(const QString& key) {
    if (key == kNew) {
        startNew();
    } else if (key == kInsert) {
        saveNew();
    } else if (key == kUpdate) {
        saveChanges();
    } else if (key == kDelete) {
        removeCurrent();
    } else if (key == kExit) {
        // Inside an MDI frame the frame is closed, so the subwindow goes with it; otherwise the
        // window closes itself.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            frame->close();
        } else {
            close();
        }
    }
}

void SubstanceWindow::reportError(const QString& what, const QString& message) {
    util::Seams::prompts().error(kTitle, what + QStringLiteral("\r\n") + message);
}

void SubstanceWindow::showTools(bool insert, bool update, bool remove) {
    // Nuovo is always enabled; the other three are shown or hidden rather than disabled.
    bands_->tool(kBand, kNew)->setEnabled(true);
    bands_->tool(kBand, kInsert)->setVisible(insert);
    bands_->tool(kBand, kUpdate)->setVisible(update);
    bands_->tool(kBand, kDelete)->setVisible(remove);
}

void SubstanceWindow::refresh() {
    try {
        refill(name_, SubstanceRegistry::names(db_));
        refill(producer_, SubstanceRegistry::producers(db_));
        list_->setRows(SubstanceRegistry::rows(db_));
    } catch (const store::DatabaseError& error) {
        // After a read error the typology and phrase lists are left unrefreshed.
        reportError(kReadFailed, error.message());
        return;
    }
    refillTypologies();
    refillPhrases();
}

void SubstanceWindow::refillTypologies() {
    try {
        // The name is trimmed, so surrounding spaces do not change which typologies match.
        refill(typology_, SubstanceRegistry::typologies(db_, name_->currentText().trimmed()));
    } catch (const store::DatabaseError& error) {
        reportError(kReadFailed, error.message());
    }
}

void SubstanceWindow::refillPhrases() {
    phrases_->clear();
    // Nothing is listed without a saved substance or while the second tab is disabled, so callers
    // must enable the tab before calling.
    if (currentId_ <= 0 || !tabs_->isTabEnabled(1)) {
        return;
    }
    QList<store::DbRow> rows;
    try {
        rows = SubstanceRegistry::phrases(db_, currentId_);
    } catch (const store::DatabaseError& error) {
        reportError(kReadFailed, error.message());
        return;
    }
    QTreeWidgetItem* group = nullptr;
    for (const store::DbRow& row : rows) {
        const QString family = row.text(QStringLiteral("TIPO_F"));
        // Grouping follows the row order: each change of family, ignoring case, opens a new bold
        // heading.
        if (!group || group->text(0).compare(family, Qt::CaseInsensitive) != 0) {
            // Headings get the tree as parent at once, so the span takes effect immediately.
            group = new QTreeWidgetItem(phrases_, {family});
            group->setFirstColumnSpanned(true);
            QFont font = group->font(0);
            font.setBold(true);
            group->setFont(0, font);
        }
        auto* item =
            new QTreeWidgetItem(group, {row.text(QStringLiteral("COD_F")), row.text(QStringLiteral("DESCRIZIONE"))});
        item->setData(0, kLinkRole, row.integer(QStringLiteral("Id")));
        item->setToolTip(1, item->text(1));
    }
    phrases_->expandAll();
}

void SubstanceWindow::clearFields() {
    // Index -1 plus an empty edit text clears the boxes without dropping their item lists.
    for (QComboBox* box : {name_, typology_, producer_}) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    for (QCheckBox* box : std::as_const(pictograms_)) {
        box->setChecked(false);
    }
    signalWord_->setCurrentIndex(0);
    dpi_->clear();
    showSheet(QString());
    phrases_->clear();
}

void SubstanceWindow::showSheet(const QString& fileName) {
    // sheetFile_ is what Apri Scheda opens and what fields() saves.
    sheetFile_ = fileName;
    sheet_->setText(fileName.isEmpty() ? QStringLiteral("nessuna scheda allegata") : fileName);
    openSheet_->setEnabled(!fileName.isEmpty());
}

store::Substance SubstanceWindow::fields() const {
    store::Substance s;
    // A new substance carries id 0 until insert succeeds.
    s.id = currentId_;
    s.name = name_->currentText();
    s.typology = typology_->currentText();
    s.producer = producer_->currentText();
    for (QCheckBox* box : pictograms_) {
        if (box->isChecked()) {
            // A checked box contributes its code, taken from its object name.
            s.pictograms.append(box->objectName());
        }
    }
    s.signalWord = signalWord_->currentText();
    s.dpi = dpi_->text();
    s.safetySheet = sheetFile_;
    return s;
}

void SubstanceWindow::showFields(const store::Substance& s) {
    // The name is set before refillTypologies so the typology list matches it. The typology text
    // is set only afterwards, because refill keeps whatever text was in the box.
    name_->setEditText(s.name.trimmed());
    refillTypologies();
    typology_->setEditText(s.typology.trimmed());
    producer_->setEditText(s.producer.trimmed());
    for (QCheckBox* box : std::as_const(pictograms_)) {
        box->setChecked(s.pictograms.contains(box->objectName()));
    }
    // A signal word missing from the list shows as the empty first entry.
    signalWord_->setCurrentIndex(std::max(0, signalWord_->findText(s.signalWord)));
    dpi_->setText(s.dpi.trimmed());
    showSheet(s.safetySheet.trimmed());
}

void SubstanceWindow::showListState() {
    clearFields();
    // The tab is disabled after clearFields, and phrases stay empty until a substance is opened.
    tabs_->setTabEnabled(1, false);
    showTools(false, false, false);
    addPhrase_->setEnabled(false);
    attachSheet_->setEnabled(false);
}

void SubstanceWindow::selectRow(const store::DbRow& row) {
    // Only the id is kept: the form is not filled, and the toolbar offers just Elimina for this
    // row.
    currentId_ = row.integer(QStringLiteral("ID_S"));
    showTools(false, false, true);
    addPhrase_->setEnabled(false);
}

void SubstanceWindow::openRow(const store::DbRow& row) {
    std::optional<store::Substance> substance;
    try {
        substance = SubstanceRegistry::read(db_, row.integer(QStringLiteral("ID_S")));
    } catch (const store::DatabaseError& error) {
        reportError(kReadFailed, error.message());
        return;
    }
    // A row deleted elsewhere since the list was read just triggers a reload.
    if (!substance) {
        refresh();  // deleted meanwhile
        return;
    }
    currentId_ = substance->id;
    // Enabled before refillPhrases, which lists nothing while the tab is disabled.
    tabs_->setTabEnabled(1, true);
    showFields(*substance);
    tabs_->setTabText(1, kSecondTabChosen);
    // Blocked so that the tab-change handler does not run for this programmatic switch.
    tabs_->blockSignals(true);
    tabs_->setCurrentIndex(1);
    tabs_->blockSignals(false);
    refillPhrases();
    showTools(false, true, false);
    addPhrase_->setEnabled(true);
    attachSheet_->setEnabled(true);
}

void SubstanceWindow::startNew() {
    // Id 0 marks the form as a new substance; phrases and the sheet wait until it is saved.
    currentId_ = 0;
    tabs_->setTabEnabled(1, true);
    tabs_->setTabText(1, kSecondTab);
    tabs_->blockSignals(true);
    tabs_->setCurrentIndex(1);
    tabs_->blockSignals(false);
    clearFields();
    showTools(true, false, false);
    addPhrase_->setEnabled(false);
    attachSheet_->setEnabled(false);
    name_->setFocus();
}

void SubstanceWindow::saveNew() {
    store::Substance s = fields();
    SubstanceRegistry::Save result = SubstanceRegistry::Save::Saved;
    try {
        // insert receives the non-const record, and its id is read back from s below.
        result = SubstanceRegistry::insert(db_, s);
    } catch (const store::DatabaseError& error) {
        reportError(QStringLiteral("Impossibile salvare la sostanza: i dati restano nella finestra."), error.message());
        return;
    }
    if (result == SubstanceRegistry::Save::MissingNameOrProducer) {
        util::Seams::prompts().information(util::programTitle(), kMissingFields);
        return;
    }
    if (result == SubstanceRegistry::Save::Duplicate) {
        util::Seams::prompts().warning(util::programTitle(), kDuplicate);
        return;
    }
    // The form is read again before refresh, whose list reloads could change the combo boxes; the
    // values are then put back.
    const store::Substance saved = fields();
    currentId_ = s.id;
    refresh();
    showFields(saved);
    addPhrase_->setEnabled(true);
    attachSheet_->setEnabled(true);
}

void SubstanceWindow::saveChanges() {
    const store::Substance s = fields();
    SubstanceRegistry::Save result = SubstanceRegistry::Save::Saved;
    try {
        result = SubstanceRegistry::update(db_, s);
    } catch (const store::DatabaseError& error) {
        reportError(QStringLiteral("Impossibile salvare le modifiche: i dati restano nella finestra."),
                    error.message());
        return;
    }
    if (result == SubstanceRegistry::Save::MissingNameOrProducer) {
        util::Seams::prompts().information(util::programTitle(), kMissingFields);
        return;
    }
    refresh();
    showFields(s);
    // An empty typology keeps the stored one in update, so the stored value is read back to show
    // what was actually kept.
    if (s.typology.trimmed().isEmpty()) {
        // An emptied typology keeps the stored one: show it.
        try {
            if (const auto stored = SubstanceRegistry::read(db_, s.id)) {
                typology_->setEditText(stored->typology.trimmed());
            }
        } catch (const store::DatabaseError& error) {
            reportError(kReadFailed, error.message());
        }
    }
}

void SubstanceWindow::removeCurrent() {
    if (currentId_ <= 0) {
        return;
    }
    QString question = kDeleteQuestion;
    try {
        // The POS count is added to the question. Example: 3 gives a second paragraph saying the
        // substance is in 3 POS and will drop out of their lists.
        if (const int listed = SubstanceRegistry::posCount(db_, currentId_); listed > 0) {
            question +=
                QStringLiteral("\r\n \r\nLa sostanza è inserita in %1 POS e non comparirà più nei loro elenchi.")
                    .arg(listed);
        }
    } catch (const store::DatabaseError& error) {
        reportError(kReadFailed, error.message());
        return;
    }
    if (!util::Seams::prompts().question(util::programTitle(), question)) {
        return;
    }
    try {
        SubstanceRegistry::remove(db_, currentId_);
    } catch (const store::DatabaseError& error) {
        reportError(QStringLiteral("Impossibile eliminare la sostanza."), error.message());
        return;
    }
    // The id is reset before returning to the list, so no stale id can be deleted twice.
    currentId_ = 0;
    tabs_->setCurrentIndex(0);
    showListState();
    refresh();
}

void SubstanceWindow::addPhrases() {
    if (currentId_ <= 0) {
        return;
    }
    SubstancePhraseDialog dialog(db_, currentId_, this);
    // The list follows each link made while the modal dialog is still open.
    connect(&dialog, &SubstancePhraseDialog::phrasesChanged, this, &SubstanceWindow::refillPhrases);
    dialog.exec();
    refillPhrases();
}

void SubstanceWindow::deletePhrase() {
    // chosenLink_ is set by clicking a phrase row; zero means none was clicked.
    if (chosenLink_ <= 0 || !util::Seams::prompts().question(util::programTitle(), kDeletePhrase)) {
        return;
    }
    try {
        SubstanceRegistry::unlink(db_, chosenLink_);
    } catch (const store::DatabaseError& error) {
        reportError(QStringLiteral("Impossibile eliminare la frase."), error.message());
        return;
    }
    // Reset so a second deletion needs a new click.
    chosenLink_ = 0;
    refillPhrases();
}

void SubstanceWindow::attachSafetySheet() {
    if (currentId_ <= 0) {
        return;
    }
    const QString chosen = util::Seams::files().openFile(QStringLiteral("Scheda di Sicurezza"), QDir::homePath(),
                                                         QStringLiteral("Documenti PDF (*.pdf);;Tutti i file (*)"));
    if (chosen.isEmpty()) {
        return;
    }
    // Kept in the data root under the substance's id, so that a backup carries it and two
    // substances never share a file by chance.
    const QString fileName = QStringLiteral("%1_%2").arg(currentId_).arg(QFileInfo(chosen).fileName());
    const QString target = safetySheetPath(fileName);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // An earlier copy with the same name is removed so the new file replaces it.
    QFile::remove(target);
    if (const std::error_code error = util::FileCopy::copy(chosen, target)) {
        util::Seams::prompts().error(
            kTitle, util::FileErrorText::sentence(QStringLiteral("copiare la scheda di sicurezza in"), target, error));
        return;
    }
    try {
        // The stored record, not the form, is updated with the sheet name, so unsaved edits in the
        // fields are not written.
        if (auto stored = SubstanceRegistry::read(db_, currentId_)) {
            stored->safetySheet = fileName;
            SubstanceRegistry::update(db_, *stored);
        }
    } catch (const store::DatabaseError& error) {
        reportError(QStringLiteral("Impossibile registrare la scheda di sicurezza."), error.message());
        return;
    }
    showSheet(fileName);
}

void SubstanceWindow::closeEvent(QCloseEvent* event) {
    // Clears the open flag set in the constructor and returns the host's side bar before the
    // window goes.
    util::ProgramState::instance().substanceWindowOpen = false;
    util::hostHelp::giveBackSideBar();
    event->accept();
}

}  // namespace registries
