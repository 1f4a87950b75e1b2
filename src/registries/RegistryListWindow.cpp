/*
 * Builds a list window from its Setup. The search box filters the grid in place, and the grid's
 * clicks, Enter and the tool bar's keys go through dispatch and openSelection to the Setup's
 * callbacks. The tools that need a record follow the selection through updateTools. Reload
 * requests from ListReloadRequests are matched by objectName and run once, on a zero timer. The
 * Setup's ProgramState flag, if any, is set true when the window is built and false in closeEvent.
 */
#include "registries/RegistryListWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "registries/ListReloadRequests.h"
#include "store/DataStore.h"
#include "util/Seams.h"
#include "util/Twips.h"
#include "util/widgets/CornerGrip.h"
#include "util/widgets/ToolShortcuts.h"

namespace registries {

// Members initialize in declaration order, so setup_ is already moved in when grid_ takes its
// columns; bands_ and grip_ are made later in the body.
RegistryListWindow::RegistryListWindow(Setup setup, QWidget* parent)
    : QMainWindow(parent),
      setup_(std::move(setup)),
      bands_(nullptr),
      search_(new QLineEdit(this)),
      grid_(new util::QueryGrid(setup_.columns, this)),
      grip_(nullptr) {
    setObjectName(setup_.objectName);
    setWindowTitle(setup_.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // The bands must exist before setUpShortcuts, which looks up their tools and tool bar.
    bands_ = new util::BandSet(this, setup_.bands);
    connect(bands_, &util::BandSet::toolClicked, this, &RegistryListWindow::dispatch);
    setUpShortcuts();

    search_->setObjectName(QStringLiteral("cerca"));
    search_->setClearButtonEnabled(true);
    search_->setPlaceholderText(
        QStringLiteral("Scrivere una parte di ciò che si cerca (nome, partita IVA, comune...)"));
    search_->setAccessibleName(QStringLiteral("Ricerca"));
    search_->installEventFilter(this);
    auto* caption = new QLabel(QStringLiteral("&Ricerca"), this);
    caption->setBuddy(search_);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A record the search hides is no longer selected: no other row takes its place.
        const std::optional<store::DbRow> before = selectedRecord();
        grid_->setSearchText(text);
        const std::optional<store::DbRow> after = selectedRecord();
        // Rows are compared by the hand-over column because the current index can land on a
        // different record once the filter changes the rows.
        if (before && (!after || after->text(setup_.handOverColumn) != before->text(setup_.handOverColumn))) {
            grid_->clearSelection();
            grid_->setCurrentIndex(QModelIndex());
        }
        updateTools();
    });

    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid_->setAccessibleName(setup_.caption);
    // The trailing empty row counts in rowCount, so a grid with one record has two rows; the key
    // handling in eventFilter relies on this.
    grid_->setTrailingEmptyRow(true);
    grid_->setSortable(true);
    grid_->installEventFilter(this);
    QPalette colours = grid_->palette();
    colours.setColor(QPalette::Base, evenRowColour());
    colours.setColor(QPalette::AlternateBase, oddRowColour());
    grid_->setPalette(colours);
    connect(grid_, &util::QueryGrid::rowClicked, this, [this](const store::DbRow& row) { rowClicked(row); });
    connect(grid_, &util::QueryGrid::rowDoubleClicked, this, [this](const store::DbRow& row) {
        // A double click on the empty row opens nothing; a single click on it goes to rowClicked.
        if (!util::QueryGrid::isEmptyRow(row)) {
            openSelection();
        }
    });
    // Any selection change enables or disables the tools that need a record.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &RegistryListWindow::updateTools);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    auto* framed = new QVBoxLayout(frame);
    framed->setContentsMargins(1, 1, 1, 1);
    framed->addWidget(grid_);
    auto* central = new QWidget(this);
    auto* searchRow = new QHBoxLayout();
    searchRow->addWidget(caption);
    searchRow->addWidget(search_, 1);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 12);
    layout->addLayout(searchRow);
    layout->addWidget(frame, 1);
    setCentralWidget(central);

    const QSize least(util::twipsToPixels(kMinimumWidth), util::twipsToPixels(kMinimumHeight));
    setMinimumSize(least);
    // The preferred width is 60 plus the columns' widths, taking 200 for a negative width: columns
    // 100, -1 and 300 give 660.
    int wanted = 60;  // frame, margins and the scroll bar
    for (const util::QueryGrid::Column& column : setup_.columns) {
        wanted += column.width < 0 ? 200 : column.width;
    }
    // The minimum size wins when the columns ask for less.
    preferred_ = QSize(std::max(least.width(), wanted), std::max(least.height(), util::twipsToPixels(7770)));
    resize(preferred_);
    grip_ = new util::CornerGrip(this);

    connect(&ListReloadRequests::instance(), &ListReloadRequests::reloadRequested, this,
            &RegistryListWindow::reloadRequested);
    if (setup_.listOpen) {
        // Sets the Setup's ProgramState flag through its member pointer; closeEvent sets it back
        // to false.
        util::ProgramState::instance().*setup_.listOpen = true;
    }
    reload();
    updateTools();
}

RegistryListWindow::~RegistryListWindow() = default;

