#pragma once

#include <QStringList>

namespace app {

// `vellaro print-pos WORKCODE --pdf FILE [--cards FILE] [--odt FILE]`: prints a work's POS (and
// its risk cards) from the data root without any window, for scripts. What the POS still lacks is
// reported on the error output; the files are written all the same.
class PrintPosJob {
public:
    static void registerJob();
    static int run(const QStringList& arguments);
};

}  // namespace app
