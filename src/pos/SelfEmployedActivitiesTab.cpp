/*
 * Sets up the activity list tab for the self-employed special-risk kind, passing the database and
 * menu on.
 */
#include "pos/SelfEmployedActivitiesTab.h"

#include "store/SpecialRisks.h"

namespace pos {

SelfEmployedActivitiesTab::SelfEmployedActivitiesTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : ActivityListTab(db, menu, store::SpecialRisks::kSelfEmployed, parent) {}

}  // namespace pos
