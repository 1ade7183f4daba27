/*
 * Checks that the matrix product and the Gauss-Jordan inverse give the same bits on one thread and
 * on two, and the same bits as plain loops written out here. The inputs come from generators with
 * fixed seeds, so a failure can be repeated. The overflow tests clear the floating-point status,
 * run the call on two threads and then read the flag on the calling thread, so a flag raised in a
 * helper has to be carried back to pass.
 */
#include "alloc_matrix.h"
#include "extended.h"
#include "fp_status.h"
#include "inverse.h"
#include "matrix_block.h"
#include "product.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <random>
#include <utility>

namespace {

// Setting the top bit puts the integer in 2^63..2^64-1, which fills a 64-bit significand exactly.
// Scaling by 2^-64 gives [0.5, 1), and the subtraction leaves values in [0, 0.5).
void FillRandom(Extended* const* m, int rows, int cols, std::mt19937_64& random)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            m[r][c] = std::ldexp(static_cast<Extended>(random() | (1ULL << 63)), -64) - 0.5L;
}

bool SameRows(Extended* const* x, Extended* const* y, int rows, int cols)
{
    for (int r = 0; r < rows; ++r)
        if (std::memcmp(x[r], y[r], sizeof(Extended) * cols) != 0) {
            // Unequal rows may still hold equal values: the value takes 10 bytes and the rest of
            // each element is padding. So a mismatch is looked at again, element by element, over
            // those 10 bytes.
            for (int c = 0; c < cols; ++c)
                if (std::memcmp(&x[r][c], &y[r][c], 10) != 0)
                    return false;
        }
    return true;
}

// Large enough that the work is split over threads.
constexpr int m = 131, k = 97, q = 103;
// 131 * 97 * 103 is 1308821. Should the threshold grow past that, the build stops here instead of
// the tests quietly losing their second thread.
static_assert(static_cast<double>(m) * k * q > kParallelProductWork);

TEST(ParallelProduct, SameBitsAsOneThreadAndAsThePlainDotProducts)
{
    std::mt19937_64 random(11);
    MatrixBlock a = MatrixBlock::AllocRows(m, k), b = MatrixBlock::AllocRows(k, q);
    FillRandom(a.Rows(), m, k, random);
    FillRandom(b.Rows(), k, q, random);
    MatrixBlock one = MatrixBlock::AllocRows(m, q), two = MatrixBlock::AllocRows(m, q);
    MultiplyMatrices(a.Rows(), b.Rows(), one.Rows(), m, k, q, 1);
    MultiplyMatrices(a.Rows(), b.Rows(), two.Rows(), m, k, q, 2);
    EXPECT_TRUE(SameRows(one.Rows(), two.Rows(), m, q));

    // Corner and middle elements are recomputed with t rising from 0 and the product added to the
    // running sum. Rounding depends on that order, so another order could give other last bits.
    for (int i : {0, m / 2, m - 1}) {
        for (int j : {0, q - 1}) {
            Extended s = 0;
            for (int t = 0; t < k; ++t)
                s = a.Rows()[i][t] * b.Rows()[t][j] + s;
            EXPECT_EQ(std::memcmp(&s, &two.Rows()[i][j], 10), 0) << i << ", " << j;
        }
    }
}

// The overflow happens in the last row, which a helper thread owns.
TEST(ParallelProduct, OverflowOnAHelperThreadReachesTheCaller)
{
    std::mt19937_64 random(12);
    MatrixBlock a = MatrixBlock::AllocRows(m, k), b = MatrixBlock::AllocRows(k, q),
                r = MatrixBlock::AllocRows(m, q);
    FillRandom(a.Rows(), m, k, random);
    FillRandom(b.Rows(), k, q, random);
    // Each factor is finite, but they meet in element (m-1, q-1), where 1E3000 * 1E3000 passes the
    // largest finite value, about 1.2E4932. Elsewhere each is multiplied by a number below 0.5.
    a.Rows()[m - 1][0] = 1e3000L;
    b.Rows()[0][q - 1] = 1e3000L;
    ClearFpErrors();
    MultiplyMatrices(a.Rows(), b.Rows(), r.Rows(), m, k, q, 2);
    EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
    ClearFpErrors();
}

constexpr int n = kParallelInverseOrder + 5;

// Only the left n by n part is filled; the tests leave the identity on the right to the inversion.
MatrixBlock Augmented(std::mt19937_64& random)
{
    MatrixBlock block = MatrixBlock::AllocRows(n + 1, 2 * n + 1);
    FillRandom(block.Rows(), n, n, random);
    return block;
}

