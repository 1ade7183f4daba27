#include "inverse.h"

#include "fp_flags.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <thread>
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

void EliminateRows(Extended* const* M, int n, int p, int rowBegin, int rowEnd)
{
    const Extended* pivotRow = M[p];
    for (int i = rowBegin; i < rowEnd; ++i) {
        if (i == p)
            continue;
        Extended* row = M[i];
        const Extended f = -row[p];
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

InverseOutcome InvertAlone(Extended* const* M, int n)
{
    for (int p = 0; p < n; ++p) {
        if (!PreparePivotRow(M, n, p))
            return InverseOutcome::NoPivot;
        EliminateRows(M, n, p, 0, n);
    }
    return InverseOutcome::Inverted;
}

// Each step: the calling thread prepares the pivot row, everyone waits, each thread eliminates
// its own rows, everyone waits again before the next pivot row may change.
InverseOutcome InvertShared(Extended* const* M, int n, int parts)
{
    std::barrier<> sync(parts);
    std::atomic<bool> noPivot{false};
    std::vector<int> flags(static_cast<std::size_t>(parts), 0);
    auto rowsOf = [n, parts](int part) {
        return static_cast<int>(static_cast<long long>(n) * part / parts);
    };
    auto runPart = [&](int part) {
        for (int p = 0; p < n; ++p) {
            if (part == 0 && !PreparePivotRow(M, n, p))
                noPivot.store(true);
            sync.arrive_and_wait();
            if (noPivot.load())
                return;
            EliminateRows(M, n, p, rowsOf(part), rowsOf(part + 1));
            sync.arrive_and_wait();
        }
    };
    std::vector<std::thread> helpers;
    for (int part = 1; part < parts; ++part) {
        helpers.emplace_back([&, part] {
            std::feclearexcept(kReportedFpFlags);
            runPart(part);
            flags[part] = TakenFpFlags();
        });
    }
    runPart(0);
    for (std::thread& helper : helpers)
        helper.join();
    for (int f : flags)
        MergeFpFlags(f);
    return noPivot.load() ? InverseOutcome::NoPivot : InverseOutcome::Inverted;
}

} // namespace

InverseOutcome GaussJordanInvert(Extended* const* M, int n, int threads)
{
    FillIdentity(M, n);
    const int parts = n < kParallelInverseOrder ? 1 : std::clamp(threads, 1, n);
    return parts == 1 ? InvertAlone(M, n) : InvertShared(M, n, parts);
}
