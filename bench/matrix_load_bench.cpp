// Loading a huge matrix file into a 20 x 20 grid: the time and the peak memory of the load as
// the program runs it, against the whole-file read and split that keeps every line, on files
// of empty lines of growing size. Each run is a child process, so its peak resident size is its
// own. The whole-file variant is run only up to the size this machine can hold.
//
// Usage: matrix_load_bench [folder for the files] [rounds]

#include "bench_support.h"
#include "child_run.h"
#include "dialogs.h"
#include "file_io.h"
#include "matrix_file.h"
#include "workspace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr std::size_t Megabyte = 1 << 20;

// The program's load: the rectangular load of product A at 20 x 20.
std::size_t LoadAsTheProgramDoes(const std::string& path)
{
    SilentDialogs dialogs;
    Workspace model{dialogs};
    model.LayOutAllTabs();
    model.ScrollBar5.SetPosition(20);
    model.ScrollBar6.SetPosition(20);
    dialogs.openAnswer = path;
    model.LoadMatrix(4);
    std::size_t filled = 0;
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 20; ++c)
            filled += model.StringGrid6.Cell(c, r) == "0";
    return filled;
}

// Every byte kept and every line split before the first 400 are used.
std::size_t LoadWholeFile(const std::string& path)
{
    const std::vector<std::string> lines = SplitLinesUntilNul(ReadRegularFile(path, NoSizeCap));
    return std::min<std::size_t>(lines.size(), 400);
}

// The same child with nothing loaded: what every run's peak starts from.
std::size_t Nothing()
{
    SilentDialogs dialogs;
    Workspace model{dialogs};
    model.LayOutAllTabs();
    return 0;
}

void MakeEmptyLines(const std::string& path, std::size_t bytes)
{
    const std::string block(Megabyte, '\n');
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = 0; written < bytes; written += block.size())
        out << block;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : "/tmp";
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // The whole-file split keeps about 40 bytes per empty line: 20 MB of them take ~0.8 GB.
    constexpr std::size_t WholeFileUpTo = 20 * Megabyte;

    const Run base = InChild(Nothing);
    std::printf("baseline process, nothing loaded: peak %.1f MB\n", base.peakMegabytes);
    std::printf("%-8s %-26s %12s %14s %8s\n", "file", "variant", "time ms", "peak MB", "cells");
    for (const std::size_t size : {2 * Megabyte, 20 * Megabyte, 200 * Megabyte}) {
        const std::string path = folder + "/tabulon-load-bench-" + std::to_string(::getpid());
        MakeEmptyLines(path, size);
        std::vector<Run> program, whole;
        for (int round = 0; round < rounds; ++round) {
            program.push_back(InChild([&] { return LoadAsTheProgramDoes(path); }));
            if (size <= WholeFileUpTo)
                whole.push_back(InChild([&] { return LoadWholeFile(path); }));
        }
        ::unlink(path.c_str());
        const auto print = [size](const char* name, std::vector<Run>& runs) {
            if (runs.empty())
                return;
            std::sort(runs.begin(), runs.end(),
                      [](const Run& a, const Run& b) { return a.milliseconds < b.milliseconds; });
            double peak = 0;
            for (const Run& r : runs) {
                if (!r.finished) {
                    std::fprintf(stderr, "a run failed\n");
                    std::exit(1);
                }
                peak = std::max(peak, r.peakMegabytes);
            }
            std::printf("%5zu MB %-26s %5.1f..%-6.1f %14.1f %8zu\n", size / Megabyte, name,
                        runs.front().milliseconds, runs.back().milliseconds, peak,
                        runs.front().cellsFilled);
        };
        print("program load, 20 x 20", program);
        print("whole-file read and split", whole);
    }
    return 0;
}
