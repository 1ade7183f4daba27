// The product of two 400 x 400 matrices on one thread and on two, with the same bits.

#include "bench_support.h"
#include "extended.h"
#include "matrix_block.h"
#include "product.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

int main()
{
    constexpr int n = 400;
    std::mt19937_64 random(400);
    MatrixBlock a = MatrixBlock::AllocRows(n + 1, n + 1), b = MatrixBlock::AllocRows(n + 1, n + 1);
    for (Extended* const* m : {a.Rows(), b.Rows()})
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                m[r][c] = std::ldexp(static_cast<Extended>(random() | (1ULL << 63)), -64) - 0.5L;
    MatrixBlock one = MatrixBlock::AllocRows(n, n), two = MatrixBlock::AllocRows(n, n);
    // The two variants take turns, so a busy neighbour or a clock change hits both alike;
    // the best run of each counts.
    double t1 = 1e300, t2 = 1e300;
    for (int round = 0; round < 21; ++round) {
        t1 = std::min(
            t1, WallSeconds([&] { MultiplyMatrices(a.Rows(), b.Rows(), one.Rows(), n, n, n, 1); }));
        t2 = std::min(
            t2, WallSeconds([&] { MultiplyMatrices(a.Rows(), b.Rows(), two.Rows(), n, n, n, 2); }));
    }
    bool same = true;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            same = same && std::memcmp(&one.Rows()[r][c], &two.Rows()[r][c], 10) == 0;
    std::printf(
        "400x400x400: one thread %.1f ms, two threads %.1f ms, speed-up %.2f, same bits: %s\n",
        1e3 * t1, 1e3 * t2, t1 / t2, same ? "yes" : "NO");
    return same ? 0 : 1;
}
