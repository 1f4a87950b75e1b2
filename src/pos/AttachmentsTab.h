#pragma once

#include "pos/PosListTab.h"

namespace pos {

// The documents attached to the POS; the mandatory ones cannot be taken off.
class AttachmentsTab : public PosListTab {
    Q_OBJECT
public:
    AttachmentsTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent);
    util::QueryGrid* attachmentsList() const { return attachments_; }
    void openDialog();

private:
    util::QueryGrid* attachments_;
};

}  // namespace pos
