#pragma once

#include "pos/PosListTab.h"

namespace pos {

// Provisional works, machines and equipment, installations: three lists of the POS's equipment,
// each a group of the equipment registry's typologies.
class EquipmentTab : public PosListTab {
    Q_OBJECT
public:
    EquipmentTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent);
};

}  // namespace pos
