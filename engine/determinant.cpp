/*
 * Computes determinants by literal recursion, by the Expander and by Gaussian elimination. Both
 * ExpandDeterminant overloads share one path: the one taking atomics wraps them in a checkpoint
 * and calls the other.
 */
#include "determinant.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Kept as plain as the recursion it stands for; no shortcut of any kind.
class LiteralExpansion {
public:
    LiteralExpansion(int n, const Extended* elems) : m_n(n), m_elems(elems), m_perm(n)
    {
        for (int i = 0; i < n; ++i)
            m_perm[i] = i;
    }

    // Good for one call per object, since m_sum is not reset.
    Extended Run()
    {
        Expand(0);
        return m_sum;
    }

private:
    void Expand(int k)
    {
        // With one column left only one row remains, so the permutation is complete. For n = 2 the
        // leaves add a00 * a11, then subtract a10 * a01. The order n must be at least 1.
        if (k >= m_n - 1) {
            Extended product = m_elems[m_perm[0] * m_n + 0];
            for (int j = 1; j < m_n; ++j)
                product = product * m_elems[m_perm[j] * m_n + j];
            if (m_even)
                m_sum = product + m_sum;
            else
                m_sum = m_sum - product;
            return;
        }
        Expand(k + 1);
        // The second swap and flip restore the permutation and its parity, so each i starts from
        // the same arrangement. The leaf order matters because every addition to the sum rounds.
        for (int i = k + 1; i < m_n; ++i) {
            std::swap(m_perm[k], m_perm[i]);
            m_even = !m_even;
            Expand(k + 1);
            std::swap(m_perm[k], m_perm[i]);
            m_even = !m_even;
        }
    }

    int m_n;
    const Extended* m_elems;
    std::vector<int> m_perm;
    Extended m_sum = 0;
    bool m_even = true;
};

} // namespace

Extended LiteralDeterminant(int n, const Extended* elems)
{
    return LiteralExpansion(n, elems).Run();
}

bool ExpandDeterminant(int n, const Extended* elems, Extended& result,
                       const Expander::Checkpoint& checkpoint)
{
    std::vector<int> perm(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        perm[i] = i;
    // Summed locally so that a cancelled run leaves result alone.
    Extended sum = 0;
    Expander expander(n, elems);
    if (!expander.Run(perm.data(), 0, true, sum, &checkpoint))
        return false;
    result = sum;
    return true;
}

bool ExpandDeterminant(int n, const Extended* elems, Extended& result, std::atomic<bool>* cancel,
                       std::atomic<std::uint64_t>* done)
{
    Expander::Checkpoint checkpoint;
    if (cancel != nullptr || done != nullptr) {
        checkpoint = [cancel, done](std::uint64_t leaves) {
            // The count is stored before cancel is read, so it is current even when this call
            // stops the run. Relaxed order is enough, as neither atomic publishes other data.
            if (done != nullptr)
                done->store(leaves, std::memory_order_relaxed);
            return cancel == nullptr || !cancel->load(std::memory_order_relaxed);
        };
    }
    return ExpandDeterminant(n, elems, result, checkpoint);
}

Extended GaussDeterminant(int n, const Extended* elems)
{
    // Elimination overwrites its matrix, so it works on a copy.
    std::vector<Extended> a(elems, elems + static_cast<std::size_t>(n) * n);
    auto at = [&a, n](int r, int c) -> Extended& { return a[static_cast<std::size_t>(r) * n + c]; };
    bool negative = false;
    Extended result = 1;
    for (int p = 0; p < n; ++p) {
        int pivot = p;
        // The strict comparison keeps the first of equal magnitudes.
        for (int i = p + 1; i < n; ++i)
            if (std::fabs(at(i, p)) > std::fabs(at(pivot, p)))
                pivot = i;
        if (at(pivot, p) == 0)
            return 0;
        if (pivot != p) {
            // Columns left of p are not read again, so the swap can start at p.
            for (int j = p; j < n; ++j)
                std::swap(at(p, j), at(pivot, j));
            negative = !negative;
        }
        const Extended divisor = at(p, p);
        for (int i = p + 1; i < n; ++i) {
            const Extended factor = at(i, p) / divisor;
            if (factor == 0)
                continue;
            // Column p below the pivot is left as it is, since later steps do not read it. Rows
            // (1, 2), (3, 4) swap, leave 2 - 4/3 = 2/3, and give -(3 * 2/3) = -2, up to rounding.
            for (int j = p + 1; j < n; ++j)
                at(i, j) = at(i, j) - factor * at(p, j);
        }
        result = result * divisor;
    }
    return negative ? -result : result;
}
