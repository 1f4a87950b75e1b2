#include "pos/EquipmentTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/PosWidgets.h"

namespace pos {

namespace {

// Equipment of a group: COD_A between the two bounds.
const char* const kEquipment =
    "SELECT POS_ATTREZZATURE.ID, ATTREZZATURE.Attrezzatura, ATTREZZATURE.Marca, ATTREZZATURE.Modello "
    "FROM POS_ATTREZZATURE INNER JOIN ATTREZZATURE ON POS_ATTREZZATURE.id_a = ATTREZZATURE.id_a "
    "WHERE POS_ATTREZZATURE.IDPOS = ? AND ATTREZZATURE.COD_A BETWEEN ? AND ? "
    "ORDER BY ATTREZZATURE.Attrezzatura, ATTREZZATURE.Marca, ATTREZZATURE.Modello";
const char* const kDeleteEquipment = "DELETE FROM POS_ATTREZZATURE WHERE ID = ?";

}  // namespace

EquipmentTab::EquipmentTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("equipmentTab"), parent) {
    QGroupBox* outer = frameWithLetter(QStringLiteral("OPERE PROVVISIONALI E MACCHINE"),
                                       QStringLiteral("equipmentFrame"), allegatoLetter(QStringLiteral("d)")), this);
    struct Group {
        const char* frameTitle;
        const char* frameName;
        const char* nameHeader;
        const char* listName;
        const char* button;
        const char* buttonName;
        int from;
        int to;
    };
    const Group groups[] = {
        {"Opere Provvisionali", "provisionalWorksFrame", "Opere Provvisionali", "provisionalWorksList",
         "Aggiungi Opera Provvisionale", "addProvisionalWork", 1, 1},
        {"Macchine ed Attrezzature", "machinesFrame", "Macchine", "machinesList", "Aggiungi Attrezzatura", "addMachine",
         2, 4},
        {"Impianti", "installationsFrame", "Impianti", "installationsList", "Aggiungi Impianto", "addInstallation", 5,
         5},
    };
    util::QueryGrid* lists[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Group& g = groups[i];
        QGroupBox* box = posui::frame(QString::fromUtf8(g.frameTitle), QString::fromUtf8(g.frameName), outer);
        auto* inner = new QVBoxLayout(box);
        inner->addLayout(buttonRow(posui::button(QString::fromUtf8(g.button), QString::fromUtf8(g.buttonName), box)));
        lists[i] = addList(QString::fromUtf8(g.listName),
                           {{QString::fromUtf8(g.nameHeader), QStringLiteral("Attrezzatura"), -1},
                            {QStringLiteral("Marca"), QStringLiteral("Marca"), 160},
                            {QStringLiteral("Modello/Matricola"), QStringLiteral("Modello"), 160}},
                           kEquipment, {g.from, g.to});
        lists[i]->setParent(box);
        inner->addWidget(lists[i], 1);
        outer->layout()->addWidget(box);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(outer);

    deletable(lists[0], QStringLiteral("Elimina Ponteggio Selezionato"),
              QStringLiteral("Eliminare il Ponteggio selezionato?"), kDeleteEquipment);
    deletable(lists[1], QStringLiteral("Elimina Attrezzatura Selezionata"),
              QStringLiteral("Eliminare l'Attrezzatura selezionata?"), kDeleteEquipment);
    // Installations get the menu too: without it a wrong one could never be taken off the POS.
    deletable(lists[2], QStringLiteral("Elimina Impianto Selezionato"),
              QStringLiteral("Eliminare l'Impianto selezionato?"), kDeleteEquipment);
}

}  // namespace pos
