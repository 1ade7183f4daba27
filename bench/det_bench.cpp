// The determinant expansion against its literal form and against the bare chain of n!
// dependent additions that bounds it, in one process, on one random matrix per order.

#include "determinant.h"
#include "extended.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

namespace {

// CPU time of this thread for one run: time spent waiting for a core is no part of the work.
double Seconds(const auto& work)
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

// Full 64-bit significands, both signs, magnitudes around 1.
std::vector<Extended> RandomMatrix(int n, std::mt19937_64& random)
{
    std::vector<Extended> a(static_cast<std::size_t>(n) * n + 1);
    for (auto& x : a) {
        const std::uint64_t bits = random() | (std::uint64_t{1} << 63);
        x = std::ldexp(static_cast<Extended>(bits), -64 + static_cast<int>(random() % 3));
        if (random() & 1)
            x = -x;
    }
    return a;
}

// What no expansion can beat: one dependent addition per term.
[[gnu::noinline]] Extended AdditionChain(std::uint64_t count, Extended step)
{
    Extended sum = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        sum = step + sum;
        asm volatile("" : "+t"(sum)); // keeps the compiler from folding the loop
    }
    return sum;
}

} // namespace

int main()
{
    std::mt19937_64 random(20261215);
    bool allEqual = true;
    for (int n : {10, 11}) {
        const std::vector<Extended> a = RandomMatrix(n, random);
        Extended literal = 0;
        Extended fast = 0;
        Extended chain = 0;
        // The three take turns, best of seven rounds each: the machine is shared, and a busy
        // neighbour then slows all three alike instead of one of them.
        double tLiteral = 1e300, tFast = 1e300, tChain = 1e300;
        for (int round = 0; round < 7; ++round) {
            tLiteral =
                std::min(tLiteral, Seconds([&] { literal = LiteralDeterminant(n, a.data()); }));
            tFast = std::min(tFast, Seconds([&] { ExpandDeterminant(n, a.data(), fast); }));
            tChain =
                std::min(tChain, Seconds([&] { chain = AdditionChain(ExpansionLeaves(n), a[0]); }));
        }
        const bool equal = std::memcmp(&literal, &fast, 10) == 0;
        allEqual = allEqual && equal;
        const double leaves = static_cast<double>(ExpansionLeaves(n));
        std::printf("n=%d  leaves=%.0f  literal %.3f s  fast %.3f s  chain %.3f s"
                    "  (%.2f / %.2f / %.2f ns per leaf)\n",
                    n, leaves, tLiteral, tFast, tChain, 1e9 * tLiteral / leaves,
                    1e9 * tFast / leaves, 1e9 * tChain / leaves);
        std::printf("      literal/fast = %.2f  fast/chain = %.2f  same bits: %s  (det %.18Lg)\n",
                    tLiteral / tFast, tFast / tChain, equal ? "yes" : "NO", fast);
        if (chain == 12345)
            std::puts("");
    }
    return allEqual ? 0 : 1;
}
