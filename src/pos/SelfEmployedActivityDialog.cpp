/*
 * Builds the activity dialog for the self-employed kind, with its window name and heading, passing
 * the database and POS id on.
 */
#include "pos/SelfEmployedActivityDialog.h"

#include "store/SpecialRisks.h"

namespace pos {

SelfEmployedActivityDialog::SelfEmployedActivityDialog(store::Database& db, qint64 idpos, QWidget* parent)
    : ActivityDialog(db, idpos, store::SpecialRisks::kSelfEmployed, QStringLiteral("Pos_Attivita_auto"),
                     QStringLiteral("ATTIVITÀ AUTONOMI"), parent) {}

}  // namespace pos
