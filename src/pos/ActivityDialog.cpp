/*
 * A modal dialog that adds activities of one side to a POS. It shows that side's catalogue in a
 * grid and a text box below it, and a double click copies a catalogue entry into the box.
 * addActivity checks the text, asks PosActivities::add, and warns on a duplicate or the limit. It
 * then reloads the catalogue and emits activityAdded only on success. The public constructor fixes
 * the firm's side, while the protected one lets a derived dialog pass another kind, object name
 * and hint title.
 */
#include "pos/ActivityDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/ActivitiesTab.h"
#include "pos/PosWidgets.h"
#include "store/Database.h"
#include "store/PosActivities.h"
#include "store/SpecialRisks.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/QueryGrid.h"

namespace pos {

namespace {

const QString kEmptyText =
    QStringLiteral("Attenzione è necessario selezionare un'attività dalla tabella o scriverla nel campo di testo!");
const QString kDuplicate = QStringLiteral("Attenzione! Questa attività è già stata inserita!");
const QString kLimitReached = QStringLiteral(
    "Attenzione! È stato raggiunto il limite di inserimenti non è possibile aggiungere questa attività!");

}  // namespace

// Firm side, object name "Pos_Attivita", hint title "ATTIVITÀ".
ActivityDialog::ActivityDialog(store::Database& db, qint64 idpos, QWidget* parent)
    : ActivityDialog(db, idpos, store::SpecialRisks::kFirm, QStringLiteral("Pos_Attivita"), QStringLiteral("ATTIVITÀ"),
                     parent) {}

ActivityDialog::ActivityDialog(store::Database& db, qint64 idpos, int kind, const QString& objectName,
                               const QString& hintTitle, QWidget* parent)
    : QDialog(parent), db_(db), idpos_(idpos), kind_(kind) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Aggiungi Attività"));
    // Modal, so the tab's exec blocks until the dialog is closed.
    setModal(true);
    resize(680, 540);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(TabParts::heading(this, kind == store::SpecialRisks::kFirm
                                               ? QStringLiteral("Attività dell'Impresa")
                                               : QStringLiteral("Attività dei Lavoratori Autonomi")));
    top->addWidget(TabParts::hintIcon(this, QStringLiteral("info"), hintTitle,
                                      QStringLiteral("SELEZIONARE un'attività dall'elenco col doppio click o "
                                                     "inserirne una\r\nnuova nel campo di testo e dare OK"),
                                      20000));
    top->addStretch(1);
    layout->addLayout(top);

    catalogue_ = new util::QueryGrid({{QStringLiteral("Attività"), QStringLiteral("ATTIVITA")}}, this);
    catalogue_->setObjectName(QStringLiteral("catalogo"));
    TabParts::wrapRows(catalogue_);
    // The catalogue takes all the spare height, and the text box keeps its four-line size.
    layout->addWidget(catalogue_, 1);

    auto* label = new QLabel(QStringLiteral("Attività"), this);
    layout->addWidget(label);
    text_ = util::fourLineEntry(this, QStringLiteral("attivita"));
    label->setBuddy(text_);
    layout->addWidget(text_);

    add_ = util::dialogButton(this, QStringLiteral("Aggiungi e Continua"), QStringLiteral("aggiungi"));
    close_ = util::dialogButton(this, QStringLiteral("Chiudi"), QStringLiteral("chiudi"));
    layout->addLayout(util::buttonRow({add_, close_}));

    // A double click only fills the box. Nothing is stored until "Aggiungi e Continua" is pressed,
    // so the user can still edit the text.
    connect(catalogue_, &util::QueryGrid::rowDoubleClicked, this, [this](const store::DbRow& row) {
        text_->setPlainText(row.text(QStringLiteral("ATTIVITA")));
        text_->setFocus();
    });
    connect(add_, &QPushButton::clicked, this, &ActivityDialog::addActivity);
    // "Chiudi" rejects the dialog. The activities already added stay stored, and the tab reloads
    // after exec in any case.
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    // The catalogue is filled at construction, and focus goes to the text box so the user can type
    // at once.
    reloadCatalogue();
    text_->setFocus();
}

void ActivityDialog::reloadCatalogue() {
    try {
        catalogue_->setRows(store::PosActivities::catalogue(db_, kind_));
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
    }
}

// The text is trimmed, so text made only of spaces counts as empty and gives a warning. A database
// error shows its message and returns false, leaving the text in place. Otherwise the box is
// cleared and the catalogue reloaded even after a duplicate or the limit. The signal goes out only
// when the activity was added.
bool ActivityDialog::addActivity() {
    const QString text = text_->toPlainText().trimmed();
    if (text.isEmpty()) {
        util::Seams::prompts().warning(posui::title(), kEmptyText);
        return false;
    }
    bool added = false;
    try {
        added = tryAdd(text);
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
        return false;
    }
    text_->clear();
    reloadCatalogue();
    if (added) {
        Q_EMIT activityAdded();
    }
    text_->setFocus();
    return added;
}

// Maps the store's answer to a bool. Added gives true, while Duplicate and LimitReached each show
// their own warning and give false.
bool ActivityDialog::tryAdd(const QString& text) {
    switch (store::PosActivities::add(db_, idpos_, kind_, text)) {
        case store::PosActivities::Result::Added:
            return true;
        case store::PosActivities::Result::Duplicate:
            util::Seams::prompts().warning(posui::title(), kDuplicate);
            break;
        case store::PosActivities::Result::LimitReached:
            util::Seams::prompts().warning(posui::title(), kLimitReached);
            break;
    }
    return false;
}

}  // namespace pos
