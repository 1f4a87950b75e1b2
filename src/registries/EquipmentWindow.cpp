/*
 * A window for the equipment registry: a tree grid of the items grouped by typology, above an
 * entry frame shown only while an item is being inserted or edited. Toolbar clicks arrive at
 * dispatch as tool keys and lead to startNew, save, removeEdited or closing. state_ and editedId_
 * record whether the frame describes a new item or an existing one; saving, cancelling and
 * removing the edited item all set them back to Browse and 0, hide the frame and hide the save and
 * delete tools. Each read or write of the store here catches DatabaseError and reports it through
 * a prompt, and refresh rebuilds the grid after each change.
 */
#include "registries/EquipmentWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "registries/EquipmentEntryFrame.h"
#include "registries/EquipmentGridModel.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/EquipmentRegistry.h"
#include "util/ProgramName.h"
#include "util/ProgramState.h"
#include "util/Seams.h"
#include "util/Twips.h"
#include "util/widgets/BandSet.h"
#include "util/widgets/CornerGrip.h"
#include "util/widgets/FrameActivation.h"
#include "util/widgets/HintIcon.h"
#include "util/widgets/ToolShortcuts.h"
#include "util/widgets/WindowHost.h"

namespace registries {

namespace {

using util::BandSet;

// The band and tool keys; dispatch and showTools look tools up by these, so they must match the
// keys given in bandsOfWindow.
const QString kBand = QStringLiteral("Azienda");
const QString kNew = QStringLiteral("nuovo");
const QString kInsert = QStringLiteral("salva");
const QString kUpdate = QStringLiteral("salvab");
const QString kDelete = QStringLiteral("elimina");
const QString kExit = QStringLiteral("uscita");
const QString kHelp = QStringLiteral("OPEREPMACCHINE");
const QString kAfterSaveCaption = QStringLiteral("Inserimento Nuova Attrezzatura");
const QString kCancelCaption = QStringLiteral("Inserimento Attrezzatura");

// The window's least size (twips), that of the other registries.
constexpr int kMinimumWidth = 8565;
// Both are converted to pixels with twipsToPixels when the constructor sets the minimum size.
constexpr int kMinimumHeight = 7770;

// One toolbar band with five command tools, in the order they appear on the bar.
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

util::ProgramState& programState() {
    return util::ProgramState::instance();
}

}  // namespace

const QString EquipmentWindow::kTitle = QStringLiteral("Opere Provvisionali e Macchine");

EquipmentWindow::EquipmentWindow(store::Database& db, QWidget* parent)
    : QMainWindow(parent),
      db_(db),
      bands_(new BandSet(this, bandsOfWindow())),
      grid_(new QTreeView(this)),
      model_(new EquipmentGridModel(this)),
      frame_(new EquipmentEntryFrame(db, this)) {
    setObjectName(QStringLiteral("Attrezzature"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(util::twipsToPixels(kMinimumWidth), util::twipsToPixels(kMinimumHeight));
    connect(bands_, &BandSet::toolClicked, this, &EquipmentWindow::dispatch);
    util::ToolShortcuts::of(this)->assignRegistryTools(bands_, {kBand, kNew, kInsert, kUpdate, {}, kDelete, kExit});
    // Each tool's tooltip repeats its caption.
    for (QAction* action : bands_->toolBar(kBand)->actions()) {
        action->setToolTip(action->text());
    }
    // A hint icon on the toolbar explains that an item is edited by double-clicking it and then
    // saving the changes.
    bands_->toolBar(kBand)->addWidget(
        util::hintIcon(QStringLiteral("infoModifica"), QStringLiteral("ATTREZZATURE"),
                       {QStringLiteral("Per modificare un'attrezzatura, selezionarla con doppio clic"),
                        QStringLiteral("modificare nei campi sottostanti e premere SALVA MODIFICHE")},
                       this, 20000));

    grid_->setObjectName(QStringLiteral("griglia"));
    grid_->setAccessibleName(QStringLiteral("Elenco delle attrezzature"));
    grid_->setModel(model_);
    grid_->setUniformRowHeights(true);
    grid_->setAlternatingRowColors(true);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Double-clicking a heading must reach edit, which opens an empty frame, without also
    // collapsing the group.
    grid_->setExpandsOnDoubleClick(false);
    grid_->setAllColumnsShowFocus(true);
    // Each column as wide as its heading or a typical text, whichever is wider.
    const QStringList samples{QString(),
                              QStringLiteral("Marca Marca Mar"),
                              QStringLiteral("Modello Modello Mo"),
                              QStringLiteral("ABCDE-12345"),
                              QStringLiteral("0000"),
                              QStringLiteral("No"),
                              QStringLiteral("XX/XXX/0000/0000"),
                              QStringLiteral("Piattaforme di lavoro mob"),
                              QStringLiteral("Piattaforme di lavoro mobili eleva"),
                              QStringLiteral("non registrata"),
                              QStringLiteral("00/00/0000"),
                              QStringLiteral("000,0"),
                              QStringLiteral("00,00 (corpo intero)")};
    QHeaderView* header = grid_->header();
    // No column may shrink below four digits' width plus a margin.
    header->setMinimumSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    // Column 0 is skipped because the name column gets its own width below; the empty first sample
    // only keeps the samples aligned with the columns.
    for (int column = 1; column < EquipmentGridModel::ColumnCount; ++column) {
        const QString heading = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        grid_->setColumnWidth(column, std::max(fontMetrics().horizontalAdvance(heading),
                                               fontMetrics().horizontalAdvance(samples.at(column))) +
                                          24);
    }
    grid_->setColumnWidth(EquipmentGridModel::Name,
                          fontMetrics().horizontalAdvance(QStringLiteral("Martello demolitore d'urto elettrico")));
    header->setStretchLastSection(true);
    // The periodic checks right after the name, where a 1366-pixel screen shows them unscrolled.
    for (const int column :
         {EquipmentGridModel::CheckKind, EquipmentGridModel::LastCheck, EquipmentGridModel::NextCheck}) {
        // Each column is moved to Maker's current visual place, pushing Maker right, so the final
        // order starts Name, CheckKind, LastCheck, NextCheck, Maker.
        header->moveSection(header->visualIndex(column), header->visualIndex(EquipmentGridModel::Maker));
    }
    // The filter catches the Delete key on the grid; see eventFilter.
    grid_->installEventFilter(this);
    connect(grid_, &QTreeView::doubleClicked, this, &EquipmentWindow::edit);

    frame_->hide();
    // Errors the frame meets while the user moves between its fields reach the same error prompt
    // as the window's own.
    frame_->failed = [this](const QString& message) {
        reportError(QStringLiteral("Impossibile leggere le attrezzature."), message);
    };
    connect(frame_->cancelButton(), &QPushButton::clicked, this, &EquipmentWindow::cancel);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(grid_, 1);
    layout->addWidget(frame_);
    setCentralWidget(central);
    new util::CornerGrip(this);
    // Each time the window is activated, its help topic is shown again unless it is already
    // showing.
    new util::FrameActivation(this, [] {
        if (!util::hostHelp::shows(kHelp)) {
            util::hostHelp::show(kHelp);
        }
    });

    // Opening.
    programState().equipmentWindowOpen = true;
    util::hostHelp::show(kHelp);
    // A failure here is reported, and the window still opens, with its choice lists left unfilled.
    try {
        frame_->loadChoices();
    } catch (const store::DatabaseError& error) {
        reportError(QStringLiteral("Impossibile leggere le attrezzature."), error.message());
    }
    // The window starts browsing: only New is visible among the editing tools.
    showTools(false, false, false);
    refresh();
}

EquipmentWindow::~EquipmentWindow() = default;

EquipmentWindow* EquipmentWindow::showInFrame() {
    return util::showOnce<EquipmentWindow>(true, [] { return new EquipmentWindow(store::DataStore::work()); });
}

void EquipmentWindow::dispatch(const QString& key) {
    if (key == kNew) {
        startNew();
    } else if (key == kInsert || key == kUpdate) {
        save();
    } else if (key == kDelete) {
        removeEdited();
    } else if (key == kExit) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            frame->close();
        } else {
            close();
        }
    }
}

void EquipmentWindow::showTools(bool insert, bool update, bool remove) {
    // New stays enabled in every state; the other three tools are shown or hidden.
    bands_->tool(kBand, kNew)->setEnabled(true);
    bands_->tool(kBand, kInsert)->setVisible(insert);
    bands_->tool(kBand, kUpdate)->setVisible(update);
    bands_->tool(kBand, kDelete)->setVisible(remove);
}

void EquipmentWindow::reportError(const QString& what, const QString& message) {
    util::Seams::prompts().error(kTitle, what + QStringLiteral("\r\n") + message);
}

void EquipmentWindow::refresh(qint64 select) {
    try {
        // On a read failure the grid keeps its previous rows and no row is selected.
        model_->setRows(store::EquipmentRegistry::rows(db_), QDate::currentDate());
    } catch (const store::DatabaseError& error) {
        reportError(QStringLiteral("Impossibile leggere le attrezzature."), error.message());
        return;
    }
    // Each heading row spans the whole width so its "typology (count)" text is not cut to column
    // 0.
    for (int group = 0; group < model_->groupCount(); ++group) {
        grid_->setFirstColumnSpanned(group, QModelIndex(), true);
    }
    grid_->expandAll();
    // With an id that is no longer listed, indexOfItem gives an invalid index and the current row
    // is cleared.
    if (select > 0) {
        const QModelIndex index = model_->indexOfItem(select);
        grid_->setCurrentIndex(index);
        grid_->scrollTo(index);
    }
}

void EquipmentWindow::showItem(qint64 id) {
    const QModelIndex index = model_->indexOfItem(id);
    if (!index.isValid()) {
        return;
    }
    grid_->setCurrentIndex(index);
    grid_->scrollTo(index);
    // An insert or edit already in progress keeps its fields; the item is then only selected.
    if (state_ == State::Browse) {
        edit(index);
    }
}

void EquipmentWindow::startNew() {
    frame_->show();
    showTools(true, false, false);
    frame_->clearFields();
    state_ = State::Insert;
    editedId_ = 0;
    frame_->setTitle(EquipmentEntryFrame::kNewCaption);
    frame_->nameBox()->setFocus();
}

void EquipmentWindow::edit(const QModelIndex& index) {
    frame_->show();
    const EquipmentGridModel::Entry* entry = model_->entryOf(index);
    if (!entry) {
        // A group heading: an empty frame for a new item, never the edit of the item before.
        frame_->clearFields();
        state_ = State::Insert;
        editedId_ = 0;
        showTools(true, false, false);
        return;
    }
    // Clearing first empties the typology choice and the make and model lists before the item's
    // own values are shown.
    frame_->clearFields();
    frame_->showItem(entry->item);
    state_ = State::Edit;
    editedId_ = entry->item.id;
    // The title names the item, e.g. "Modifica Attrezzatura Gru Marca Modello".
    frame_->setTitle(QStringLiteral("Modifica Attrezzatura ") + entry->item.name.trimmed() + u' ' +
                     entry->item.maker.trimmed() + u' ' + entry->item.model.trimmed());
    showTools(false, true, true);
}

void EquipmentWindow::save() {
    QString refusal;
    store::EquipmentItem item = frame_->item(&refusal);
    // An unreadable number in the fields is reported first; only fields that read correctly go
    // through the registry's own checks.
    if (refusal.isEmpty()) {
        refusal = store::EquipmentRegistry::refusal(item, QDate::currentDate());
    }
    if (!refusal.isEmpty()) {
        util::Seams::prompts().warning(util::programTitle(), refusal);
        return;
    }
    // Only an edit keeps the edited id; any other state saves the fields as a new item, with id 0.
    item.id = state_ == State::Edit ? editedId_ : 0;
    qint64 saved = 0;
    try {
        // The returned id is used by refresh to select and scroll to the saved row.
        saved = store::EquipmentRegistry::save(db_, item, QDate::currentDate());
    } catch (const store::DatabaseError& error) {
        reportError(QStringLiteral("Impossibile salvare l'attrezzatura: i dati restano nella finestra."),
                    error.message());
        // Returning here leaves the fields, the state and the tools as they were, so the user can
        // try again.
        return;
    }
    refresh(saved);
    try {
        // The names are reloaded so a name entered for the first time appears among the choices.
        frame_->reloadNames();
    } catch (const store::DatabaseError& error) {
        reportError(QStringLiteral("Impossibile leggere le attrezzature."), error.message());
    }
    frame_->setTitle(kAfterSaveCaption);
    state_ = State::Browse;
    editedId_ = 0;
    showTools(false, false, false);
    frame_->clearFields();
    frame_->hide();
}

void EquipmentWindow::removeEdited() {
    if (state_ == State::Edit) {
        // The description comes from the grid row when it is still listed, otherwise from the
        // frame's fields; a refusal from reading them is ignored here.
        const EquipmentGridModel::Entry* entry = model_->entryOf(model_->indexOfItem(editedId_));
        QString ignored;
        remove(editedId_, entry ? entry->item.description() : frame_->item(&ignored).description());
    } else {
        // Outside an edit the Delete tool acts on the row selected in the grid.
        removeCurrent();
    }
}

void EquipmentWindow::removeCurrent() {
    // A heading row or no selection gives no entry, and nothing happens.
    if (const EquipmentGridModel::Entry* entry = model_->entryOf(grid_->currentIndex())) {
        remove(entry->item.id, entry->item.description());
    }
}

void EquipmentWindow::remove(qint64 id, const QString& description) {
    QString question = QStringLiteral("Eliminare l'attrezzatura ") + description + QStringLiteral("?");
    try {
        // When the item is listed in any POS, the question warns that it will drop out of their
        // lists, e.g. "... in 2 POS ...".
        if (const int listed = store::EquipmentRegistry::posCount(db_, id); listed > 0) {
            question += QStringLiteral(
                            "\r\n \r\nL'attrezzatura è inserita in %1 POS e non comparirà più nei loro "
                            "elenchi.")
                            .arg(listed);
        }
    } catch (const store::DatabaseError& error) {
        reportError(QStringLiteral("Impossibile leggere le attrezzature."), error.message());
        return;
    }
    // Answering no leaves the item and the window unchanged.
    if (!util::Seams::prompts().question(QStringLiteral("Conferma eliminazione dati"), question,
                                         util::Prompts::Icon::Warning)) {
        return;
    }
    try {
        store::EquipmentRegistry::remove(db_, id);
    } catch (const store::DatabaseError& error) {
        reportError(QStringLiteral("Impossibile eliminare l'attrezzatura."), error.message());
        return;
    }
    refresh();
    // The frame is closed only when the removed item is the one being edited; removing another row
    // with the Delete key leaves an edit in progress open.
    if (state_ == State::Edit && editedId_ == id) {
        state_ = State::Browse;
        editedId_ = 0;
        frame_->clearFields();
        frame_->hide();
        showTools(false, false, false);
    }
}

void EquipmentWindow::cancel() {
    frame_->clearFields();
    state_ = State::Browse;
    editedId_ = 0;
    frame_->setTitle(kCancelCaption);
    frame_->hide();
    showTools(false, false, false);
}

bool EquipmentWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removeCurrent();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void EquipmentWindow::closeEvent(QCloseEvent* event) {
    // Clearing the flag set in the constructor and handing back the help side bar happen on every
    // close; the close is always accepted.
    programState().equipmentWindowOpen = false;
    util::hostHelp::giveBackSideBar();
    event->accept();
}

}  // namespace registries
