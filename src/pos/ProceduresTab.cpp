/*
 * Shows the procedures part of the POS, letter h) of the annex: three radio options captioned with
 * the POS record's procedure sentences 3 to 5 and, for options 4 and 5, an add button and the list
 * of procedures linked to the POS. A click on option 3 deletes every link of a stored POS.
 * showOption only checks the radio and sets what is visible, so loading a POS deletes nothing.
 */
#include "pos/ProceduresTab.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pos/PosWidgets.h"
#include "pos/ProcedureDialog.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/PosCatalogueLinks.h"
#include "store/PosRecord.h"
#include "util/Seams.h"

namespace pos {

ProceduresTab::ProceduresTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("proceduresTab"), parent), options_(new QButtonGroup(this)) {
    QGroupBox* box =
        frameWithLetter(QString(), QStringLiteral("proceduresFrame"), allegatoLetter(QStringLiteral("h)")), this);
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    QLabel* advice = posui::paragraph(
        QStringLiteral(
            "Il Coordinatore per la progettazione può chiedere nel suo PSC (piano di sicurezza e di coordinamento) che "
            "il POS dell'impresa specifichi procedure che egli non poteva prevedere (ad esempio, per un intervento su "
            "una gronda, se si userà un'autogrù con cestello o si monteranno alcune campate di ponteggio). Se non è "
            "stata chiesta alcuna procedura (come avviene di solito) o se il cantiere non è soggetto a coordinamento, "
            "scegliere la prima opzione: il POS riporterà la frase già pronta. Per indicare comunque alcune procedure "
            "scegliere la seconda; se il Coordinatore ne ha chieste, scegliere la terza e inserire con \"Aggiungi "
            "Procedura\" quanto richiesto: il Coordinatore ne terrà probabilmente conto per accettare il POS."),
        box);
    advice->setObjectName(QStringLiteral("proceduresAdvice"));
    QFont bold = advice->font();
    bold.setBold(true);
    advice->setFont(bold);
    QPalette red = advice->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    advice->setPalette(red);
    layout->addWidget(advice);
    // Button ids are the sentence numbers 3, 4 and 5, so checkedId is handed on as the option
    // without any mapping.
    for (int option = 3; option <= 5; ++option) {
        auto* radio = new QRadioButton(store::PosRecord::proceduresSentence(option), box);
        radio->setObjectName(QStringLiteral("procedureOption%1").arg(option));
        options_->addButton(radio, option);
        layout->addWidget(radio);
    }
    add_ = posui::button(QStringLiteral("Aggiungi Procedura"), QStringLiteral("addProcedure"), box);
    procedures_ = addList(QStringLiteral("proceduresList"),
                          {{QStringLiteral("Tipo"), QStringLiteral("Tipo"), 220},
                           {QStringLiteral("Procedura"), QStringLiteral("procedure"), -1}},
                          store::PosCatalogueLinks::linkedProcedures);
    procedures_->setParent(box);
    layout->addLayout(buttonRow(add_));
    layout->addWidget(procedures_, 1);
    layout->addStretch(0);  // takes the room of the hidden list
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(box);

    // The row-deletion menu entry for this list removes one procedure link through the catalogue
    // store.
    deletable(procedures_, QStringLiteral("Elimina Procedura Selezionata"),
              QStringLiteral("Eliminare la procedura selezionata dal POS?"), store::PosCatalogueLinks::removeProcedure);
    connect(options_, &QButtonGroup::idClicked, this, &ProceduresTab::choose);
    connect(add_, &QPushButton::clicked, this, &ProceduresTab::openDialog);
    // Starts on option 3 without the deletion that a click on it triggers, so the button and list
    // start hidden.
    showOption(3);
}

void ProceduresTab::openDialog() {
    ProcedureDialog dialog(db_, posId(), this);
    // Each procedure added while the modal dialog is open refreshes the list at once; the reload
    // after exec runs however the dialog was closed.
    connect(&dialog, &PickDialog::added, this, [this] { reload(procedures_); });
    dialog.exec();
    reload(procedures_);
}

int ProceduresTab::option() const {
    const int id = options_->checkedId();
    // With no radio checked, checkedId gives -1, which is read as option 3, the sentence saying no
    // procedure was asked for.
    return id < 0 ? 3 : id;
}

QRadioButton* ProceduresTab::optionButton(int option) const {
    return qobject_cast<QRadioButton*>(options_->button(option));
}

void ProceduresTab::showOption(int option) {
    if (QAbstractButton* button = options_->button(option)) {
        button->setChecked(true);
    }
    followOption(option);
}

void ProceduresTab::choose(int option) {
    // The first sentence says no procedure was asked for: the POS's procedures go at once.
    if (option == 3 && posId() > 0) {
        try {
            store::PosCatalogueLinks::removeAllProcedures(db_, posId());
        } catch (const store::DatabaseError& error) {
            util::Seams::prompts().error(posui::title(), error.message());
        }
    }
    followOption(option);
}

void ProceduresTab::followOption(int option) {
    // Option 3 hides the button and the list. Options 4 and 5 show them and read the links again,
    // so after option 3 cleared them the list shows empty.
    const bool listed = option == 4 || option == 5;
    add_->setVisible(listed);
    procedures_->setVisible(listed);
    if (listed) {
        reload(procedures_);
    }
}

}  // namespace pos
