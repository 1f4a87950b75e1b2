#pragma once

#include "pos/PickDialog.h"

class QComboBox;
class QPlainTextEdit;

namespace pos {

// `Pos_Procedure` ("Aggiungi Procedura"): the catalogue of procedures under their type; a double
// click copies one into "Tipo" and "Procedura", or the user types a new one. "Aggiungi e Continua"
// adds a new text to the catalogue and links the procedure to the POS once.
class ProcedureDialog : public PickDialog {
    Q_OBJECT
public:
    static const QString kEmptyText;  // "Attenzione è necessario selezionare un'attività dalla tabella o ..."
    static const QString kDuplicate;  // "Attenzione! Questa attività è già stata inserita!"

    ProcedureDialog(store::Database& db, qint64 idpos, QWidget* parent = nullptr);

    QComboBox* typeBox() const { return type_; }
    QPlainTextEdit* textBox() const { return text_; }

protected:
    void choose(const store::DbRow& row) override;
    bool add() override;

private:
    void refill();

    QComboBox* type_;
    QPlainTextEdit* text_;
};

}  // namespace pos
