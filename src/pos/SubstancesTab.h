#pragma once

#include "pos/PosListTab.h"

namespace pos {

// The hazardous substances and preparations used on the site.
class SubstancesTab : public PosListTab {
    Q_OBJECT
public:
    SubstancesTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent);
};

}  // namespace pos