void RegistryListWindow::reload() {
    // Cleared first so that a request arriving after this reload schedules another one.
    reloadPending_ = false;
    QList<store::DbRow> rows;
    try {
        rows = setup_.read(store::DataStore::work());
    } catch (const store::DatabaseError& error) {
        // After a read error the message is shown and the grid is filled with no rows.
        util::Seams::prompts().error(setup_.caption, error.message());
    }
    grid_->clearSelection();
    grid_->setRows(rows);
    updateTools();
}

void RegistryListWindow::reloadRequested(const QString& list) {
    // Requests for other lists are ignored, and several requests before the timer fires give a
    // single reload.
    if (list != objectName() || reloadPending_) {
        return;
    }
    // Read once the registry window has gone: its last save is in by then.
    reloadPending_ = true;
    QTimer::singleShot(0, this, &RegistryListWindow::reload);
}

std::optional<store::DbRow> RegistryListWindow::selectedRecord() const {
    const QModelIndex current = grid_->currentIndex();
    // A current index alone is not enough: after clearSelection it can remain while no row is
    // selected.
    if (!current.isValid() || !grid_->selectionModel()->isRowSelected(current.row(), {})) {
        return std::nullopt;
    }
    std::optional<store::DbRow> row = grid_->currentRow();
    // The trailing empty row is not a record.
    if (!row || util::QueryGrid::isEmptyRow(*row)) {
        return std::nullopt;
    }
    return row;
}

void RegistryListWindow::setUpShortcuts() {
    util::ToolShortcuts* keys = util::ToolShortcuts::of(this);
    const Keys& tools = setup_.keys;
    // Each standard tool gets its Ctrl shortcut through its key in the Setup.
    keys->assign(bands_, tools.open, QKeySequence(Qt::CTRL | Qt::Key_O));
    keys->assign(bands_, tools.newRecord, QKeySequence(Qt::CTRL | Qt::Key_N));
    keys->assign(bands_, tools.search, QKeySequence(Qt::CTRL | Qt::Key_F));
    keys->assign(bands_, tools.exit, QKeySequence(Qt::CTRL | Qt::Key_W));
    // The list's print (or the menu of its prints): the first other tool of the bar.
    if (const QToolBar* bar = bands_->toolBar(tools.band)) {
        for (QAction* tool : bar->actions()) {
            const QString key = tool->objectName();
            if (!key.isEmpty() && key != tools.open && key != tools.newRecord && key != tools.search &&
                key != tools.exit) {
                // Only the first such tool gets Ctrl+P.
                keys->assign(tool, QKeySequence(Qt::CTRL | Qt::Key_P));
                break;
            }
        }
    }
    keys->closeOnEscape();
}

void RegistryListWindow::updateTools() {
    const bool selected = selectedRecord().has_value();
    // Open and every print listed as needing a selection are enabled only while selectedRecord
    // finds a record; tools not found are skipped.
    for (const QString& key : setup_.printsOfSelection) {
        if (QAction* action = bands_->tool(setup_.keys.band, key)) {
            action->setEnabled(selected);
        }
    }
    if (QAction* action = bands_->tool(setup_.keys.band, setup_.keys.open)) {
        action->setEnabled(selected);
    }
}

void RegistryListWindow::rowClicked(const store::DbRow& row) {
    // Only the empty row triggers anything here, and only when the Setup gives a handler.
    if (util::QueryGrid::isEmptyRow(row) && setup_.emptyRowClicked) {
        setup_.emptyRowClicked();
    }
}

void RegistryListWindow::openSelection() {
    // The header and the empty row open nothing: there is no record to hand over.
    const std::optional<store::DbRow> row = selectedRecord();
    if (!row) {
        return;
    }
    const QString record = row->text(setup_.handOverColumn).trimmed();
    // A hand-over text that is empty after trimming opens nothing.
    if (!record.isEmpty()) {
        setup_.openRecord(record);
    }
}

void RegistryListWindow::dispatch(const QString& key) {
    const Keys& keys = setup_.keys;
    if (key == keys.open) {
        openSelection();
    } else if (key == keys.newRecord) {
        setup_.newRecord();
    } else if (key == keys.search) {
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    } else if (key == keys.exit) {
        // Inside an MDI area the sub-window frame is closed rather than this window alone.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            frame->close();
        } else {
            close();
        }
    } else if (setup_.prints.contains(key)) {
        // Prints receive the selection as it is, possibly none, and decide for themselves what to
        // do without a record.
        setup_.prints.value(key)(selectedRecord(), this);
    }
}

bool RegistryListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QMainWindow::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter in the grid opens the selected record and is consumed.
    if (watched == grid_ && enter) {
        openSelection();
        return true;
    }
    // More than one row means at least one record besides the trailing empty row.
    if (watched == search_ && (key == Qt::Key_Down || enter) && grid_->rowCount() > 1) {
        // From the search to the rows found: the first is selected, Enter opens it.
        grid_->setFocus(Qt::OtherFocusReason);
        if (!selectedRecord()) {
            grid_->selectRow(0);
        }
        // Two rows are one record and the empty row, so Enter opens that record straight away.
        if (enter && grid_->rowCount() == 2) {
            openSelection();  // one record found
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void RegistryListWindow::closeEvent(QCloseEvent* event) {
    if (setup_.listOpen) {
        util::ProgramState::instance().*setup_.listOpen = false;
    }
    // The window is deleted after closing because WA_DeleteOnClose is set.
    event->accept();
}

}  // namespace registries
