/*
 * Holds one process-wide pointer to the installed reporter. The free functions forward to it when
 * it is set and do nothing otherwise. A reporter being destroyed clears the pointer only if it is
 * still the installed one.
 */
#include "util/LoadingProgress.h"

namespace util {

namespace {

LoadingProgress*& reporter() {
    static LoadingProgress* installed = nullptr;
    return installed;
}

}  // namespace

LoadingProgress::~LoadingProgress() {
    // This keeps the forwarding calls from ever reaching a destroyed reporter, while a different
    // installed reporter is left in place.
    if (reporter() == this) {
        reporter() = nullptr;
    }
}

void LoadingProgress::install(LoadingProgress* reporter) {
    util::reporter() = reporter;
}

LoadingProgress* LoadingProgress::installed() {
    return reporter();
}

namespace loadingProgress {

void start() {
    if (LoadingProgress* installed = LoadingProgress::installed()) {
        installed->start();
    }
}

void step(int done, int total) {
    if (LoadingProgress* installed = LoadingProgress::installed()) {
        installed->step(done, total);
    }
}

void finish() {
    if (LoadingProgress* installed = LoadingProgress::installed()) {
        installed->finish();
    }
}

}  // namespace loadingProgress

}  // namespace util
