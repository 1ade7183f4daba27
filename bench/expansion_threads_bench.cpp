// The determinant expansion on one thread, as the program runs it, against a two-thread
// prototype that exists only here: a helper thread forms the terms of a share of the chunks
// (subtrees of 8! leaves) ahead, in the recursion's order, and the first thread expands the
// other chunks itself and adds the helper's terms in their place, so the one chain of
// additions is unchanged. Orders 11 and 12, elements of full 64-bit significands and exact
// doubles; the bits of the two must be equal. Wall seconds, best of three rounds in turns, for
// a few helper shares (past 0.4 the first thread only waits); on a shared machine the second
// core is rarely free.

#include "bench_support.h"
#include "expander.h"
#include "extended.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kChunkOrder = 8; // rows left below a chunk's prefix
constexpr int kSlots = 4;      // chunks of terms the helper may be ahead

struct Chunk {
    std::vector<int> perm; // its prefix in the first n - kChunkOrder entries
    bool even = true;
};

// The chunks in the order the recursion over swaps visits them.
std::vector<Chunk> Chunks(int n)
{
    const int depth = n - kChunkOrder;
    std::vector<Chunk> chunks;
    Chunk current{std::vector<int>(static_cast<std::size_t>(n)), true};
    for (int i = 0; i < n; ++i)
        current.perm[static_cast<std::size_t>(i)] = i;
    const auto visit = [&](auto& self, int k) -> void {
        if (k == depth) {
            chunks.push_back(current);
            return;
        }
        for (int i = k; i < n; ++i) {
            std::swap(current.perm[k], current.perm[i]);
            if (i != k)
                current.even = !current.even;
            self(self, k + 1);
            if (i != k)
                current.even = !current.even;
            std::swap(current.perm[k], current.perm[i]);
        }
    };
    visit(visit, 0);
    return chunks;
}

// The signed terms of a subtree, formed as the expansion forms them: each prefix product once,
// left to right, one rounding per multiplication; a subtraction is the addition of the
// negated term, to the bit.
template <class Elem>
void Terms(const Elem** rows, int k, int n, Extended prefix, bool even, Extended*& out)
{
    if (k == n - 2) {
        const Extended first = prefix * rows[k][k] * rows[k + 1][k + 1];
        const Extended second = prefix * rows[k + 1][k] * rows[k][k + 1];
        *out++ = even ? first : -first;
        *out++ = even ? -second : second;
        return;
    }
    for (int i = k; i < n; ++i) {
        std::swap(rows[k], rows[i]);
        Terms(rows, k + 1, n, prefix * rows[k][k], i == k ? even : !even, out);
        std::swap(rows[k], rows[i]);
    }
}

template <class Elem> void ChunkTerms(const Elem* elems, int n, const Chunk& chunk, Extended* out)
{
    std::vector<const Elem*> rows(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j)
        rows[j] = elems + static_cast<std::ptrdiff_t>(chunk.perm[j]) * n;
    const int depth = n - kChunkOrder;
    Extended prefix = rows[0][0];
    for (int j = 1; j < depth; ++j)
        prefix = prefix * rows[j][j];
    Terms(rows.data(), depth, n, prefix, chunk.even, out);
}

Extended OneThread(int n, const Extended* elems)
{
    std::vector<int> perm(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        perm[i] = i;
    Extended sum = 0;
    Expander(n, elems).Run(perm.data(), 0, true, sum, nullptr);
    return sum;
}

// helperShare of the chunks, spread evenly, have their terms formed by the helper.
Extended TwoThreads(int n, const Extended* elems, const std::vector<double>& doubles,
                    const std::vector<Chunk>& chunks, double helperShare)
{
    std::vector<bool> helped(chunks.size());
    for (std::size_t i = 0; i < chunks.size(); ++i)
        helped[i] = static_cast<std::size_t>(helperShare * static_cast<double>(i + 1)) >
                    static_cast<std::size_t>(helperShare * static_cast<double>(i));
    const std::size_t leaves = ExpansionLeaves(kChunkOrder);
    std::vector<std::vector<Extended>> slots(kSlots, std::vector<Extended>(leaves));
    std::atomic<bool> ready[kSlots] = {};
    std::thread helper([&] {
        int slot = 0;
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            if (!helped[i])
                continue;
            while (ready[slot].load(std::memory_order_acquire))
                std::this_thread::yield();
            if (doubles.empty())
                ChunkTerms(elems, n, chunks[i], slots[slot].data());
            else
                ChunkTerms(doubles.data(), n, chunks[i], slots[slot].data());
            ready[slot].store(true, std::memory_order_release);
            slot = (slot + 1) % kSlots;
        }
    });
    Expander expander(n, elems);
    Extended sum = 0;
    int slot = 0;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        if (!helped[i]) {
            expander.Run(chunks[i].perm.data(), n - kChunkOrder, chunks[i].even, sum, nullptr);
            continue;
        }
        while (!ready[slot].load(std::memory_order_acquire))
            std::this_thread::yield();
        for (const Extended term : slots[slot])
            sum = sum + term;
        ready[slot].store(false, std::memory_order_release);
        slot = (slot + 1) % kSlots;
    }
    helper.join();
    return sum;
}

std::vector<double> ExactDoubles(const std::vector<Extended>& a)
{
    std::vector<double> doubles(a.begin(), a.end());
    for (std::size_t i = 0; i < a.size(); ++i)
        if (static_cast<Extended>(doubles[i]) != a[i])
            return {};
    return doubles;
}

} // namespace

int main()
{
    std::mt19937_64 random(20261216);
    bool allEqual = true;
    std::printf("expansion, one thread against two (prototype), wall s; ratio = one / two\n");
    for (const bool doubles : {false, true}) {
        for (const int n : {11, 12}) {
            std::vector<Extended> a = RandomExpansionMatrix(n, random, doubles);
            a.resize(static_cast<std::size_t>(n) * n);
            const std::vector<double> exact = ExactDoubles(a);
            const std::vector<Chunk> chunks = Chunks(n);
            const double shares[] = {0.2, 0.3, 0.4};
            double one = 1e300;
            double two[std::size(shares)];
            std::fill(std::begin(two), std::end(two), 1e300);
            Extended oneValue = 0;
            bool same = true;
            for (int round = 0; round < 3; ++round) {
                one = std::min(one, WallSeconds([&] { oneValue = OneThread(n, a.data()); }));
                for (std::size_t s = 0; s < std::size(shares); ++s) {
                    Extended twoValue = 0;
                    two[s] = std::min(two[s], WallSeconds([&] {
                                          twoValue =
                                              TwoThreads(n, a.data(), exact, chunks, shares[s]);
                                      }));
                    same = same && std::memcmp(&oneValue, &twoValue, 10) == 0;
                }
            }
            allEqual = allEqual && same;
            std::printf("n=%d %-13s one %.3f s;", n, doubles ? "exact doubles" : "64-bit", one);
            for (std::size_t s = 0; s < std::size(shares); ++s)
                std::printf("  helper %.1f: %.3f s (%.2f)", shares[s], two[s], one / two[s]);
            std::printf("  same bits: %s\n", same ? "yes" : "NO");
        }
    }
    return allEqual ? 0 : 1;
}
