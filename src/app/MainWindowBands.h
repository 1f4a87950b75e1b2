#pragma once

#include "util/widgets/BandSet.h"

namespace app {

// The main window's shipped bands: menu bar, tool bar, side menu and pop-up menus, with their
// captions and tool keys.
QList<util::BandSet::Band> mainWindowBands();

}  // namespace app
