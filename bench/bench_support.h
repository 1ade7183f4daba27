#pragma once

// What the benchmarks share: their two clocks, and the dialogs stand-in that asks nothing.

#include "silent_dialogs.h"

#include <chrono>
#include <ctime>

// CPU time of this thread for one run: time spent waiting for a core is no part of the work.
inline double ThreadCpuSeconds(const auto& work)
{
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    };
    const double start = now();
    work();
    return now() - start;
}

// Wall time of one run, for work spread over threads.
inline double WallSeconds(const auto& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
