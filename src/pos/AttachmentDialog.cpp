/*
 * The dialog that links an attachment to a POS, built on PickDialog. The base gets the object
 * name, window title, hint title, hint text and a single "Allegato" column, and this class adds
 * the "Allegato Selezionato" field under the base's fields. choose copies a picked row into that
 * field. add checks the name, links it through PosCatalogueLinks::addAttachment and refills the
 * list.
 */
#include "pos/AttachmentDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "store/DatabaseError.h"
#include "store/PosCatalogueLinks.h"
#include "util/BlankRule.h"
#include "util/widgets/DialogParts.h"

namespace pos {

const QString AttachmentDialog::kEmptyText = QStringLiteral("Attenzione è necessario selezionare un allegato!");
const QString AttachmentDialog::kDuplicate = QStringLiteral("Attenzione questo allegato è già stato inserito!");

AttachmentDialog::AttachmentDialog(store::Database& db, qint64 idpos, QWidget* parent)
    : PickDialog(db, idpos,
                 {QStringLiteral("Pos_Allegato"),
                  QStringLiteral("Aggiungi Allegato"),
                  QStringLiteral("ALLEGATI"),
                  QStringLiteral("SELEZIONARE un Allegato col DOPPIO CLICK, con INVIO o con la BARRA SPAZIATRICE\r\n"
                                 "(o scriverlo nel campo di testo) e premere AGGIUNGI E CONTINUA"),
                  {{QStringLiteral("Allegato"), QStringLiteral("Allegato"), -1}},
                  {}},
                 parent),
      name_(new QLineEdit(this)) {
    name_->setObjectName(QStringLiteral("allegato"));
    // The name is capped at 255 characters.
    name_->setMaxLength(255);
    auto* row = new QHBoxLayout;
    row->addWidget(util::fieldCaption(QStringLiteral("Allegato Selezionato"), name_, this));
    row->addWidget(name_, 1);
    fields()->addLayout(row);
    // The list is filled from the catalogue's optional attachments when the dialog opens.
    fill([&db] { return store::PosCatalogueLinks::optionalAttachments(db); });
    name_->setFocus();
}

void AttachmentDialog::choose(const store::DbRow& row) {
    name_->setText(row.text(QStringLiteral("Allegato")));
    name_->setFocus();
}

bool AttachmentDialog::add() {
    const QString name = name_->text();
    // A name is refused when BlankRule counts it as blank or when it is only whitespace.
    if (util::BlankRule::isBlank(name) || name.trimmed().isEmpty()) {
        warn(kEmptyText);
        return false;
    }
    // Duplicate is only an initial value: the call overwrites it, and the error path returns
    // before it is read.
    store::PosCatalogueLinks::Result result = store::PosCatalogueLinks::Result::Duplicate;
    try {
        // The trimmed name is the one stored and compared.
        result = store::PosCatalogueLinks::addAttachment(db_, idpos_, name.trimmed());
    } catch (const store::DatabaseError& error) {
        showError(QStringLiteral("Impossibile aggiungere l'allegato al POS."), error.message());
        return false;
    }
    if (result == store::PosCatalogueLinks::Result::Duplicate) {
        warn(kDuplicate);
        return false;
    }
    // On success the field is cleared and the list is read again from the store.
    name_->clear();
    fill([this] { return store::PosCatalogueLinks::optionalAttachments(db_); });
    return true;
}

}  // namespace pos
