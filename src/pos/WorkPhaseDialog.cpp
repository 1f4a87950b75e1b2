/*
 * Edits which work activities of a POS a risk card applies to: none, all, or a chosen list. load()
 * reads the card title, the firm's and the self-employed workers' activities, the activities
 * already chosen and the stored phase text, which picks the radio option. Under the Selected
 * option, a double click in either activity grid inserts the row into chosen_, kept in NUM order,
 * and Delete on the selection grid removes it. chosen_ is the list the selection grid is refreshed
 * from after each change. save() writes the phase text and the activity ids, emits saved and
 * closes the dialog.
 */
#include "pos/WorkPhaseDialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "pos/ActivitiesTab.h"
#include "pos/PosWidgets.h"
#include "store/Database.h"
#include "store/RiskCardLibrary.h"
#include "store/SpecialRisks.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/QueryGrid.h"

namespace pos {

namespace {

const QString kEmptySelection = QStringLiteral("Attenzione è necessario selezionare un'attività dalle tabelle");

util::QueryGrid* activityGrid(QWidget* parent, const QString& objectName) {
    auto* grid = new util::QueryGrid(
        {{QStringLiteral("#"), QStringLiteral("NUM"), 40}, {QStringLiteral("Attività"), QStringLiteral("ATTIVITA")}},
        parent);
    grid->setObjectName(objectName);
    return grid;
}

// The numbers sort as text, letter case ignored, as the database sorts them.
bool numberBefore(const store::DbRow& a, const store::DbRow& b) {
    // E.g. "10" sorts before "2", and "1a" is not before "1A".
    return a.text(QStringLiteral("NUM")).compare(b.text(QStringLiteral("NUM")), Qt::CaseInsensitive) < 0;
}

}  // namespace

WorkPhaseDialog::WorkPhaseDialog(store::Database& db, qint64 idpos, qint64 cardId, QWidget* parent)
    : QDialog(parent), db_(db), idpos_(idpos), cardId_(cardId) {
    setObjectName(QStringLiteral("POS_schede"));
    setWindowTitle(QStringLiteral("Aggiungi Lavorazione"));
    setModal(true);
    resize(860, 640);

    auto* layout = new QVBoxLayout(this);
    title_ = TabParts::dialogTitle(this);
    layout->addWidget(title_);

    auto* options = new QHBoxLayout;
    none_ = new QRadioButton(QStringLiteral("NESSUNA"), this);
    none_->setObjectName(QStringLiteral("nessuna"));
    all_ = new QRadioButton(QStringLiteral("TUTTE"), this);
    all_->setObjectName(QStringLiteral("tutte"));
    selected_ = new QRadioButton(QStringLiteral("SELEZIONA ATTIVITÀ"), this);
    selected_->setObjectName(QStringLiteral("seleziona"));
    auto* group = new QButtonGroup(this);
    for (QRadioButton* button : {none_, all_, selected_}) {
        group->addButton(button);
        options->addWidget(button);
        options->addSpacing(12);
    }
    options->addWidget(TabParts::hintIcon(this, QStringLiteral("info"), QStringLiteral("ATTIVITÀ"),
                                          QStringLiteral("Selezionare l'opzione desiderata. \r\n\r\n"
                                                         "Per inserire una SELEZIONE DI SCHEDE, SELEZIONARE la scheda "
                                                         "che si \r\nvuole aggiungere col doppio click.\r\n\r\n"
                                                         "Per Eliminare un inserimento errato cliccare la riga e "
                                                         "premere CANC\r\n\r\n"
                                                         "Selezionare OK per concludere la procedura."),
                                          20000));
    options->addStretch(1);
    layout->addLayout(options);

    auto* lists = new QHBoxLayout;
    auto* firmColumn = new QVBoxLayout;
    firmColumn->addWidget(TabParts::heading(this, QStringLiteral("Attività dell'Impresa")));
    firm_ = activityGrid(this, QStringLiteral("attivitaImpresa"));
    firmColumn->addWidget(firm_);
    auto* selfColumn = new QVBoxLayout;
    selfColumn->addWidget(TabParts::heading(this, QStringLiteral("Attività dei Lavoratori Autonomi")));
    selfEmployed_ = activityGrid(this, QStringLiteral("attivitaAutonomi"));
    selfColumn->addWidget(selfEmployed_);
    lists->addLayout(firmColumn);
    lists->addLayout(selfColumn);
    layout->addLayout(lists, 3);

    selectionLabel_ = TabParts::heading(
        this, QStringLiteral("Attività selezionate (doppio click per aggiungere, CANC per togliere)"));
    layout->addWidget(selectionLabel_);
    selection_ = activityGrid(this, QStringLiteral("selezione"));
    // The filter lets the Delete key on this grid reach removeCurrent() through eventFilter().
    selection_->installEventFilter(this);
    layout->addWidget(selection_, 2);

    ok_ = util::dialogButton(this, QStringLiteral("OK"), QStringLiteral("ok"));
    close_ = util::dialogButton(this, QStringLiteral("Chiudi"), QStringLiteral("chiudi"));
    layout->addLayout(util::buttonRow({ok_, close_}));

    connect(firm_, &util::QueryGrid::rowDoubleClicked, this, &WorkPhaseDialog::append);
    connect(selfEmployed_, &util::QueryGrid::rowDoubleClicked, this, &WorkPhaseDialog::append);
    // Each radio button's toggled signal refreshes which grids are usable; optionChanged reads the
    // current state, so being called for both the unchecked and the checked button does no harm.
    for (QRadioButton* button : {none_, all_, selected_}) {
        connect(button, &QRadioButton::toggled, this, &WorkPhaseDialog::optionChanged);
    }
    // save() closes the dialog itself on success and leaves it open after a warning or an error.
    connect(ok_, &QPushButton::clicked, this, &WorkPhaseDialog::save);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    load();
}

void WorkPhaseDialog::load() {
    QString phases;
    try {
        // A card that is not found leaves the title empty.
        if (const auto card = store::RiskCardLibrary::card(db_, cardId_)) {
            title_->setText(card->text(QStringLiteral("NUM_S")) + QStringLiteral(" - ") +
                            card->text(QStringLiteral("Scheda")).trimmed());
        }
        firm_->setRows(ActivityListTab::readActivities(db_, idpos_, store::SpecialRisks::kFirm));
        selfEmployed_->setRows(ActivityListTab::readActivities(db_, idpos_, store::SpecialRisks::kSelfEmployed));
        chosen_ = store::RiskCardLibrary::chosenActivities(db_, idpos_, cardId_);
        phases = store::RiskCardLibrary::phasesOf(db_, idpos_, cardId_).trimmed();
    } catch (const store::DatabaseError& error) {
        // After a query error the fields keep what was read before the failure; a phase text left
        // empty then selects the Selected option.
        util::Seams::prompts().error(posui::title(), error.message());
    }
    selection_->setRows(chosen_);
    // The stored phase text is compared case-insensitively with kNone and kAll; any other text,
    // such as a list of numbers, means Selected.
    if (phases.compare(store::RiskCardLibrary::kNone, Qt::CaseInsensitive) == 0) {
        setOption(Option::None);
    } else if (phases.compare(store::RiskCardLibrary::kAll, Qt::CaseInsensitive) == 0) {
        setOption(Option::All);
    } else {
        setOption(Option::Selected);
    }
    // Called directly because setOption() raises no toggled signal when the button was already
    // checked, and the grids must still match the option.
    optionChanged();
}

WorkPhaseDialog::Option WorkPhaseDialog::option() const {
    if (none_->isChecked()) {
        return Option::None;
    }
    if (all_->isChecked()) {
        return Option::All;
    }
    return Option::Selected;
}

void WorkPhaseDialog::setOption(Option option) {
    optionButton(option)->setChecked(true);
}

// Selected breaks out of the switch to the final return, which also covers any value outside the
// three enumerators.
QRadioButton* WorkPhaseDialog::optionButton(Option option) const {
    switch (option) {
        case Option::None:
            return none_;
        case Option::All:
            return all_;
        case Option::Selected:
            break;
    }
    return selected_;
}

void WorkPhaseDialog::optionChanged() {
    const bool choosing = option() == Option::Selected;
    firm_->setEnabled(choosing);
    selfEmployed_->setEnabled(choosing);
    selectionLabel_->setVisible(choosing);
    selection_->setVisible(choosing);
}

void WorkPhaseDialog::append(const store::DbRow& activity) {
    // Double clicks are ignored unless the Selected option is on; the grids are disabled in the
    // other options as well.
    if (option() != Option::Selected) {
        return;
    }
    // upper_bound keeps chosen_ sorted by NUM and places a row after any with an equal NUM.
    // Example: with "1" and "3" chosen, appending "2" gives index 1, so the list reads 1, 2, 3 and
    // row 1 becomes current.
    const auto place = std::upper_bound(chosen_.begin(), chosen_.end(), activity, numberBefore);
    const auto index = static_cast<int>(place - chosen_.begin());
    chosen_.insert(index, activity);
    selection_->setRows(chosen_);
    selection_->setCurrentIndex(selection_->model()->index(index, 0));
}

void WorkPhaseDialog::removeCurrent() {
    const QModelIndex current = selection_->currentIndex();
    // With no current row, or one past the end of chosen_, nothing changes.
    if (!current.isValid() || current.row() >= chosen_.size()) {
        return;
    }
    const int row = current.row();
    chosen_.removeAt(row);
    selection_->setRows(chosen_);
    // The current row stays at the same position or moves to the new last row: removing row 2 of
    // three selects row 1.
    if (!chosen_.isEmpty()) {
        selection_->setCurrentIndex(selection_->model()->index(std::min(row, static_cast<int>(chosen_.size()) - 1), 0));
    }
}

bool WorkPhaseDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only a Delete pressed on the selection grid is consumed; returning true keeps the grid from
    // handling that key itself, and everything else goes to the base filter.
    if (watched == selection_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removeCurrent();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool WorkPhaseDialog::save() {
    QString phases;
    QList<qint64> activities;
    switch (option()) {
        // For None and All the activity id list stays empty and only the marker text is stored.
        case Option::None:
            phases = store::RiskCardLibrary::kNone;
            break;
        case Option::All:
            phases = store::RiskCardLibrary::kAll;
            break;
        case Option::Selected: {
            // An empty selection is refused with a warning, and nothing is written.
            if (chosen_.isEmpty()) {
                util::Seams::prompts().warning(posui::title(), kEmptySelection);
                return false;
            }
            QStringList numbers;
            // Numbers and ids are collected in chosen_ order, which is NUM order, so rows 1 and 3
            // store the text "1, 3".
            for (const store::DbRow& row : chosen_) {
                numbers.append(row.text(QStringLiteral("NUM")).trimmed());
                activities.append(row.integer(QStringLiteral("ID")));
            }
            phases = numbers.join(QStringLiteral(", "));
            break;
        }
    }
    try {
        store::RiskCardLibrary::setPhases(db_, idpos_, cardId_, phases, activities);
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
        return false;
    }
    // saved is emitted only after setPhases succeeded, just before the dialog closes.
    Q_EMIT saved();
    accept();
    return true;
}

}  // namespace pos
