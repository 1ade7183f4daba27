// The inverse's elimination, several rows per pass over the pivot row, against the same
// elimination one row per pass, on one thread, with the same bits.

#include "bench_support.h"
#include "extended.h"
#include "inverse.h"
#include "matrix_block.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <utility>

namespace {

// The elimination as the steps read: one row at a time over the pivot row.
void InvertOneRowPerPass(Extended* const* M, int n)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            M[i][n + j] = i == j ? 1 : 0;
    for (int p = 0; p < n; ++p) {
        if (M[p][p] == 0) {
            for (int i = p + 1; i < n; ++i) {
                if (M[i][p] != 0) {
                    for (int j = 0; j < 2 * n; ++j)
                        std::swap(M[p][j], M[i][j]);
                    break;
                }
            }
        }
        for (int j = 2 * n - 1; j >= 0; --j)
            M[p][j] = M[p][j] / M[p][p];
        for (int i = 0; i < n; ++i) {
            if (i == p)
                continue;
            const Extended f = -M[i][p];
            for (int j = p; j < 2 * n; ++j)
                M[i][j] = f * M[p][j] + M[i][j];
        }
    }
}

} // namespace

int main()
{
    bool allSame = true;
    for (int n : {200, 400, 800}) {
        std::mt19937_64 random(static_cast<unsigned>(n));
        MatrixBlock input = MatrixBlock::AllocRows(n, n);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                input.Rows()[r][c] =
                    std::ldexp(static_cast<Extended>(random() | (1ULL << 63)), -64) - 0.5L;
        MatrixBlock plain = MatrixBlock::AllocRows(n + 1, 2 * n + 1);
        MatrixBlock grouped = MatrixBlock::AllocRows(n + 1, 2 * n + 1);
        auto load = [&](MatrixBlock& m) {
            for (int r = 0; r < n; ++r)
                std::copy(input.Rows()[r], input.Rows()[r] + n, m.Rows()[r]);
        };
        // The two take turns, so a busy neighbour slows both alike; the best run counts.
        double tPlain = 1e300, tGrouped = 1e300;
        const int rounds = n <= 400 ? 5 : 2;
        for (int round = 0; round < rounds; ++round) {
            load(plain);
            tPlain =
                std::min(tPlain, ThreadCpuSeconds([&] { InvertOneRowPerPass(plain.Rows(), n); }));
            load(grouped);
            tGrouped = std::min(tGrouped,
                                ThreadCpuSeconds([&] { GaussJordanInvert(grouped.Rows(), n, 1); }));
        }
        bool same = true;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < 2 * n; ++c)
                same = same && std::memcmp(&plain.Rows()[r][c], &grouped.Rows()[r][c], 10) == 0;
        allSame = allSame && same;
        std::printf("inverse %d: one row per pass %.1f ms, several rows per pass %.1f ms, "
                    "speed-up %.2f, same bits: %s\n",
                    n, 1e3 * tPlain, 1e3 * tGrouped, tPlain / tGrouped, same ? "yes" : "NO");
    }
    return allSame ? 0 : 1;
}
