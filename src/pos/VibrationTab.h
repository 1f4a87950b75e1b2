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

protected:
    bool mayBuildGroups() const override;
    bool openCalculator(const QString& role) override;

private:
    // Ticking shows the frame and the groups; unticking drops every vibration row of the POS.
    void switched(bool on);

    QCheckBox* switch_;
};

}  // namespace pos
