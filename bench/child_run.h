#pragma once

// A benchmark's run in a child process of its own, so the peak resident size it reports is
// that run's alone.

#include <chrono>
#include <cstdlib>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct Run {
    double milliseconds = 0;
    double peakMegabytes = 0;
    std::size_t cellsFilled = 0;
    bool finished = true; // false when the child failed or was killed (a limit it ran into)
};

// The child's time comes back through a pipe, its peak resident size from wait4.
inline Run InChild(const std::function<std::size_t()>& work)
{
    int ends[2];
    if (::pipe(ends) != 0)
        std::exit(1);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const auto start = std::chrono::steady_clock::now();
        const std::size_t cells = work();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        const double sent[2] = {ms, static_cast<double>(cells)};
        const bool ok = ::write(ends[1], sent, sizeof sent) == sizeof sent;
        ::_exit(ok ? 0 : 1);
    }
    ::close(ends[1]);
    double received[2] = {0, 0};
    const bool got = ::read(ends[0], received, sizeof received) == sizeof received;
    ::close(ends[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const bool finished = got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return {received[0], static_cast<double>(usage.ru_maxrss) / 1024.0,
            static_cast<std::size_t>(received[1]), finished};
}
