/*
 * Configures the shared pick dialog for self-employed workers: its window name, titles and hint,
 * three columns (company name, VAT, qualification) and the choice caption. It fills the list from
 * the self-employed registry. choose records the picked company name in chosen_ and shows it in
 * the choice label. add links that name to the POS and reports an empty choice, a database error
 * or a duplicate.
 */
#include "pos/SelfEmployedPickDialog.h"

#include <QLabel>

#include "store/DatabaseError.h"
#include "store/PosStaffLinks.h"
#include "util/BlankRule.h"

namespace pos {

const QString SelfEmployedPickDialog::kNothingChosen =
    QStringLiteral("Attenzione è necessario selezionare un'autonomo!");
const QString SelfEmployedPickDialog::kDuplicate = QStringLiteral("Attenzione! Questo Autonomo è già stato inserito!");

SelfEmployedPickDialog::SelfEmployedPickDialog(store::Database& db, qint64 idpos, QWidget* parent)
    : PickDialog(db, idpos,
                 {QStringLiteral("Pos_Autonomi"),
                  QStringLiteral("Aggiungi Autonomi"),
                  QStringLiteral("Autonomi"),
                  QStringLiteral("SELEZIONARE un Autonomo col DOPPIO CLICK, con INVIO o con la BARRA SPAZIATRICE\r\n"
                                 "e premere AGGIUNGI E CONTINUA"),
                  {{QStringLiteral("Ragione Sociale"), QStringLiteral("RAG_SOCIALE"), -1},
                   {QStringLiteral("P. IVA"), QStringLiteral("PART_IVA"), 130},
                   {QStringLiteral("Qualifica"), QStringLiteral("qualifica"), 200}},
                  QStringLiteral("Autonomo Selezionato")},
                 parent) {
    fill([&db] { return store::PosStaffLinks::selfEmployed(db); });
}

void SelfEmployedPickDialog::choose(const store::DbRow& row) {
    chosen_ = row.text(QStringLiteral("RAG_SOCIALE"));
    const QString vat = row.text(QStringLiteral("PART_IVA")).trimmed();
    // With no VAT the label shows only the trimmed name; for name X and VAT 123 it shows "X - P.
    // IVA 123".
    choice()->setText(vat.isEmpty() ? chosen_.trimmed() : QStringLiteral("%1 - P. IVA %2").arg(chosen_.trimmed(), vat));
}

bool SelfEmployedPickDialog::add() {
    // Both the shown text and the stored name must be present; the untrimmed chosen_ is what
    // reaches the store.
    if (util::BlankRule::isBlank(choice()->text()) || chosen_.isEmpty()) {
        warn(kNothingChosen);
        return false;
    }
    store::PosStaffLinks::Result result = store::PosStaffLinks::Result::Duplicate;
    try {
        result = store::PosStaffLinks::addSelfEmployed(db_, idpos_, chosen_);
    } catch (const store::DatabaseError& error) {
        showError(QStringLiteral("Impossibile aggiungere l'autonomo al POS."), error.message());
        return false;
    }
    // The choice is cleared both when the link was added and when it already existed, so the next
    // pick starts empty.
    choice()->clear();
    chosen_.clear();
    if (result == store::PosStaffLinks::Result::Duplicate) {
        warn(kDuplicate);
        return false;
    }
    return true;
}

}  // namespace pos
