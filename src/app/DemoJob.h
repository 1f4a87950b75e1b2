#pragma once

#include <QStringList>

namespace app {

// "vellaro demo": loads the demonstration data into the data root in use (prepared as at the
// program's start when it is not there yet); refused when the data root already has a firm.
class DemoJob {
public:
    static void registerJob();
    static int run(const QStringList& arguments);
};

}  // namespace app
