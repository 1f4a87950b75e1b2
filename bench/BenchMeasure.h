#pragma once

// The timing every bench shares: a step run several times, its first time (caches cold, icons and
// statements not loaded yet) and its best, printed on one line with the target.
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace bench {

struct Timing {
    qint64 first = -1;
    qint64 best = -1;
};

// Runs the step `runs` times, `after` after each (outside the time).
inline Timing time(int runs, const std::function<void()>& step, const std::function<void()>& after = {}) {
    Timing timing;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        step();
        const qint64 elapsed = clock.elapsed();
        timing.best = timing.best < 0 ? elapsed : std::min(timing.best, elapsed);
        timing.first = timing.first < 0 ? elapsed : timing.first;
        if (after) {
            after();
        }
    }
    return timing;
}

// "WHAT: 12 ms the first time, 9 ms at best of 5 (target: TARGET)".
inline Timing measure(const char* what, const char* target, int runs, const std::function<void()>& step,
                      const std::function<void()>& after = {}) {
    const Timing timing = time(runs, step, after);
    std::printf("%s: %lld ms the first time, %lld ms at best of %d (target: %s)\n", what,
                static_cast<long long>(timing.first), static_cast<long long>(timing.best), runs, target);
    std::fflush(stdout);
    return timing;
}

}  // namespace bench
