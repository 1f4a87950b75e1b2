/*
 * Adds procedures to a POS through the pick dialog. The shared list shows the catalogue of
 * procedures, each under its type, and this dialog adds an editable type combo and a four-line
 * text. A double click fills both fields from the row. add checks the text, asks the catalogue
 * store to link the type and text to the POS, and on success reads the types and the catalogue
 * again. Refusals and store errors are shown to the user and return false.
 */
#include "pos/ProcedureDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "pos/ActivitiesTab.h"
#include "store/DatabaseError.h"
#include "store/PosCatalogueLinks.h"
#include "util/BlankRule.h"
#include "util/widgets/DialogParts.h"

namespace pos {

const QString ProcedureDialog::kEmptyText =
    QStringLiteral("Attenzione è necessario selezionare un'attività dalla tabella o scriverla nel campo di testo!");
const QString ProcedureDialog::kDuplicate = QStringLiteral("Attenzione! Questa attività è già stata inserita!");

ProcedureDialog::ProcedureDialog(store::Database& db, qint64 idpos, QWidget* parent)
    : PickDialog(db, idpos,
                 {QStringLiteral("Pos_Procedure"),
                  QStringLiteral("Aggiungi Procedura"),
                  QStringLiteral("procedure'"),
                  QStringLiteral("SELEZIONARE un'attività dall'elenco col doppio click o con Invio, o inserirne\r\n"
                                 "una nuova, selezionando la tipologia e scrivendola nel campo di\r\n"
                                 "testo; poi premere AGGIUNGI E CONTINUA"),
                  {{QStringLiteral("Tipo"), QStringLiteral("Tipo"), 200},
                   {QStringLiteral("Procedura"), QStringLiteral("procedure"), -1}},
                  {}},
                 parent),
      type_(new QComboBox(this)),
      text_(util::fourLineEntry(this, QStringLiteral("procedura"))) {
    TabParts::wrapRows(list());
    type_->setObjectName(QStringLiteral("tipo"));
    type_->setEditable(true);
    // NoInsert keeps a typed type out of the combo's own list; add still reads it through
    // currentText.
    type_->setInsertPolicy(QComboBox::NoInsert);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(util::fieldCaption(QStringLiteral("Tipo"), type_, this));
    typeRow->addWidget(type_, 1);
    fields()->addLayout(typeRow);
    fields()->addWidget(util::fieldCaption(QStringLiteral("Procedura"), text_, this));
    fields()->addWidget(text_);
    refill();
    text_->setFocus();
}

void ProcedureDialog::refill() {
    try {
        // If reading the types fails, the combo stays empty and the error is shown, but the
        // catalogue list is still filled below.
        type_->clear();
        type_->addItems(store::PosCatalogueLinks::procedureTypes(db_));
        type_->setCurrentIndex(-1);
        type_->clearEditText();
    } catch (const store::DatabaseError& error) {
        showError(QString(), error.message());
    }
    fill([this] { return store::PosCatalogueLinks::procedures(db_); });
}

void ProcedureDialog::choose(const store::DbRow& row) {
    text_->setPlainText(row.text(QStringLiteral("procedure")));
    type_->setEditText(row.text(QStringLiteral("Tipo")));
    text_->setFocus();
}

bool ProcedureDialog::add() {
    const QString text = text_->toPlainText();
    // The text is refused when BlankRule calls it blank or when nothing but whitespace is left
    // after trimming, as with a text of two line breaks.
    if (util::BlankRule::isBlank(text) || text.trimmed().isEmpty()) {
        warn(kEmptyText);
        return false;
    }
    store::PosCatalogueLinks::Result result = store::PosCatalogueLinks::Result::Duplicate;
    try {
        result = store::PosCatalogueLinks::addProcedure(db_, idpos_, type_->currentText().trimmed(), text.trimmed());
    } catch (const store::DatabaseError& error) {
        showError(QStringLiteral("Impossibile aggiungere la procedura al POS."), error.message());
        return false;
    }
    // The text box is emptied whether the procedure was newly linked or already linked, so a
    // duplicate must be typed or picked again.
    text_->clear();
    if (result == store::PosCatalogueLinks::Result::Duplicate) {
        warn(kDuplicate);
        return false;
    }
    // Only a new link refreshes the types and the catalogue, which can now hold a newly typed type
    // or text.
    refill();
    return true;
}

}  // namespace pos
