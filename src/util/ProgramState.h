#pragma once

#include <QString>

namespace util {

// The few process-wide values through which the windows cooperate: which windows are open,
// which record a window should open, the POS open mode and the current POS.
struct ProgramState {
    // POS editor open mode, set by the main window and the works tree before showing it.
    bool newPos = false;
    bool openPos = false;
    bool posWindowOpen = false;
    int posTab = 0;  // the POS editor's current tab, for the help pane

    // Records to open, set by the works tree and the list windows, cleared by the registry windows.
    QString companyToOpen;
    QString clientToOpen;
    QString subcontractorToOpen;
    QString workerToOpen;

    // Which registry windows are open (and on which tab), for choosing the help text.
    bool companyWindowOpen = false;
    bool clientWindowOpen = false;
    int clientTab = 0;
    bool subcontractorWindowOpen = false;
    bool workerWindowOpen = false;
    int workerTab = 0;
    bool equipmentWindowOpen = false;
    bool substanceWindowOpen = false;

    // Which list windows are open, so that a registry window can ask them to reload.
    bool companyListOpen = false;
    bool clientListOpen = false;
    bool subcontractorListOpen = false;
    bool workerListOpen = false;

    qint64 currentPosId = 0;
    qint64 currentWorkerCode = 0;
    qint64 currentSubstanceId = 0;

    static ProgramState& instance();
    void reset() { *this = ProgramState(); }
};

}  // namespace util
