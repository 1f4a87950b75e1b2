#pragma once

#include "pos/PickDialog.h"

namespace pos {

// `Pos_Autonomi` ("Aggiungi Autonomi"): places a self-employed of the registry on the POS, once.
// The choice shows the company's name with its VAT number, so that two of the same trade are told
// apart.
class SelfEmployedPickDialog : public PickDialog {
    Q_OBJECT
public:
    static const QString kNothingChosen;  // "Attenzione è necessario selezionare un'autonomo!"
    static const QString kDuplicate;      // "Attenzione! Questo Autonomo è già stato inserito!"

    SelfEmployedPickDialog(store::Database& db, qint64 idpos, QWidget* parent = nullptr);

protected:
    void choose(const store::DbRow& row) override;
    bool add() override;

private:
    QString chosen_;
};

}  // namespace pos
