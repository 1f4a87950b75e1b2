#pragma once

#include "pos/BandAssessmentTab.h"

namespace pos {

// The noise bands per job role and who assessed them.
class NoiseTab : public BandAssessmentTab {
    Q_OBJECT
public:
    NoiseTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent);

protected:
    bool openCalculator(const QString& role) override;
};

}  // namespace pos
