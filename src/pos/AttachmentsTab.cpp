#include "pos/AttachmentsTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/PosWidgets.h"

namespace pos {

namespace {

const char* const kAttachments =
    "SELECT POS_ALLEGATI.ID, ALLEGATI.Allegato, ALLEGATI.obbligatorio "
    "FROM POS_ALLEGATI INNER JOIN ALLEGATI ON POS_ALLEGATI.ID_ALLEGATO = ALLEGATI.ID "
    "WHERE POS_ALLEGATI.ID_POS = ? ORDER BY ALLEGATI.tipo, ALLEGATI.Allegato";
const char* const kDeleteAttachment = "DELETE FROM POS_ALLEGATI WHERE ID = ?";

}  // namespace

AttachmentsTab::AttachmentsTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("attachmentsTab"), parent) {
    QGroupBox* box =
        frameWithLetter(QStringLiteral("DISPOSITIVI DI PROTEZIONE INDIVIDUALE IN DOTAZIONE"),
                        QStringLiteral("attachmentsFrame"), allegatoLetter(QStringLiteral("e), f), g), i), l)")), this);
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    layout->addLayout(
        buttonRow(posui::button(QStringLiteral("Selezione Allegati"), QStringLiteral("chooseAttachments"), box)));
    attachments_ = addList(QStringLiteral("attachmentsList"),
                           {{QStringLiteral("Allegato"), QStringLiteral("Allegato"), -1}}, kAttachments);
    attachments_->setParent(box);
    layout->addWidget(attachments_, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(box);

    deletable(attachments_, QStringLiteral("Elimina Allegato Selezionato"),
              QStringLiteral("Eliminare l'allegato selezionato dal POS?"), kDeleteAttachment,
              [](const store::DbRow& r) {
                  return r.integer(QStringLiteral("obbligatorio")) == 1
                             ? QStringLiteral("Impossibile eliminare gli allegati obbligatori!")
                             : QString();
              });
}

}  // namespace pos
