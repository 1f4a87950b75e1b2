#pragma once

#include <QString>

#include <optional>

namespace app {

// Which help-aware windows are open, from their window-open flags; a tabbed window gives its
// current tab (no value: the window is closed).
struct OpenHelpWindows {
    std::optional<int> workerTab;
    bool company = false;
    std::optional<int> clientTab;
    bool subcontractor = false;
    bool equipment = false;
    bool substance = false;
    std::optional<int> posTab;
};

// The help text that the side bar's refresh loads: the first open window in the order worker,
// company, client, subcontractor, equipment, substance, POS editor decides, by its tab where it
// has tabs. An empty stem means nothing is loaded (no window open, or a tab without a text).
class HelpTextChooser {
public:
    static QString refreshStem(const OpenHelpWindows& open);
};

}  // namespace app
