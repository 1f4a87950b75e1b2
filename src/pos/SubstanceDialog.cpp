/*
 * Lets the user pick one substance from the registry catalogue and attach it to a POS without
 * closing the dialog. The constructor fills the grid from PosSubstances::catalogue. A double click
 * runs choose(), which keeps the row's ID_S in chosen_ and mirrors it in the label. The add button
 * runs addChosen(), which stores the pair (idpos_, chosen_), resets the choice and emits
 * substanceAdded so the caller can reload. chosen_ and the label text are the state both methods
 * keep in step.
 */
#include "pos/SubstanceDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/ActivitiesTab.h"
#include "pos/PosWidgets.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/PosSubstances.h"
#include "util/BlankRule.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/QueryGrid.h"

namespace pos {

const QString SubstanceDialog::kNothingChosen = QStringLiteral("Attenzione è necessario selezionare una sostanza!");
const QString SubstanceDialog::kDuplicate = QStringLiteral("Sostanza già inserita!");

SubstanceDialog::SubstanceDialog(store::Database& db, qint64 idpos, QWidget* parent)
    : QDialog(parent), db_(db), idpos_(idpos) {
    setObjectName(QStringLiteral("Pos_SostanzePer"));
    setWindowTitle(QStringLiteral("Aggiungi Sostanze e Miscele Pericolose"));
    setModal(true);
    resize(720, 520);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(TabParts::heading(this, QStringLiteral("Aggiungi Sostanze e Miscele Pericolose")));
    top->addWidget(TabParts::hintIcon(this, QStringLiteral("info"), QStringLiteral("ATTREZZATURE"),
                                      QStringLiteral("Selezionare la Sostanza e premere Aggiungi"), 20000));
    top->addStretch(1);
    layout->addLayout(top);
    list_ = new util::QueryGrid({{QStringLiteral("Sostanza"), QStringLiteral("SOSTANZA"), -1},
                                 {QStringLiteral("Tipologia"), QStringLiteral("tipologia"), 180},
                                 {QStringLiteral("Produttore"), QStringLiteral("PRODUTTORE"), 180}},
                                this);
    list_->setObjectName(QStringLiteral("elenco"));
    list_->setAccessibleName(QStringLiteral("Sostanze e Miscele Pericolose"));
    layout->addWidget(list_, 1);
    choice_ = TabParts::heading(this, QString());
    choice_->setObjectName(QStringLiteral("scelta"));
    choice_->setAccessibleName(QStringLiteral("Sostanza scelta"));
    layout->addWidget(choice_);
    auto* add = util::dialogButton(this, QStringLiteral("Aggiungi e Continua"), QStringLiteral("aggiungi"));
    auto* close = util::dialogButton(this, QStringLiteral("Chiudi"), QStringLiteral("chiudi"));
    layout->addLayout(util::buttonRow({add, close}));
    connect(list_, &util::QueryGrid::rowDoubleClicked, this, &SubstanceDialog::choose);
    connect(add, &QPushButton::clicked, this, &SubstanceDialog::addChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // A failed catalogue query only shows an error: the dialog still opens, with an empty grid, so
    // nothing can be chosen.
    try {
        list_->setRows(store::PosSubstances::catalogue(db_));
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
    }
}

// The label reads "SOSTANZA - tipologia" with both parts trimmed, e.g. "Acetone - Solvente";
// chosen_ takes the row's ID_S, replacing any earlier pick.
void SubstanceDialog::choose(const store::DbRow& row) {
    chosen_ = row.integer(QStringLiteral("ID_S"));
    choice_->setText(row.text(QStringLiteral("SOSTANZA")).trimmed() + QStringLiteral(" - ") +
                     row.text(QStringLiteral("tipologia")).trimmed());
}

bool SubstanceDialog::addChosen() {
    // Both a non-blank label and a positive id are required; chosen_ starts at 0 and goes back to
    // 0 after each add, so pressing the button twice adds once and then warns.
    if (util::BlankRule::isBlank(choice_->text()) || chosen_ <= 0) {
        util::Seams::prompts().warning(posui::title(), kNothingChosen);
        return false;
    }
    store::PosSubstances::Result result = store::PosSubstances::Result::Duplicate;
    try {
        result = store::PosSubstances::add(db_, idpos_, chosen_);
    } catch (const store::DatabaseError& error) {
        // On a database error the choice is kept so the user can retry, and substanceAdded is not
        // emitted.
        util::Seams::prompts().error(
            posui::title(), QStringLiteral("Impossibile aggiungere la sostanza al POS.\r\n") + error.message());
        return false;
    }
    // A duplicate still clears the choice and emits substanceAdded, so the caller reloads either
    // way; only Added makes the method return true.
    if (result == store::PosSubstances::Result::Duplicate) {
        util::Seams::prompts().warning(posui::title(), kDuplicate);
    }
    choice_->clear();
    chosen_ = 0;
    Q_EMIT substanceAdded();
    return result == store::PosSubstances::Result::Added;
}

}  // namespace pos
