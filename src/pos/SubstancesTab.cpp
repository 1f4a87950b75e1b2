/*
 * Builds the POS tab that lists the hazardous substances, with buttons to add one and to edit the
 * work phases it is used in. The grid is filled through PosSubstances::ofPos and is reloaded after
 * either dialog changes data. Row deletion goes through PosSubstances::remove for the current POS.
 * Both dialogs run modally on the stack, so each click builds a fresh one bound to the posId() of
 * that moment.
 */
#include "pos/SubstancesTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/PosWidgets.h"
#include "pos/SubstanceDialog.h"
#include "pos/SubstancePhasesDialog.h"
#include "store/Database.h"
#include "store/PosSubstances.h"
#include "util/Seams.h"

namespace pos {

SubstancesTab::SubstancesTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("substancesTab"), parent) {
    QGroupBox* box = frameWithLetter(QStringLiteral("SOSTANZE E MISCELE PERICOLOSE"), QStringLiteral("substancesFrame"),
                                     allegatoLetter(QStringLiteral("e)")), this);
    box->layout()->addWidget(posui::paragraph(
        QStringLiteral("Relativamente al cantiere in oggetto è previsto l'utilizzo delle seguenti sostanze e "
                       "miscele pericolose. In allegato al presente POS saranno accluse le schede di sicurezza "
                       "relative ad ogni sostanza o miscela di cui è previsto l'utilizzo."),
        box));
    util::QueryGrid* list = addList(QStringLiteral("substancesList"),
                                    {{QStringLiteral("Sostanza"), QStringLiteral("SOSTANZA"), -1},
                                     {QStringLiteral("Tipologia"), QStringLiteral("tipologia"), 180},
                                     {QStringLiteral("Produttore"), QStringLiteral("PRODUTTORE"), 180},
                                     {QStringLiteral("Fasi di lavoro"), QStringLiteral("FASI"), 120},
                                     {QStringLiteral("DPI"), QStringLiteral("DPI"), 200}},
                                    store::PosSubstances::ofPos);
    // The grid is moved into the frame so it sits inside the group box, under the buttons added
    // below.
    list->setParent(box);
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    QPushButton* add =
        posui::button(QStringLiteral("Aggiungi Sostanza Pericolosa"), QStringLiteral("addSubstance"), box);
    QPushButton* phases =
        posui::button(QStringLiteral("Fasi di Lavoro della Sostanza..."), QStringLiteral("substancePhases"), box);
    QHBoxLayout* row = buttonRow(add);
    // Index 1 puts the phases button right after the add button in the row.
    row->insertWidget(1, phases);
    layout->addLayout(row);
    layout->addWidget(list, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(box);

    // A substance is taken off the POS with every row that links it.
    deletable(list, QStringLiteral("Elimina Sostanza/Miscela Selezionata"),
              QStringLiteral("Eliminare la sostanza selezionata dal POS?"), [this](const store::DbRow& r) {
                  store::PosSubstances::remove(db_, posId(), r.integer(QStringLiteral("id_S")));
              });
    connect(add, &QPushButton::clicked, this, [this, list] {
        SubstanceDialog dialog(db_, posId(), this);
        // Reloading on every substanceAdded keeps the tab current while the dialog stays open for
        // further additions, including after a duplicate warning.
        connect(&dialog, &SubstanceDialog::substanceAdded, this, [this, list] { reload(list); });
        dialog.exec();
    });
    connect(phases, &QPushButton::clicked, this, [this, list] {
        const auto row = list->currentRow();
        // With no selected row there is nothing to open; the warning uses the same text as the add
        // dialog's.
        if (!row) {
            util::Seams::prompts().warning(posui::title(),
                                           QStringLiteral("Attenzione è necessario selezionare una sostanza!"));
            return;
        }
        SubstancePhasesDialog dialog(db_, posId(), row->integer(QStringLiteral("id_S")),
                                     row->text(QStringLiteral("SOSTANZA")), this);
        // The list is reloaded only when OK saved the ticks, since the grid has a FASI column;
        // Annulla leaves it as it was.
        if (dialog.exec() == QDialog::Accepted) {
            reload(list);
        }
    });
}

}  // namespace pos