TEST(ParallelInverse, SameBitsAsOneThread)
{
    std::mt19937_64 random(13);
    MatrixBlock one = Augmented(random);
    MatrixBlock two = MatrixBlock::AllocRows(n + 1, 2 * n + 1);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            two.Rows()[r][c] = one.Rows()[r][c];
    one.Rows()[0][0] = two.Rows()[0][0] = 0; // one pivot repair on the way
    EXPECT_EQ(GaussJordanInvert(one.Rows(), n, 1), InverseOutcome::Inverted);
    EXPECT_EQ(GaussJordanInvert(two.Rows(), n, 2), InverseOutcome::Inverted);
    // 2 * n columns take in the reduced left half as well as the inverse on the right.
    EXPECT_TRUE(SameRows(one.Rows(), two.Rows(), n, 2 * n));
}

// The elimination as its steps read, one row at a time: whatever grouping of rows or split
// over threads the engine uses must give these bits.
void InvertStepByStep(Extended* const* M, int order)
{
    for (int i = 0; i < order; ++i)
        for (int j = 0; j < order; ++j)
            M[i][order + j] = i == j ? 1 : 0;
    for (int p = 0; p < order; ++p) {
        if (M[p][p] == 0) {
            // The first nonzero entry below is taken, not the largest: another choice of row would
            // change the rounding and so the bits.
            for (int i = p + 1; i < order; ++i) {
                if (M[i][p] != 0) {
                    for (int j = 0; j < 2 * order; ++j)
                        std::swap(M[p][j], M[i][j]);
                    break;
                }
            }
        }
        // Running from the right keeps the pivot intact until the columns to its right are
        // divided. It then becomes 1, and the columns to its left are divided by 1.
        for (int j = 2 * order - 1; j >= 0; --j)
            M[p][j] = M[p][j] / M[p][p];
        for (int i = 0; i < order; ++i) {
            if (i == p)
                continue;
            // The factor is saved first because the loop's first step, at j = p, overwrites
            // M[i][p]. Columns before p are already zero in the pivot row and can be skipped.
            const Extended f = -M[i][p];
            for (int j = p; j < 2 * order; ++j)
                M[i][j] = f * M[p][j] + M[i][j];
        }
    }
}

TEST(Inverse, SameBitsAsOneRowAtATime)
{
    std::mt19937_64 random(15);
    // Orders whose rows do and do not fill whole groups, on one thread and split over two.
    struct Case {
        int order;
        int threads;
    };
    for (const Case c : {Case{5, 1}, Case{38, 1}, Case{41, 1}, Case{n, 2}, Case{n + 2, 2}}) {
        MatrixBlock engine = MatrixBlock::AllocRows(c.order + 1, 2 * c.order + 1);
        MatrixBlock plain = MatrixBlock::AllocRows(c.order + 1, 2 * c.order + 1);
        FillRandom(engine.Rows(), c.order, c.order, random);
        engine.Rows()[0][0] = 0; // one pivot repair on the way
        for (int r = 0; r < c.order; ++r)
            for (int col = 0; col < c.order; ++col)
                plain.Rows()[r][col] = engine.Rows()[r][col];
        EXPECT_EQ(GaussJordanInvert(engine.Rows(), c.order, c.threads), InverseOutcome::Inverted);
        InvertStepByStep(plain.Rows(), c.order);
        EXPECT_TRUE(SameRows(engine.Rows(), plain.Rows(), c.order, 2 * c.order))
            << "order " << c.order;
    }
}

TEST(ParallelInverse, NoPivotAndHelperOverflowAreBothReported)
{
    std::mt19937_64 random(14);
    MatrixBlock zeroColumn = Augmented(random);
    // Row operations leave a zero column zero, so the elimination runs normally until step n / 2
    // and finds no pivot there.
    for (int r = 0; r < n; ++r)
        zeroColumn.Rows()[r][n / 2] = 0;
    EXPECT_EQ(GaussJordanInvert(zeroColumn.Rows(), n, 2), InverseOutcome::NoPivot);

    // Row n-1 belongs to the helper: its elimination with factor 1E4000 overflows there.
    MatrixBlock huge = Augmented(random);
    huge.Rows()[n - 1][0] = 1e4000L;
    huge.Rows()[0][1] = 1e4000L;
    ClearFpErrors();
    GaussJordanInvert(huge.Rows(), n, 2);
    EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
    ClearFpErrors();
}

} // namespace
