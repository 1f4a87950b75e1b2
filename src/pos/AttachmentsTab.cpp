/*
 * The tab listing the documents attached to the POS. It holds a lettered frame, a "Selezione
 * Allegati" button that opens AttachmentDialog, and a grid filled by
 * PosCatalogueLinks::linkedAttachments through addList. Deletion is registered with deletable,
 * along with a check that gives a reason text for rows that must stay.
 */
#include "pos/AttachmentsTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/AttachmentDialog.h"
#include "pos/PosWidgets.h"
#include "store/PosCatalogueLinks.h"

namespace pos {

AttachmentsTab::AttachmentsTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("attachmentsTab"), parent) {
    QGroupBox* box = frameWithLetter(QStringLiteral("DOCUMENTI ALLEGATI AL POS"), QStringLiteral("attachmentsFrame"),
                                     allegatoLetter(QStringLiteral("e), f), g), i), l)")), this);
    // The static_cast assumes that frameWithLetter gives the box a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    QPushButton* choose = posui::button(QStringLiteral("Selezione Allegati"), QStringLiteral("chooseAttachments"), box);
    layout->addLayout(buttonRow(choose));
    connect(choose, &QPushButton::clicked, this, &AttachmentsTab::openDialog);
    attachments_ =
        addList(QStringLiteral("attachmentsList"), {{QStringLiteral("Allegato"), QStringLiteral("Allegato"), -1}},
                store::PosCatalogueLinks::linkedAttachments);
    // addList creates the grid, and here it is moved into the frame so that it sits inside the
    // frame's layout.
    attachments_->setParent(box);
    layout->addWidget(attachments_, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(box);

    // The check tests "scheda" before "obbligatorio", so a safety data sheet that is also
    // mandatory gets the substance message. A row with scheda 0 and obbligatorio 1 gets the
    // mandatory message, and a row with both 0 gets an empty QString.
    deletable(attachments_, QStringLiteral("Elimina Allegato Selezionato"),
              QStringLiteral("Eliminare l'allegato selezionato dal POS?"), store::PosCatalogueLinks::removeAttachment,
              [](const store::DbRow& r) {
                  if (r.integer(QStringLiteral("scheda")) == 1) {
                      return QStringLiteral(
                          "La scheda di dati di sicurezza segue la sostanza: per toglierla "
                          "eliminare la sostanza dal POS.");
                  }
                  return r.integer(QStringLiteral("obbligatorio")) == 1
                             ? QStringLiteral("Impossibile eliminare gli allegati obbligatori!")
                             : QString();
              });
}

// The list is reloaded on each added signal while the dialog is open, and once more after exec.
void AttachmentsTab::openDialog() {
    AttachmentDialog dialog(db_, posId(), this);
    connect(&dialog, &PickDialog::added, this, [this] { reload(attachments_); });
    dialog.exec();
    reload(attachments_);
}

}  // namespace pos
