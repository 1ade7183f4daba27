// The program's one-thread expansion against the instrument's two-thread one
// (ExpandOnTwoThreads): a helper thread forms the signed terms of a share of the chunks
// (subtrees of 8! leaves) ahead with the expansion's own kernel, and the first thread adds them
// in their place, so the one chain of additions is unchanged and the bits must be equal. Orders
// 9 to 12, elements of full 64-bit significands and exact doubles; wall seconds, best of three
// rounds in turns. The one-thread runs are pinned to the first core the bench may use, the
// two-thread runs get the first two: give it two quiet cores, as
// `taskset -c 13,14 build-bench/bin/expansion_threads_bench`. With `shares`, it also times
// helper shares from 40 to 60 percent of the chunks at orders 11 and 12, the measurement that
// balances the two threads (kHelperPercent), and 100 percent, where the first thread only adds
// and the time is the helper's: one thread over it is the expansion's cost per term over the
// exporting kernel's.

#include "bench_support.h"
#include "determinant.h"
#include "expander_instrument.h"
#include "extended.h"

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The calling thread on the first core, or the first two, of those the process started with.
class CorePinning {
public:
    CorePinning() { sched_getaffinity(0, sizeof m_all, &m_all); }
    bool TwoCores() const { return CPU_COUNT(&m_all) >= 2; }
    void Pin(int cores) const
    {
        cpu_set_t set;
        CPU_ZERO(&set);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
            if (CPU_ISSET(cpu, &m_all)) {
                CPU_SET(cpu, &set);
                ++taken;
            }
        }
        sched_setaffinity(0, sizeof set, &set);
    }

private:
    cpu_set_t m_all{};
};

// The helper's share of the chunks that balances the two threads on this project's machine
// (the `shares` lines): the first thread expands one chunk in the time it adds one of the
// helper's and the helper exports one.
constexpr int kHelperPercent = 46;

struct Timing {
    double one = 1e300;
    double two = 1e300;
    bool same = true;
};

Timing Measure(const CorePinning& pinning, int n, const std::vector<Extended>& a, int percent)
{
    Timing t;
    for (int round = 0; round < 3; ++round) {
        Extended one = 0;
        Extended two = 0;
        pinning.Pin(1);
        t.one = std::min(t.one, WallSeconds([&] { ExpandDeterminant(n, a.data(), one); }));
        pinning.Pin(2);
        t.two =
            std::min(t.two, WallSeconds([&] { ExpandOnTwoThreads(n, a.data(), two, {percent}); }));
        t.same = t.same && std::memcmp(&one, &two, 10) == 0;
    }
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    const bool shares = argc > 1 && std::string(argv[1]) == "shares";
    const CorePinning pinning;
    if (!pinning.TwoCores())
        std::printf("only one core allowed: the two-thread runs share it\n");
    std::mt19937_64 random(20261216);
    bool allEqual = true;
    std::printf("expansion, one thread against two (helper %d%% of the chunks), wall s, best of "
                "3; ratio = one / two\n",
                kHelperPercent);
    for (const bool doubles : {false, true}) {
        for (const int n : {9, 10, 11, 12}) {
            std::vector<Extended> a = RandomExpansionMatrix(n, random, doubles);
            a.resize(static_cast<std::size_t>(n) * n);
            const char* kind = doubles ? "exact doubles" : "64-bit";
            const Timing t = Measure(pinning, n, a, kHelperPercent);
            allEqual = allEqual && t.same;
            std::printf("n=%d %-13s one thread %.4f s  two threads %.4f s  ratio %.2f  bits equal: "
                        "%s\n",
                        n, kind, t.one, t.two, t.one / t.two, t.same ? "yes" : "NO");
            if (!shares || n < 11)
                continue;
            for (const int percent : {40, 44, 48, 52, 56, 60, 100}) {
                const Timing s = Measure(pinning, n, a, percent);
                allEqual = allEqual && s.same;
                std::printf("  helper %d%%: ratio %.2f  bits equal: %s\n", percent, s.one / s.two,
                            s.same ? "yes" : "NO");
            }
        }
    }
    return allEqual ? 0 : 1;
}
