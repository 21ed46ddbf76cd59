#pragma once

// What every benchmark prints: a figure over rounds as min/median/max, so a
// busy machine shows as spread instead of hiding in one number. The rounds
// of the two sides of a ratio are interleaved by the benchmarks themselves,
// so that load coming and going weighs on both alike.

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace BenchRounds {

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

inline Spread spread(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

// Milliseconds one call of `work` takes.
inline double timeMs(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Milliseconds of CPU time this process has had so far, on all its threads:
// the difference over a piece of work shows what the work costs the machine,
// where the wall clock shows what it costs the user.
inline double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// "label: median M (min A, max B) over N rounds" with the unit after each.
inline void print(const char* label, const std::vector<double>& values, const char* unit = "") {
    const Spread s = spread(values);
    std::printf("%s: median %.2f%s (min %.2f%s, max %.2f%s) over %zu rounds\n", label, s.median,
                unit, s.min, unit, s.max, unit, values.size());
}

// The ratio of each round's two sides, printed as above.
inline std::vector<double> ratios(const std::vector<double>& ours,
                                  const std::vector<double>& anchor) {
    std::vector<double> r;
    for (size_t i = 0; i < ours.size() && i < anchor.size(); ++i)
        r.push_back(anchor[i] > 0 ? ours[i] / anchor[i] : 0);
    return r;
}

inline void printRatio(const char* label, const std::vector<double>& ours,
                       const std::vector<double>& anchor) {
    print(label, ratios(ours, anchor), "x");
}

} // namespace BenchRounds
