#pragma once

#include "pos/PosListTab.h"
#include "store/EquipmentRegistry.h"

namespace pos {

// Provisional works, machines and equipment, installations: three lists of the POS's equipment,
// each a group of the equipment registry's typologies.
class EquipmentTab : public PosListTab {
    Q_OBJECT
public:
    using Group = store::EquipmentRegistry::Group;

    EquipmentTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent);

    util::QueryGrid* list(Group group) const { return lists_[static_cast<int>(group)]; }
    QPushButton* addButton(Group group) const { return buttons_[static_cast<int>(group)]; }

private:
    // The group's "Aggiungi" dialog; its list reloads after each item added.
    void openDialog(Group group);

    util::QueryGrid* lists_[3] = {};
    QPushButton* buttons_[3] = {};
};

}  // namespace pos
