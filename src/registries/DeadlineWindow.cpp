/*
 * Builds the deadline list window: five filter fields above a grid, with a count, a busy bar and
 * the print and calendar buttons below. reload() hands the reading to a BackgroundRead, and
 * finishLoading() takes the result back and stores every deadline read in deadlines_.
 * applyFilters() then copies into shown_ only the deadlines that accepted() lets through, and
 * gives each grid row its position in shown_ as "indice"; the row tint and open() use that number
 * to find the deadline again. Print and calendar export both work on shown_, so they follow the
 * current filters.
 */
#include "registries/DeadlineWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSharedPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "output/DeadlineCalendar.h"
#include "output/DeadlineReport.h"
#include "output/widgets/ReportDelivery.h"
#include "registries/EquipmentWindow.h"
#include "registries/WorkerWindow.h"
#include "store/BackgroundRead.h"
#include "store/DataStore.h"
#include "store/DatabaseError.h"
#include "util/ProgramState.h"
#include "util/Seams.h"
#include "util/UserSettings.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/DeadlineColours.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/QueryGrid.h"
#include "util/widgets/ToolShortcuts.h"
#include "util/widgets/WindowHost.h"

namespace registries {

namespace {

// Used as the window title, as the grid's accessible name and as the caption of every message the
// window shows.
const QString kCaption = QStringLiteral("Scadenzario");
const QString kAll = QStringLiteral("Tutti");
// Shown in place of both the date and the state for deadlines without a date. It is also the last
// entry of the state filter, so choosing it selects exactly those deadlines.
const QString kMissing = QStringLiteral("data mancante");
// A read that ends sooner than this shows no progress at all.
constexpr int kProgressDelayMs = 100;

// Same order as the kind filter's entries after "Tutti": accepted() maps filter index i to
// kKinds[i - 1], so the two lists must change together.
const QList<store::Deadline::Kind> kKinds = {store::Deadline::Kind::Training, store::Deadline::Kind::Dpi,
                                             store::Deadline::Kind::Health, store::Deadline::Kind::Equipment};

// Used both for the Stato column and to match the state filter, so a deadline without a date is
// shown and filtered as kMissing whatever its state.
QString stateText(const store::Deadline& deadline) {
    return deadline.dateMissing() ? kMissing : store::deadlineStateText(deadline.state);
}

}  // namespace

// Lays out and wires the window, then starts the first read at once, so the grid is empty and the
// count says it is reading until loaded() is emitted. warningDays_ is read from the user settings
// only here, so every reload of this window uses that same value.
DeadlineWindow::DeadlineWindow(QWidget* parent)
    : QMainWindow(parent),
      kind_(new QComboBox(this)),
      state_(new QComboBox(this)),
      search_(new QLineEdit(this)),
      from_(new util::DatePicker(this)),
      to_(new util::DatePicker(this)),
      list_(new util::QueryGrid({{QStringLiteral("Scadenza"), QStringLiteral("data"), 100},
                                 {QStringLiteral("Stato"), QStringLiteral("stato"), 110},
                                 {QStringLiteral("Tipo"), QStringLiteral("tipo"), 170},
                                 {QStringLiteral("Voce"), QStringLiteral("voce")},
                                 {QStringLiteral("Lavoratore"), QStringLiteral("lavoratore"), 220},
                                 {QStringLiteral("Matricola"), QStringLiteral("matricola"), 90}},
                                this)),
      count_(new QLabel(this)),
      busy_(new QProgressBar(this)),
      print_(util::dialogButton(this, QStringLiteral("Stampa..."), QStringLiteral("stampa"))),
      calendar_(util::dialogButton(this, QStringLiteral("Esporta nel calendario..."), QStringLiteral("ics"))),
      read_(new store::BackgroundRead(this)),
      warningDays_(util::UserSettings::load().deadlineDays) {
    setObjectName(QStringLiteral("Scadenzario"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    kind_->setObjectName(QStringLiteral("tipo"));
    kind_->addItem(kAll);
    for (store::Deadline::Kind kind : kKinds) {
        kind_->addItem(store::Deadlines::kindText(kind));
    }
    state_->setObjectName(QStringLiteral("stato"));
    state_->addItems({kAll, store::deadlineStateText(store::DeadlineState::Expired),
                      store::deadlineStateText(store::DeadlineState::Expiring),
                      store::deadlineStateText(store::DeadlineState::Valid), kMissing});
    search_->setObjectName(QStringLiteral("cerca"));
    search_->setPlaceholderText(QStringLiteral("lavoratore, matricola, corso, DPI o attrezzatura"));
    search_->setClearButtonEnabled(true);
    from_->setObjectName(QStringLiteral("dal"));
    to_->setObjectName(QStringLiteral("al"));
    from_->setDateOrEmpty(QDate());  // no bound until the user sets one
    to_->setDateOrEmpty(QDate());
    list_->setObjectName(QStringLiteral("elenco"));
    list_->setAccessibleName(kCaption);
    count_->setObjectName(QStringLiteral("conteggio"));
    busy_->setObjectName(QStringLiteral("lettura"));
    busy_->setAccessibleName(QStringLiteral("Lettura delle scadenze"));
    // A range of 0..0 turns the bar into Qt's busy indicator with no percentage; it stays hidden
    // until a read outlasts kProgressDelayMs.
    busy_->setRange(0, 0);
    busy_->setTextVisible(false);
    busy_->setMaximumWidth(200);
    busy_->hide();
    auto* refresh = util::dialogButton(this, QStringLiteral("Aggiorna"), QStringLiteral("aggiorna"));

    auto* filters = new QGridLayout();
    // Each filter takes one grid column, with its caption on row 0 and the field on row 1; the
    // stretch of 3 gives the search field three times the width of the others.
    const auto add = [this, filters](const QString& caption, QWidget* field, int column, int stretch) {
        filters->addWidget(util::fieldCaption(caption, field, this), 0, column);
        filters->addWidget(field, 1, column);
        filters->setColumnStretch(column, stretch);
    };
    add(QStringLiteral("Tipo"), kind_, 0, 1);
    add(QStringLiteral("Stato"), state_, 1, 1);
    add(QStringLiteral("Cerca"), search_, 2, 3);
    add(QStringLiteral("Dal"), from_, 3, 1);
    add(QStringLiteral("Al"), to_, 4, 1);
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(count_, 1);
    bottom->addWidget(busy_);
    bottom->addWidget(refresh);
    bottom->addWidget(print_);
    bottom->addWidget(calendar_);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(filters);
    layout->addWidget(list_, 1);
    layout->addLayout(bottom);
    setCentralWidget(central);
    resize(1000, 600);

    // A deadline without a date counts as past.
    list_->setRowTint([this](const store::DbRow& row) {
        // The index stored in the row points into shown_, which applyFilters() fills in step with
        // the rows; QList::value() gives a default deadline for an index out of range instead of
        // failing.
        return util::deadlineBackground(shown_.value(row.integer(QStringLiteral("indice"))).state);
    });
    // Every filter change rebuilds the grid from deadlines_ in memory, without reading the
    // database again.
    connect(kind_, &QComboBox::currentIndexChanged, this, &DeadlineWindow::applyFilters);
    connect(state_, &QComboBox::currentIndexChanged, this, &DeadlineWindow::applyFilters);
    connect(search_, &QLineEdit::textChanged, this, &DeadlineWindow::applyFilters);
    connect(from_, &util::DatePicker::dateChanged, this, &DeadlineWindow::applyFilters);
    connect(to_, &util::DatePicker::dateChanged, this, &DeadlineWindow::applyFilters);
    connect(list_, &util::QueryGrid::rowDoubleClicked, this, &DeadlineWindow::open);
    connect(refresh, &QPushButton::clicked, this, &DeadlineWindow::reload);
    connect(calendar_, &QPushButton::clicked, this, &DeadlineWindow::exportCalendar);
    connect(print_, &QPushButton::clicked, this, &DeadlineWindow::print);
    util::ToolShortcuts* keys = util::ToolShortcuts::of(this);
    keys->command(QStringLiteral("stampaElenco"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { this->print(); });
    keys->command(QStringLiteral("cercaVoce"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    });
    keys->closeOnEscape();
    reload();
}

// Without a frame host this returns nullptr and creates nothing. A window that is already open is
// raised and read again, rather than a second one being opened.
DeadlineWindow* DeadlineWindow::showInFrame() {
    util::WindowHost* host = util::WindowHost::current();
    if (!host) {
        return nullptr;
    }
    if (DeadlineWindow* open = host->raiseOpen<DeadlineWindow>()) {
        open->reload();
        return open;
    }
    auto* window = new DeadlineWindow();
    host->addFilling(window);
    return window;
}

void DeadlineWindow::reload() {
    // While a read runs, further calls only set readAgain_, so any number of quick calls during
    // one read cause just one extra read.
    if (loading_) {
        readAgain_ = true;  // what was saved meanwhile is read once this read is over
        return;
    }
    // Today's date and the warning days are copied into the lambda, so the code on the other
    // thread touches no member of the window.
    const QDate today = QDate::currentDate();
    const int days = warningDays_;
    // The shared pointer keeps the result list alive for both lambdas: the thread writes into it,
    // and the completion callback reads it after reload() has returned.
    auto read = std::make_shared<QList<store::Deadline>>();
    try {
        // Only a DatabaseError thrown by start() itself is caught here; a failure during the read
        // arrives as the error text of the second lambda.
        read_->start([read, today, days](store::Database& db) { *read = store::Deadlines::all(db, today, days); },
                     [this, read](const QString& error) { finishLoading(*read, error); });
    } catch (const store::DatabaseError& error) {
        // A failed start goes through the same path as a finished read, with an empty list, so the
        // grid is emptied and loaded() is still emitted.
        finishLoading({}, error.message());
        return;
    }
    // Set only after start() has succeeded, so a failed start never leaves the window stuck in the
    // loading state.
    loading_ = true;
    // Printing or exporting now would give the list being replaced.
    print_->setEnabled(false);
    calendar_->setEnabled(false);
    count_->setText(QStringLiteral("Lettura delle scadenze in corso..."));
    // busy_ is the timer's context object, so the call is dropped if the bar no longer exists. If
    // the read ended within 100 ms, loading_ is already false and the bar stays hidden.
    QTimer::singleShot(kProgressDelayMs, busy_, [this] { busy_->setVisible(loading_); });
}

bool DeadlineWindow::isLoading() const {
    return loading_;
}

void DeadlineWindow::finishLoading(const QList<store::Deadline>& deadlines, const QString& error) {
    loading_ = false;
    busy_->hide();
    print_->setEnabled(true);
    calendar_->setEnabled(true);
    // A reload requested meanwhile wins: this result and any error are discarded without being
    // shown, and loaded() is emitted only after the newer read ends.
    if (readAgain_) {
        readAgain_ = false;
        reload();
        return;
    }
    // The error is shown, but the list is still replaced by whatever the read produced, and
    // loaded() still follows.
    if (!error.isEmpty()) {
        util::Seams::prompts().error(kCaption, error);
    }
    deadlines_ = deadlines;
    applyFilters();
    Q_EMIT loaded();
}

// The filters combine with AND; index 0 in either combo box is "Tutti" and lets every deadline
// through.
bool DeadlineWindow::accepted(const store::Deadline& deadline) const {
    if (kind_->currentIndex() > 0 && kKinds.at(kind_->currentIndex() - 1) != deadline.kind) {
        return false;
    }
    if (state_->currentIndex() > 0 && state_->currentText() != stateText(deadline)) {
        return false;
    }
    // Item and worker name need only contain the text, ignoring case, but the staff number must
    // match it whole. For example, "12" matches staff number " 12 " but not "123".
    const QString wanted = search_->text().trimmed();
    if (!wanted.isEmpty() && !deadline.item.contains(wanted, Qt::CaseInsensitive) &&
        !deadline.workerName.contains(wanted, Qt::CaseInsensitive) &&
        deadline.staffNumber.trimmed().compare(wanted, Qt::CaseInsensitive) != 0) {
        return false;
    }
    const QDate from = from_->dateOrEmpty();
    const QDate to = to_->dateOrEmpty();
    // With either bound set, deadlines without a date are left out. Both bounds are inclusive, so
    // with Dal and Al both set to 31/03 only deadlines due that day remain.
    if ((from.isValid() || to.isValid()) && deadline.dateMissing()) {
        return false;
    }
    return (!from.isValid() || deadline.dueDate >= from) && (!to.isValid() || deadline.dueDate <= to);
}

void DeadlineWindow::applyFilters() {
    // One column-name list is shared by all rows and built on the first call; its order must match
    // the values given to each DbRow, with "indice" last.
    static const QSharedPointer<const QStringList> names(
        new QStringList{QStringLiteral("data"), QStringLiteral("stato"), QStringLiteral("tipo"), QStringLiteral("voce"),
                        QStringLiteral("lavoratore"), QStringLiteral("matricola"), QStringLiteral("indice")});
    shown_.clear();
    QList<store::DbRow> rows;
    for (const store::Deadline& deadline : deadlines_) {
        if (!accepted(deadline)) {
            continue;
        }
        // "indice" is shown_.size() before the append, which is the deadline's position in shown_:
        // the third accepted deadline gets 2.
        rows.append(store::DbRow(
            names, {deadline.dateMissing() ? kMissing : deadline.dueDate.toString(QStringLiteral("dd/MM/yyyy")),
                    stateText(deadline), store::Deadlines::kindText(deadline.kind), deadline.item.trimmed(),
                    deadline.workerName, deadline.staffNumber.trimmed(), static_cast<qint64>(shown_.size())}));
        shown_.append(deadline);
    }
    list_->setRows(rows);
    // Counts only the rows the filters left whose state is Expired.
    int expired = 0;
    for (const store::Deadline& deadline : shown_) {
        expired += deadline.state == store::DeadlineState::Expired ? 1 : 0;
    }
    count_->setText(QStringLiteral("%1 scadenze elencate, %2 scadute o senza data").arg(shown_.size()).arg(expired));
}

// Equipment deadlines open the equipment window on that item. Every other kind needs a staff
// number, and a deadline without one opens nothing.
void DeadlineWindow::open(const store::DbRow& row) {
    const store::Deadline deadline = shown_.value(row.integer(QStringLiteral("indice")));
    if (deadline.kind == store::Deadline::Kind::Equipment) {
        if (EquipmentWindow* window = EquipmentWindow::showInFrame()) {
            window->showItem(deadline.itemKey);
        }
        return;
    }
    if (deadline.staffNumber.trimmed().isEmpty()) {
        return;
    }
    // An open worker window is raised and switched to the worker directly. Otherwise the staff
    // number is left in ProgramState for the worker window that is about to be opened.
    if (util::WindowHost* host = util::WindowHost::current()) {
        if (WorkerWindow* open = host->raiseOpen<WorkerWindow>()) {
            open->showWorker(deadline.staffNumber.trimmed());
            return;
        }
    }
    util::ProgramState::instance().workerToOpen = deadline.staffNumber.trimmed();
    RegistryWindow::showInFrame<WorkerWindow>(true);
}

// Prints shown_, so the report holds the filtered rows in grid order and is dated today.
void DeadlineWindow::print() {
    QString firm;
    try {
        // A DatabaseError while reading the firm's name is swallowed, so printing goes on with an
        // empty firm name.
        firm = output::DeadlineReport::firmName(store::DataStore::work());
    } catch (const store::DatabaseError&) {
        // the list prints without the firm's name
    }
    output::DeadlineReport report(shown_, firm, QDate::currentDate());
    output::ReportDelivery::askAndDeliver(report, kCaption, kCaption, this);
}

void DeadlineWindow::exportCalendar() {
    // Proposes Scadenze.ics in the user's PDF folder; an empty path means the user cancelled the
    // dialog.
    const QString path =
        util::Seams::files().saveFile(QStringLiteral("Esporta le scadenze nel calendario"),
                                      util::UserSettings::load().pdfFolder + QStringLiteral("/Scadenze.ics"),
                                      QStringLiteral("Calendario iCalendar (*.ics)"));
    if (path.isEmpty()) {
        return;
    }
    QString error;
    // Writes shown_, so the file holds only the deadlines the filters leave; on failure write()
    // fills error with the text that is shown.
    if (!output::DeadlineCalendar::write(shown_, path, &error)) {
        util::Seams::prompts().error(kCaption, error);
        return;
    }
    util::Seams::prompts().information(
        kCaption,
        QStringLiteral("Scadenze esportate nel calendario:\r\n%1\r\nAprire il file con Outlook o Thunderbird.")
            .arg(path));
}

}  // namespace registries
