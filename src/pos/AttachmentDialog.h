#pragma once

#include "pos/PickDialog.h"

class QLineEdit;

namespace pos {

// `Pos_Allegato` ("Aggiungi Allegato"): the optional attachments of the catalogue; a double click
// copies one into "Allegato Selezionato", or the user types a new name. "Aggiungi e Continua" adds a
// new name to the catalogue and links the attachment to the POS once; a mandatory attachment is
// linked to every POS already.
class AttachmentDialog : public PickDialog {
    Q_OBJECT
public:
    static const QString kEmptyText;  // "Attenzione è necessario selezionare un allegato!"
    static const QString kDuplicate;  // "Attenzione questo allegato è già stato inserito!"

    AttachmentDialog(store::Database& db, qint64 idpos, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }

protected:
    void choose(const store::DbRow& row) override;
    bool add() override;

private:
    QLineEdit* name_;
};

}  // namespace pos
