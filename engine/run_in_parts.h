#pragma once

#include "fp_flags.h"

#include <cfenv>
#include <cstddef>
#include <thread>
#include <vector>

// Work split by rows over a few threads, its floating-point flags reported as if it had run on
// the calling thread alone.

// The first of total items that part `part` of `parts` takes; part `parts` gives total.
inline int PartBegin(int total, int part, int parts)
{
    return static_cast<int>(static_cast<long long>(total) * part / parts);
}

// Runs work(part) for parts 1 .. parts - 1 on helper threads and work(0) on the calling
// thread, waits for all of them, and raises on the calling thread what the helpers raised.
template <typename Work> void RunInParts(int parts, Work&& work)
{
    std::vector<int> flags(static_cast<std::size_t>(parts), 0);
    std::vector<std::thread> helpers;
    for (int part = 1; part < parts; ++part) {
        helpers.emplace_back([&work, &flags, part] {
            std::feclearexcept(kReportedFpFlags);
            work(part);
            flags[part] = TakenFpFlags();
        });
    }
    work(0);
    for (std::thread& helper : helpers)
        helper.join();
    for (int f : flags)
        MergeFpFlags(f);
}
