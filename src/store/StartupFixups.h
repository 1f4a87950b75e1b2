#pragma once

#include "store/Database.h"

namespace store {

// The data fix-ups the main window runs at every start, in one transaction: the job levels of
// the safety roles, the road-works roles added once, and the placeholder company "aaa" removed.
class StartupFixups {
public:
    static void run(Database& db);

    static const QStringList kRoadWorksRoles;
};

}  // namespace store
