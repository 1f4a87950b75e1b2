#pragma once

#include "pos/PosListTab.h"

class QGroupBox;

namespace util {
class DatePicker;
}  // namespace util

namespace pos {

// The assessor line of the noise and vibration tabs: who assessed the risk, and when.
struct AssessmentLine {
    QLineEdit* assessor = nullptr;
    util::DatePicker* date = nullptr;
};

// A risk assessed by bands per job role (noise, vibration): the fixed table of the bands, the
// "Carica Mansioni" button, the list of the POS's job roles with their bands, and who assessed
// the risk and when.
class BandAssessmentTab : public PosListTab {
    Q_OBJECT
public:
    util::QueryGrid* bandList() const { return bands_; }
    const AssessmentLine& assessment() const { return assessment_; }

protected:
    struct Risk {
        QString prefix;        // of the object names: "noise", "vibration"
        QString title;         // of the frame and of its hints: "RUMORE", "VIBRAZIONI"
        QString letter;        // the frame's Allegato XV label; none when empty
        QString introduction;  // the paragraph above the band table
        QList<QStringList> bandTable;
        QList<util::QueryGrid::Column> columns;
        const char* sql;         // the POS's rows
        QString assessmentHint;  // where the assessment's details are
    };
    BandAssessmentTab(store::Database& db, util::RowDeletionMenu& menu, const Risk& risk, QWidget* parent);
    // The frame holding it all, for the tab to lay out.
    QGroupBox* frame() const { return frame_; }

private:
    QGroupBox* frame_;
    util::QueryGrid* bands_;
    AssessmentLine assessment_;
};

}  // namespace pos
