#pragma once

// A benchmark's run in a child process of its own, so the peak resident size it reports is
// that run's alone.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct Run {
    double milliseconds = 0;
    double peakMegabytes = 0;
    std::size_t cellsFilled = 0;
    bool finished = true; // false when the child failed or was killed (a limit it ran into)
};

// Several figures of one run in a child under an address-space cap (bytes, 0 for none) and a
// time limit (seconds, 0 for none): empty when the child failed, ran out of memory or time.
// Peak resident size is the last figure.
inline std::vector<double> FiguresInChild(const std::function<std::vector<double>()>& work,
                                          rlim_t addressCap, unsigned seconds)
{
    int ends[2];
    if (::pipe(ends) != 0)
        std::exit(1);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        if (addressCap > 0) {
            const rlimit cap{addressCap, addressCap};
            ::setrlimit(RLIMIT_AS, &cap);
        }
        ::alarm(seconds);
        const std::vector<double> figures = work();
        const auto size = static_cast<ssize_t>(figures.size() * sizeof(double));
        const bool ok = ::write(ends[1], figures.data(), static_cast<std::size_t>(size)) == size;
        ::_exit(ok ? 0 : 1);
    }
    ::close(ends[1]);
    std::vector<double> figures;
    double figure = 0;
    while (::read(ends[0], &figure, sizeof figure) == sizeof figure)
        figures.push_back(figure);
    ::close(ends[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    figures.push_back(static_cast<double>(usage.ru_maxrss) / 1024.0);
    return figures;
}

// The child's time and the count `work` returns come back through a pipe, its peak resident
// size from wait4.
inline Run InChild(const std::function<std::size_t()>& work)
{
    const std::vector<double> figures = FiguresInChild(
        [&work] {
            const auto start = std::chrono::steady_clock::now();
            const std::size_t cells = work();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            return std::vector<double>{ms, static_cast<double>(cells)};
        },
        0, 0);
    if (figures.size() != 3)
        return {0, 0, 0, false};
    return {figures[0], figures[2], static_cast<std::size_t>(figures[1]), true};
}
