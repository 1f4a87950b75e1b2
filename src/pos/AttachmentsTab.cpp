#include "pos/AttachmentsTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/AttachmentDialog.h"
#include "pos/PosWidgets.h"

namespace pos {

namespace {

// The chosen documents, and the safety data sheet of every substance of the POS that has one:
// a sheet follows its substance and is not chosen or taken off here.
const char* const kAttachments =
    "SELECT POS_ALLEGATI.ID AS ID, ALLEGATI.tipo AS tipo, ALLEGATI.Allegato AS Allegato, "
    "ALLEGATI.obbligatorio AS obbligatorio, 0 AS scheda "
    "FROM POS_ALLEGATI INNER JOIN ALLEGATI ON POS_ALLEGATI.ID_ALLEGATO = ALLEGATI.ID WHERE POS_ALLEGATI.ID_POS = ?1 "
    "UNION ALL SELECT S.ID_S, 'a', 'Scheda di dati di sicurezza: ' || TRIM(S.SOSTANZA) || "
    "COALESCE(' (' || NULLIF(TRIM(S.PRODUTTORE), '') || ')', ''), 0, 1 "
    "FROM POS_SOSTANZEPER P INNER JOIN SOSTANZEPER S ON S.ID_S = P.id_S "
    "WHERE P.ID_POS = ?1 AND TRIM(COALESCE(S.SCHEDA_SICUREZZA, '')) <> '' ORDER BY tipo, Allegato";
const char* const kDeleteAttachment = "DELETE FROM POS_ALLEGATI WHERE ID = ?";

}  // namespace

AttachmentsTab::AttachmentsTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("attachmentsTab"), parent) {
    QGroupBox* box = frameWithLetter(QStringLiteral("DOCUMENTI ALLEGATI AL POS"), QStringLiteral("attachmentsFrame"),
                                     allegatoLetter(QStringLiteral("e), f), g), i), l)")), this);
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    QPushButton* choose = posui::button(QStringLiteral("Selezione Allegati"), QStringLiteral("chooseAttachments"), box);
    layout->addLayout(buttonRow(choose));
    connect(choose, &QPushButton::clicked, this, &AttachmentsTab::openDialog);
    attachments_ = addList(QStringLiteral("attachmentsList"),
                           {{QStringLiteral("Allegato"), QStringLiteral("Allegato"), -1}}, kAttachments);
    attachments_->setParent(box);
    layout->addWidget(attachments_, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(box);

    deletable(attachments_, QStringLiteral("Elimina Allegato Selezionato"),
              QStringLiteral("Eliminare l'allegato selezionato dal POS?"), kDeleteAttachment,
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

void AttachmentsTab::openDialog() {
    AttachmentDialog dialog(db_, posId(), this);
    connect(&dialog, &PickDialog::added, this, [this] { reload(attachments_); });
    dialog.exec();
    reload(attachments_);
}

}  // namespace pos
