/*
 * Lists the registry's items of one equipment group and adds the chosen one to the POS. designOf()
 * gives each group its object name, caption, first-column header and hint. The constructor builds
 * the list, a heading label for the choice and the two buttons, then loads the rows. A double
 * click saves the row's id_a in chosen_ and its description in the label; addChosen() needs both,
 * calls PosEquipment::add(), and on success clears them and emits equipmentAdded(), leaving the
 * dialog open for the next item.
 */
#include "pos/EquipmentDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/ActivitiesTab.h"
#include "pos/PosWidgets.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/PosEquipment.h"
#include "util/BlankRule.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/QueryGrid.h"

namespace pos {

namespace {

// Held as C strings and turned into QString with fromUtf8() where used.
struct Design {
    const char* objectName;
    const char* caption;
    const char* nameHeader;
    const char* hint;
};

// Installations breaks out to the return after the switch, which also covers any value outside the
// enum.
Design designOf(EquipmentDialog::Group group) {
    switch (group) {
        case EquipmentDialog::Group::ProvisionalWorks:
            return {"Pos_Ponteggi", "Opere Provvisionali", "Attrezzatura",
                    "Selezionare l'Opera Provvisionale e premere Aggiungi"};
        case EquipmentDialog::Group::Machines:
            return {"Pos_Attrezzature", "Aggiungi Attrezzatura", "Macchina",
                    "Selezionare l'attrezzatura e premere Aggiungi"};
        case EquipmentDialog::Group::Installations:
            break;
    }
    return {"Pos_Impianti", "Aggiungi Impianto", "Impianti", "Selezionare l'Impianto e premere Aggiungi"};
}

}  // namespace

const QString EquipmentDialog::kNothingChosen = QStringLiteral("Attenzione è necessario selezionare un'attrezzatura!");
// Shown for a Duplicate result in every group, though its text names provisional works.
const QString EquipmentDialog::kDuplicate =
    QStringLiteral("Attenzione questa Opera Provvisionale è già stata inserita!");

EquipmentDialog::EquipmentDialog(store::Database& db, qint64 idpos, Group group, QWidget* parent)
    : QDialog(parent), db_(db), idpos_(idpos), group_(group) {
    const Design design = designOf(group);
    setObjectName(QString::fromUtf8(design.objectName));
    setWindowTitle(QString::fromUtf8(design.caption));
    setModal(true);
    resize(720, 520);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(TabParts::heading(this, QString::fromUtf8(design.caption)));
    top->addWidget(TabParts::hintIcon(this, QStringLiteral("info"), QStringLiteral("ATTREZZATURE"),
                                      QString::fromUtf8(design.hint), 20000));
    top->addStretch(1);
    layout->addLayout(top);

    // Fields "Attrezzatura", "Marca" and "Modello" are the ones choose() reads to build the label.
    list_ = new util::QueryGrid({{QString::fromUtf8(design.nameHeader), QStringLiteral("Attrezzatura"), -1},
                                 {QStringLiteral("Marca"), QStringLiteral("Marca"), 150},
                                 {QStringLiteral("Modello"), QStringLiteral("Modello"), 150},
                                 {QStringLiteral("Tipologia"), QStringLiteral("Tipologia"), 150}},
                                this);
    list_->setObjectName(QStringLiteral("elenco"));
    list_->setAccessibleName(QString::fromUtf8(design.caption));
    layout->addWidget(list_, 1);

    choice_ = TabParts::heading(this, QString());
    choice_->setObjectName(QStringLiteral("scelta"));
    choice_->setAccessibleName(QStringLiteral("Attrezzatura scelta"));
    layout->addWidget(choice_);

    add_ = util::dialogButton(this, QStringLiteral("Aggiungi e Continua"), QStringLiteral("aggiungi"));
    close_ = util::dialogButton(this, QStringLiteral("Chiudi"), QStringLiteral("chiudi"));
    layout->addLayout(util::buttonRow({add_, close_}));

    connect(list_, &util::QueryGrid::rowDoubleClicked, this, &EquipmentDialog::choose);
    connect(add_, &QPushButton::clicked, this, &EquipmentDialog::addChosen);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    // A failed load is reported and the dialog still opens, with an empty list.
    try {
        list_->setRows(store::EquipmentRegistry::ofGroup(db_, group));
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
    }
}

void EquipmentDialog::choose(const store::DbRow& row) {
    // The description reads "name - make model", each part trimmed.
    chosen_ = row.integer(QStringLiteral("id_a"));
    choice_->setText(row.text(QStringLiteral("Attrezzatura")).trimmed() + QStringLiteral(" - ") +
                     row.text(QStringLiteral("Marca")).trimmed() + u' ' +
                     row.text(QStringLiteral("Modello")).trimmed());
}

bool EquipmentDialog::addChosen() {
    // Both must hold: a label that is not blank and an id above 0; chosen_ starts at 0, so
    // pressing the button before any double click warns.
    if (util::BlankRule::isBlank(choice_->text()) || chosen_ <= 0) {
        util::Seams::prompts().warning(posui::title(), kNothingChosen);
        return false;
    }
    // Starts as Duplicate and is overwritten only by add(); on an exception the method returns
    // before it is read.
    store::PosEquipment::Result result = store::PosEquipment::Result::Duplicate;
    try {
        result = store::PosEquipment::add(db_, idpos_, chosen_);
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(
            posui::title(), QStringLiteral("Impossibile aggiungere l'attrezzatura al POS.\r\n") + error.message());
        return false;
    }
    if (result == store::PosEquipment::Result::Duplicate) {
        util::Seams::prompts().warning(posui::title(), kDuplicate);
        return false;
    }
    // Clearing the label and id makes a second press without a new choice warn kNothingChosen
    // rather than try the same item again.
    choice_->clear();
    chosen_ = 0;
    Q_EMIT equipmentAdded();
    return true;
}

}  // namespace pos
