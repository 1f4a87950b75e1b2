#pragma once

#include "pos/ActivitiesTab.h"

namespace pos {

// Tab 2, "2a Attività Subaffidatari": the activities of the self-employed subcontractors, lettered
// "a" to "z", and their special risks.
class SelfEmployedActivitiesTab : public ActivityListTab {
    Q_OBJECT
public:
    SelfEmployedActivitiesTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent = nullptr);
};

}  // namespace pos
