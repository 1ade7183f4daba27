#pragma once

// What the benchmarks share: their two clocks and a dialogs stand-in that asks nothing.

#include "dialogs.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <string>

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

// Answers the open dialog with openAnswer and runs long work in place, as it would on the
// worker; asks and shows nothing.
class BenchDialogs : public Dialogs {
public:
    std::string openAnswer;

    void ShowMessageBox(const std::string&, const std::string&, Icon) override {}
    void ShowMessage(const std::string&) override {}
    bool ShowYesNoBox(const std::string&, const std::string&) override { return false; }
    bool ExecuteOpenDialog(std::string& fileName) override
    {
        fileName = openAnswer;
        return true;
    }
    bool ExecuteSaveDialog(std::string&) override { return false; }
    bool RunLong(const std::function<void(TaskProgress&)>& work) override
    {
        TaskProgress progress;
        work(progress);
        return true;
    }
};
