#include "pos/SubstancesTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/PosWidgets.h"
#include "store/Database.h"

namespace pos {

namespace {

const char* const kSubstances =
    "SELECT POS_SOSTANZEPER.id_S, SOSTANZEPER.SOSTANZA, SOSTANZEPER.tipologia, SOSTANZEPER.PRODUTTORE "
    "FROM POS_SOSTANZEPER INNER JOIN SOSTANZEPER ON POS_SOSTANZEPER.id_S = SOSTANZEPER.ID_S "
    "WHERE POS_SOSTANZEPER.ID_POS = ? ORDER BY SOSTANZEPER.SOSTANZA";
const char* const kDeleteSubstance = "DELETE FROM POS_SOSTANZEPER WHERE ID_POS = ? AND id_S = ?";

}  // namespace

SubstancesTab::SubstancesTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("substancesTab"), parent) {
    QGroupBox* box = frameWithLetter(QStringLiteral("SOSTANZE E PREPARATI PERICOLSI"),
                                     QStringLiteral("substancesFrame"), allegatoLetter(QStringLiteral("e)")), this);
    box->layout()->addWidget(posui::paragraph(
        QStringLiteral("Relativamente al cantiere in oggetto è previsto l'utilizzo delle seguenti sostanze e/o "
                       "preparati pericolosi. In allegato al presente POS saranno accluse le schede di sicurezza "
                       "relative ad ogni sostanza o preparato di cui è previsto l'utilizzo."),
        box));
    util::QueryGrid* list = addList(QStringLiteral("substancesList"),
                                    {{QStringLiteral("Sostanza"), QStringLiteral("SOSTANZA"), -1},
                                     {QStringLiteral("Tipologia"), QStringLiteral("tipologia"), 180},
                                     {QStringLiteral("Produttore"), QStringLiteral("PRODUTTORE"), 180}},
                                    kSubstances);
    list->setParent(box);
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    layout->addLayout(buttonRow(posui::button(QStringLiteral("        Aggiungi        Sostanza Pericolosa"),
                                              QStringLiteral("addSubstance"), box)));
    layout->addWidget(list, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(box);

    // A substance is taken off the POS with every row that links it.
    deletable(list, QStringLiteral("Elimina Sostanza/Preparato Selezionato"),
              QStringLiteral("Eliminare la sostanza selezionata dal POS?"), [this](const store::DbRow& r) {
                  db_.execute(kDeleteSubstance, {posId(), r.value(QStringLiteral("id_S"))});
              });
}

}  // namespace pos
