// The determinant expansion (b) against its literal form (a), against the bare chain of n!
// dependent additions (c) and against its own loads and multiplications without the sum (d),
// in one process, on random matrices of full 64-bit significands and of exact doubles.

#include "bench_support.h"
#include "determinant.h"
#include "exact_shortcut.h"
#include "expander_instrument.h"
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

struct Figures {
    double literal = 1e300, fast = 1e300, chain = 1e300, loads = 1e300;
    bool same = false;
    Extended value = 0;
};

// The four take turns, best of seven rounds each: the machine is shared, and a busy neighbour
// then slows all four alike instead of one of them.
Figures Measure(int n, const std::vector<Extended>& a)
{
    Figures f;
    Extended literal = 0;
    Extended chain = 0;
    for (int round = 0; round < 7; ++round) {
        f.literal = std::min(f.literal,
                             ThreadCpuSeconds([&] { literal = LiteralDeterminant(n, a.data()); }));
        f.fast =
            std::min(f.fast, ThreadCpuSeconds([&] { ExpandDeterminant(n, a.data(), f.value); }));
        f.chain = std::min(
            f.chain, ThreadCpuSeconds([&] { chain = AdditionChain(ExpansionLeaves(n), a[0]); }));
        f.loads = std::min(f.loads, ThreadCpuSeconds([&] { ExpandWithoutSum(n, a.data()); }));
    }
    f.same = std::memcmp(&literal, &f.value, 10) == 0;
    if (chain == 12345)
        std::puts("");
    return f;
}

} // namespace

// A matrix the expansion could not finish in a useful time, through the exact shortcut, against
// the time the expansion would take at the given rate.
bool Shortcut(const char* what, int n, const std::vector<Extended>& a, double nsPerTerm)
{
    Extended value = 0;
    bool exact = false;
    double best = 1e300;
    for (int round = 0; round < 5; ++round)
        best = std::min(best,
                        ThreadCpuSeconds([&] { exact = ExactExpansionValue(n, a.data(), value); }));
    const double predicted = 1e-9 * nsPerTerm * static_cast<double>(ExpansionLeaves(n));
    std::printf("%-28s shortcut %s in %.2f ms (det %.18Lg); the expansion would take %.3g s\n",
                what, exact ? "taken" : "NOT TAKEN", 1e3 * best, value, predicted);
    return exact;
}

int main()
{
    std::mt19937_64 random(20261215);
    bool allEqual = true;
    double doublesNsPerTerm = 0;
    for (bool doubles : {false, true}) {
        for (int n : {10, 11}) {
            const std::vector<Extended> a = RandomExpansionMatrix(n, random, doubles);
            const bool fromDoubles = Expander(n, a.data()).FromDoubles();
            const Figures f = Measure(n, a);
            allEqual = allEqual && f.same && fromDoubles == doubles;
            const double ns = 1e9 / static_cast<double>(ExpansionLeaves(n));
            if (doubles)
                doublesNsPerTerm = ns * f.fast; // integers are exact doubles
            std::printf("n=%d %-14s a %.3f s  b %.3f s  c %.3f s  d %.3f s"
                        "  (%.2f / %.2f / %.2f / %.2f ns per term)\n",
                        n, doubles ? "exact doubles" : "64-bit", f.literal, f.fast, f.chain,
                        f.loads, ns * f.literal, ns * f.fast, ns * f.chain, ns * f.loads);
            std::printf("      a/b = %.2f  b/c = %.2f  b/d = %.2f  read as doubles: %s"
                        "  same bits: %s  (det %.18Lg)\n",
                        f.literal / f.fast, f.fast / f.chain, f.fast / f.loads,
                        fromDoubles ? "yes" : "no", f.same ? "yes" : "NO", f.value);
        }
    }

    std::vector<Extended> digits(13 * 13), signs(20 * 20);
    for (Extended& x : digits)
        x = static_cast<Extended>(random() % 10);
    for (Extended& x : signs)
        x = (random() & 1) ? 1 : -1;
    const bool taken = Shortcut("13 x 13, digits 0 to 9", 13, digits, doublesNsPerTerm) &&
                       Shortcut("20 x 20, signs", 20, signs, doublesNsPerTerm);
    return allEqual && taken ? 0 : 1;
}
