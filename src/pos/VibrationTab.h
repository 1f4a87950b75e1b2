#pragma once

#include "pos/BandAssessmentTab.h"

class QCheckBox;

namespace pos {

// The vibration bands per job role, shown while the assessment is switched on.
class VibrationTab : public BandAssessmentTab {
    Q_OBJECT
public:
    VibrationTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent);
    QCheckBox* switchBox() const { return switch_; }
    // Ticks the check box (quietly) as the POS's rows say: ticked when it has vibration rows.
    void followRows();

private:
    QCheckBox* switch_;
};

}  // namespace pos
