#pragma once

#include "pos/PosListTab.h"
#include "store/PosExposureGroups.h"

class QComboBox;
class QGroupBox;
class QLabel;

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
    static const QString kReloadQuestion;  // asked before "Carica Mansioni" erases bands already set

    util::QueryGrid* bandList() const { return bands_; }
    const AssessmentLine& assessment() const { return assessment_; }
    QPushButton* loadRolesButton() const { return loadRoles_; }
    QGroupBox* bandEditor() const { return editor_; }
    QLabel* editorRole() const { return editorRole_; }
    const QList<QComboBox*>& editorBands() const { return editorBands_; }

    // The list as the tab shows it: when the POS has no row yet, the groups are built first.
    void showGroups();
    // "Carica Mansioni": rebuilds the groups, asking first when bands already set would be lost.
    // False when nothing was rebuilt.
    bool reloadRoles();
    // The band editor for the role (a double click on its row).
    void editRole(const QString& role);
    // "OK" of the band editor: stores the bands chosen (none chosen: the band stays to assess).
    void confirmBands();
    void cancelBands();

protected:
    struct Risk {
        QString prefix;        // of the object names: "noise", "vibration"
        QString title;         // of the frame and of its hints: "RUMORE", "VIBRAZIONI"
        QString letter;        // the frame's Allegato XV label; none when empty
        QString introduction;  // the paragraph above the band table
        QList<QStringList> bandTable;
        QList<util::QueryGrid::Column> columns;
        QString assessmentHint;  // where the assessment's details are
        store::PosExposureGroups::Risk kind;
        QStringList bandCaptions;  // one band list per caption in the editor
    };
    BandAssessmentTab(store::Database& db, util::RowDeletionMenu& menu, const Risk& risk, QWidget* parent);
    // The frame holding it all, for the tab to lay out.
    QGroupBox* frame() const { return frame_; }
    // Whether "Carica Mansioni" may run now.
    virtual bool mayBuildGroups() const { return true; }
    // The exposure calculator of the role; true when it stored new figures.
    virtual bool openCalculator(const QString& role) = 0;

private:
    store::PosExposureGroups::Risk kind_;
    QGroupBox* frame_;
    util::QueryGrid* bands_;
    AssessmentLine assessment_;
    QPushButton* loadRoles_;
    QGroupBox* editor_;
    QLabel* editorRole_;
    QList<QComboBox*> editorBands_;
    QString editedRole_;
};

}  // namespace pos
