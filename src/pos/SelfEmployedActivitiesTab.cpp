#include "pos/SelfEmployedActivitiesTab.h"

#include "pos/SpecialRisks.h"

namespace pos {

SelfEmployedActivitiesTab::SelfEmployedActivitiesTab(store::Database& db, RowDeletionMenu& menu, QWidget* parent)
    : ActivityListTab(db, menu, SpecialRisks::kSelfEmployed, parent) {}

}  // namespace pos
