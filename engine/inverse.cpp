#include "inverse.h"

#include "run_in_parts.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <utility>
#include <vector>

namespace {

// False when column p has no non-zero element from row p down.
bool PreparePivotRow(Extended* const* M, int n, int p)
{
    if (M[p][p] == 0) {
        for (int i = p + 1; i < n; ++i) {
            if (M[i][p] != 0) {
                for (int j = 0; j < 2 * n; ++j)
                    std::swap(M[p][j], M[i][j]);
                break;
            }
        }
        if (M[p][p] == 0)
            return false;
    }
    // From the last column down, so the divisor stays itself until its own column, then 1.
    for (int j = 2 * n - 1; j >= 0; --j)
        M[p][j] = M[p][j] / M[p][p];
    return true;
}

// Rows eliminated together, each element of the pivot row loaded once for all of them. Every
// row still gets its own factor, taken before it changes, and every element its own product
// and sum, in the same operands and rounding; rows never read each other, so how they are
// grouped changes no bit.
constexpr int kRowsPerPass = 4;

static_assert(kRowsPerPass == 4, "EliminateGroup names four rows");

void EliminateGroup(const Extended* pivotRow, Extended* const* rows, const Extended* factors,
                    int from, int to)
{
    Extended* r0 = rows[0];
    Extended* r1 = rows[1];
    Extended* r2 = rows[2];
    Extended* r3 = rows[3];
    const Extended f0 = factors[0], f1 = factors[1], f2 = factors[2], f3 = factors[3];
    for (int j = from; j < to; ++j) {
        const Extended x = pivotRow[j];
        r0[j] = f0 * x + r0[j];
        r1[j] = f1 * x + r1[j];
        r2[j] = f2 * x + r2[j];
        r3[j] = f3 * x + r3[j];
    }
}

void EliminateRows(Extended* const* M, int n, int p, int rowBegin, int rowEnd)
{
    const Extended* pivotRow = M[p];
    Extended* group[kRowsPerPass];
    Extended factors[kRowsPerPass];
    int grouped = 0;
    for (int i = rowBegin; i < rowEnd; ++i) {
        if (i == p)
            continue;
        group[grouped] = M[i];
        factors[grouped] = -M[i][p];
        if (++grouped == kRowsPerPass) {
            EliminateGroup(pivotRow, group, factors, p, 2 * n);
            grouped = 0;
        }
    }
    for (int g = 0; g < grouped; ++g) {
        Extended* row = group[g];
        const Extended f = factors[g];
        for (int j = p; j < 2 * n; ++j)
            row[j] = f * pivotRow[j] + row[j];
    }
}

void FillIdentity(Extended* const* M, int n)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            M[i][n + j] = i == j ? 1 : 0;
}

using Step = std::function<bool(int)>;

InverseOutcome InvertAlone(Extended* const* M, int n, const Step& step)
{
    for (int p = 0; p < n; ++p) {
        if (!PreparePivotRow(M, n, p))
            return InverseOutcome::NoPivot;
        EliminateRows(M, n, p, 0, n);
        if (step && !step(p + 1))
            return InverseOutcome::Stopped;
    }
    return InverseOutcome::Inverted;
}

// Each step: the calling thread prepares the pivot row, everyone waits, each thread eliminates
// its own rows, everyone waits again before the next pivot row may change.
InverseOutcome InvertShared(Extended* const* M, int n, int parts, const Step& step)
{
    std::barrier<> sync(parts);
    std::atomic<bool> noPivot{false};
    std::atomic<bool> stopped{false};
    auto runPart = [&](int part) {
        for (int p = 0; p < n; ++p) {
            if (part == 0 && !stopped.load() && !PreparePivotRow(M, n, p))
                noPivot.store(true);
            sync.arrive_and_wait();
            if (noPivot.load() || stopped.load())
                return;
            EliminateRows(M, n, p, PartBegin(n, part, parts), PartBegin(n, part + 1, parts));
            sync.arrive_and_wait();
            // Seen by the others after the next wait, before any of them touches a row.
            if (part == 0 && step && !step(p + 1))
                stopped.store(true);
        }
    };
    RunInParts(parts, runPart);
    if (noPivot.load())
        return InverseOutcome::NoPivot;
    return stopped.load() ? InverseOutcome::Stopped : InverseOutcome::Inverted;
}

} // namespace

InverseOutcome GaussJordanInvert(Extended* const* M, int n, int threads, const Step& step)
{
    FillIdentity(M, n);
    const int parts = n < kParallelInverseOrder ? 1 : std::clamp(threads, 1, n);
    return parts == 1 ? InvertAlone(M, n, step) : InvertShared(M, n, parts, step);
}
