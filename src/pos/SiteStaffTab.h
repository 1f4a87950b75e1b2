#pragma once

#include "pos/PosListTab.h"

namespace pos {

class StaffNotice;

// The workers and the self-employed working on the site, each list with its "Aggiungi" button, and
// beside the workers a notice of their courses, DPI and visits that expire before the work ends.
class SiteStaffTab : public PosListTab {
    Q_OBJECT
public:
    SiteStaffTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent);

    StaffNotice* notice() const { return notice_; }

    void openWorkerDialog();
    void openSelfEmployedDialog();

protected:
    void listReloaded(util::QueryGrid* list) override;

private:
    util::QueryGrid* workers_;
    util::QueryGrid* selfEmployed_;
    StaffNotice* notice_;
};

}  // namespace pos
