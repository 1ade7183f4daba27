#pragma once

// What the benchmarks share: their two clocks, the dialogs stand-in that asks nothing, and the
// sympy baseline run in a child process.

#include "extended.h"
#include "silent_dialogs.h"

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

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

// CPU time of one run in every thread of this process and in the child processes it waited for
// meanwhile: the steadier figure for work that leaves the calling thread when other programs
// keep the cores busy.
inline double ProcessCpuSeconds(const auto& work)
{
    auto now = [] {
        double seconds = 0;
        for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
            rusage usage{};
            getrusage(who, &usage);
            for (const timeval& t : {usage.ru_utime, usage.ru_stime})
                seconds += static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
        }
        return seconds;
    };
    const double start = now();
    work();
    return now() - start;
}

// A matrix for the determinant expansion: both signs, magnitudes around 1; full 64-bit
// significands, or 53 bits (exact doubles). One element more than n x n.
inline std::vector<Extended> RandomExpansionMatrix(int n, std::mt19937_64& random, bool doubles)
{
    std::vector<Extended> a(static_cast<std::size_t>(n) * n + 1);
    for (auto& x : a) {
        std::uint64_t bits = random() | (std::uint64_t{1} << 63);
        if (doubles)
            bits &= ~std::uint64_t{0x7ff};
        x = std::ldexp(static_cast<Extended>(bits), -64 + static_cast<int>(random() % 3));
        if (random() & 1)
            x = -x;
    }
    return a;
}

// Wall time of one run, for work spread over threads.
inline double WallSeconds(const auto& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The interpreter python3-sympy (installed by scripts/setup.sh) belongs to, whatever python3
// comes first on PATH.
inline constexpr char kSystemPython[] = "/usr/bin/python3";

// "sympy 1.11.1 (/usr/bin/python3)", for a benchmark's heading; "not found" in place of the
// version when that interpreter cannot import it.
inline std::string SympyName()
{
    std::string version = "not found";
    const std::string command =
        std::string(kSystemPython) + " -c 'import sympy; print(sympy.__version__)' 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char text[64] = {};
        if (std::fscanf(pipe, "%63s", text) == 1)
            version = text;
        pclose(pipe);
    }
    return "sympy " + version + " (" + kSystemPython + ")";
}

// python3-sympy's seconds for each of `timings` (Python callables over M, the rows x cols matrix
// of the texts in textsPath, after the statement `setup`), -1 for each that did not finish
// within `limit` seconds. An alarm ends a timing; an outer kill ends a child stuck where the
// alarm cannot reach it.
inline std::vector<double> SympySeconds(const std::string& textsPath, int rows, int cols,
                                        const std::vector<std::string>& timings, double limit,
                                        const std::string& setup = "pass")
{
    std::string script = "import sys, time, signal\n"
                         "from sympy import Matrix, Rational\n"
                         "texts = open(sys.argv[1]).read().split()\n"
                         "M = Matrix(" +
                         std::to_string(rows) + ", " + std::to_string(cols) +
                         ", [Rational(t) for t in texts])\n" + setup +
                         "\n"
                         "def alarm(*_): raise TimeoutError()\n"
                         "signal.signal(signal.SIGALRM, alarm)\n"
                         "def timed(f):\n"
                         "    signal.alarm(" +
                         std::to_string(static_cast<int>(limit)) +
                         ")\n"
                         "    try:\n"
                         "        t = time.perf_counter(); f(); return time.perf_counter() - t\n"
                         "    except TimeoutError:\n"
                         "        return -1\n"
                         "    finally:\n"
                         "        signal.alarm(0)\n";
    for (const std::string& timing : timings)
        script += "print(timed(" + timing + "), flush=True)\n";
    const std::string scriptPath = textsPath + ".py";
    std::ofstream(scriptPath) << script;
    const int killAfter = static_cast<int>(limit) * static_cast<int>(timings.size() + 1) + 30;
    const std::string command = "timeout -s KILL " + std::to_string(killAfter) + " " +
                                kSystemPython + " " + scriptPath + " " + textsPath;
    std::vector<double> seconds(timings.size(), -1.0);
    if (FILE* pipe = popen(command.c_str(), "r")) {
        for (double& s : seconds)
            if (std::fscanf(pipe, "%lf", &s) != 1)
                break;
        pclose(pipe);
    }
    std::remove(scriptPath.c_str());
    return seconds;
}
