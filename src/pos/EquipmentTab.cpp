/*
 * Builds the POS tab that shows equipment in three groups, each in its own framed box inside one
 * outer frame, with an add button above a list. Each list loads its rows through
 * store::PosEquipment::ofGroup for the tab's POS and that box's group. Each button opens an
 * EquipmentDialog for its group, and the dialog's equipmentAdded signal reloads only that group's
 * list. Row deletion is registered separately for each list through deletable, and all three lists
 * remove rows with store::PosEquipment::remove.
 */
#include "pos/EquipmentTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/EquipmentDialog.h"
#include "pos/PosWidgets.h"
#include "store/PosEquipment.h"

namespace pos {

EquipmentTab::EquipmentTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("equipmentTab"), parent) {
    QGroupBox* outer = frameWithLetter(QStringLiteral("OPERE PROVVISIONALI E MACCHINE"),
                                       QStringLiteral("equipmentFrame"), allegatoLetter(QStringLiteral("d)")), this);
    // Captions and object names for one group's box, together with the group whose rows its list
    // shows.
    struct Design {
        const char* frameTitle;
        const char* frameName;
        const char* nameHeader;
        const char* listName;
        const char* button;
        const char* buttonName;
        Group group;
    };
    const Design designs[] = {
        {"Opere Provvisionali", "provisionalWorksFrame", "Opere Provvisionali", "provisionalWorksList",
         "Aggiungi Opera Provvisionale", "addProvisionalWork", Group::ProvisionalWorks},
        {"Macchine ed Attrezzature", "machinesFrame", "Macchine", "machinesList", "Aggiungi Attrezzatura", "addMachine",
         Group::Machines},
        {"Impianti", "installationsFrame", "Impianti", "installationsList", "Aggiungi Impianto", "addInstallation",
         Group::Installations},
    };
    // Box i fills lists_[i] and buttons_[i]. list() and addButton() find them by the group's
    // integer value, so the entries in designs must stay in the order of the Group values.
    for (int i = 0; i < 3; ++i) {
        const Design& g = designs[i];
        QGroupBox* box = posui::frame(QString::fromUtf8(g.frameTitle), QString::fromUtf8(g.frameName), outer);
        auto* inner = new QVBoxLayout(box);
        buttons_[i] = posui::button(QString::fromUtf8(g.button), QString::fromUtf8(g.buttonName), box);
        inner->addLayout(buttonRow(buttons_[i]));
        // The first column carries the group's own heading and stretches (width -1), and make and
        // model follow at 160 each. The loader captures the group by value, so each list queries
        // only its own group.
        lists_[i] = addList(QString::fromUtf8(g.listName),
                            {{QString::fromUtf8(g.nameHeader), QStringLiteral("Attrezzatura"), -1},
                             {QStringLiteral("Marca"), QStringLiteral("Marca"), 160},
                             {QStringLiteral("Modello/Matricola"), QStringLiteral("Modello"), 160}},
                            [group = g.group](store::Database& db, qint64 idpos) {
                                return store::PosEquipment::ofGroup(db, idpos, group);
                            });
        // The list that addList makes is moved under the group's box before that box's layout
        // takes it in.
        lists_[i]->setParent(box);
        lists_[i]->setAccessibleName(QString::fromUtf8(g.frameTitle));
        inner->addWidget(lists_[i], 1);
        outer->layout()->addWidget(box);
        // The group is captured by value, so each button always opens the dialog for its own
        // group.
        connect(buttons_[i], &QPushButton::clicked, this, [this, group = g.group] { openDialog(group); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(outer);

    // All three lists share one removal call and differ only in their captions.
    deletable(lists_[0], QStringLiteral("Elimina Ponteggio Selezionato"),
              QStringLiteral("Eliminare il Ponteggio selezionato?"), store::PosEquipment::remove);
    deletable(lists_[1], QStringLiteral("Elimina Attrezzatura Selezionata"),
              QStringLiteral("Eliminare l'Attrezzatura selezionata?"), store::PosEquipment::remove);
    // Installations get the menu too: without it a wrong one could never be taken off the POS.
    deletable(lists_[2], QStringLiteral("Elimina Impianto Selezionato"),
              QStringLiteral("Eliminare l'Impianto selezionato?"), store::PosEquipment::remove);
}

void EquipmentTab::openDialog(Group group) {
    EquipmentDialog dialog(db_, posId(), group, this);
    // Reloading on each equipmentAdded signal, rather than after exec returns, refreshes the list
    // while the modal dialog is still open.
    connect(&dialog, &EquipmentDialog::equipmentAdded, this, [this, group] { reload(list(group)); });
    dialog.exec();
}

}  // namespace pos
