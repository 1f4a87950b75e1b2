#pragma once

namespace util {

// Where a window that fills long lists reports how far it got: the frame's progress band. The
// frame installs its reporter; without one (windows tested on their own, command-line jobs) the
// calls below do nothing.
class LoadingProgress {
public:
    virtual void start() = 0;                    // the load begins
    virtual void step(int done, int total) = 0;  // `done` of `total` rows are in
    virtual void finish() = 0;                   // the load is over

    static void install(LoadingProgress* reporter);  // none with nullptr
    static LoadingProgress* installed();

protected:
    ~LoadingProgress();
};

// What a loading window calls: forwarded to the installed reporter.
namespace loadingProgress {
void start();
void step(int done, int total);
void finish();
}  // namespace loadingProgress

}  // namespace util
