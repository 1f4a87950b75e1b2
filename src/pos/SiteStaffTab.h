#pragma once

#include "pos/PosListTab.h"

namespace pos {

// The workers and the self-employed working on the site, each list with its "Aggiungi" button.
class SiteStaffTab : public PosListTab {
    Q_OBJECT
public:
    SiteStaffTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent);

private:
    util::QueryGrid* workers_;
    util::QueryGrid* selfEmployed_;
};

}  // namespace pos
