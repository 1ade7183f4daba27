#include "determinant_zero_test.h"
#include "rational_matrix.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int kReported = FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID;

// A dense L U with L unit lower triangular (off-diagonal -1, 0 or 1) and U upper triangular
// with the given diagonal and small integers above it: det is the product of the diagonal.
// A diagonal entry times L's entries stays within an Extended's significand as long as it and
// the small terms do. Then row r is scaled by 2^rowShifts[r], scaling det by 2^(their sum).
std::vector<Extended> WithDeterminant(const std::vector<std::int64_t>& diagonal,
                                      const std::vector<int>& rowShifts, unsigned seed)
{
    const int n = static_cast<int>(diagonal.size());
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> unit(-1, 1), small(-3, 3);
    std::vector<std::int64_t> L(n * n, 0), U(n * n, 0);
    for (int i = 0; i < n; ++i) {
        L[i * n + i] = 1;
        U[i * n + i] = diagonal[i];
        for (int j = 0; j < i; ++j)
            L[i * n + j] = unit(random);
        for (int j = i + 1; j < n; ++j)
            U[i * n + j] = small(random);
    }
    std::vector<Extended> A(n * n, 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            Extended sum = 0; // integers below 2^64: exact
            for (int t = 0; t <= std::min(i, j); ++t)
                sum += static_cast<Extended>(L[i * n + t]) * static_cast<Extended>(U[t * n + j]);
            A[i * n + j] =
                std::ldexp(sum, i < static_cast<int>(rowShifts.size()) ? rowShifts[i] : 0);
        }
    return A;
}

// Row shifts adding up to total, none beyond what a row can take.
std::vector<int> ShiftsSummingTo(int total)
{
    std::vector<int> shifts;
    while (total != 0) {
        const int step = std::clamp(total, -15000, 15000);
        shifts.push_back(step);
        total -= step;
    }
    return shifts;
}

std::vector<std::int64_t> Diagonal(std::vector<std::int64_t> head, int n)
{
    head.resize(static_cast<std::size_t>(n), 1);
    return head;
}

struct Answer {
    bool zero;
    int flags;
};

// What the inverse command sees: the rounded exact determinant tested against 0, and the
// flags the rounding leaves after a clear.
Answer Reference(int n, const Extended* a)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    const bool zero = ExactDeterminant(n, a).Rounded() == 0;
    return {zero, std::fetestexcept(kReported)};
}

Answer Tested(int n, const Extended* a, bool& exactNeeded)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    const DeterminantZeroTest test = TestDeterminantForZero(n, a);
    exactNeeded = test.exactNeeded;
    return {test.roundsToZero, std::fetestexcept(kReported)};
}

TEST(DeterminantZeroTest, SameAnswerAndFlagsAsTheRoundedExactDeterminantAtTheBoundaries)
{
    const int n = 17;
    const std::int64_t p = static_cast<std::int64_t>(DeterminantTestPrime());
    const int lowest = -16445; // weight of the lowest subnormal bit
    const struct {
        const char* name;
        std::vector<std::int64_t> diagonal;
        int scale; // log2 of the factor on the determinant
        bool zero;
        bool overflow;
        bool exactNeeded;
    } cases[] = {
        {"ordinary", Diagonal({2, -3, 5}, n), 0, false, false, false},
        {"exactly zero", Diagonal({2, 0, 5}, n), 0, true, false, true},
        {"far below overflow", Diagonal({3}, n), 10000, false, false, false},
        {"largest power of two below overflow", Diagonal({1}, n), 16383, false, false, true},
        {"2^16384 overflows", Diagonal({1}, n), 16384, false, true, true},
        {"(2^65 - 1) 2^16319 rounds up into overflow", Diagonal({31, 8191, 145295143558111}, n),
         16319, false, true, true},
        {"(2^65 - 3) 2^16319 rounds down to the largest finite",
         Diagonal({47, 239831, 3273004044197}, n), 16319, false, false, true},
        {"far above the subnormals", Diagonal({3}, n), -16000, false, false, false},
        {"the lowest subnormal", Diagonal({1}, n), lowest, false, false, false},
        {"1.5 lowest subnormals round up to two", Diagonal({3}, n), lowest - 1, false, false, true},
        {"half the lowest subnormal ties to zero", Diagonal({1}, n), lowest - 1, true, false, true},
        {"a quarter of it rounds to zero", Diagonal({1}, n), lowest - 2, true, false, true},
        {"non-zero, zero modulo the prime", Diagonal({1, 1, p}, n), 0, false, false, true},
        {"non-zero, the prime times 2^-20000", Diagonal({p}, n), -20000, true, false, true},
    };
    for (const auto& c : cases) {
        const std::vector<Extended> a = WithDeterminant(c.diagonal, ShiftsSummingTo(c.scale), 7);
        const Answer reference = Reference(n, a.data());
        bool exactNeeded = false;
        const Answer tested = Tested(n, a.data(), exactNeeded);
        EXPECT_EQ(reference.zero, c.zero) << c.name;
        EXPECT_EQ(reference.flags, c.overflow ? FE_OVERFLOW : 0) << c.name;
        EXPECT_EQ(tested.zero, reference.zero) << c.name;
        EXPECT_EQ(tested.flags, reference.flags) << c.name;
        EXPECT_EQ(exactNeeded, c.exactNeeded) << c.name;
    }
}

TEST(DeterminantZeroTest, ZeroRowAndRepeatedRowOfDecimals)
{
    const int n = 20;
    std::mt19937_64 random(3);
    std::vector<Extended> a(n * n);
    for (Extended& x : a)
        x = static_cast<Extended>(static_cast<int>(random() % 2001) - 1000) / 10;
    std::vector<Extended> repeated = a;
    std::copy(a.begin(), a.begin() + n, repeated.begin() + 5 * n);
    bool exactNeeded = false;
    EXPECT_TRUE(Tested(n, repeated.data(), exactNeeded).zero);
    EXPECT_TRUE(exactNeeded);
    std::fill(a.begin() + 7 * n, a.begin() + 8 * n, -0.0L);
    EXPECT_TRUE(Tested(n, a.data(), exactNeeded).zero);
    EXPECT_FALSE(exactNeeded);
}

// At this order the fractions' denominators alone allow a determinant below the subnormals:
// the bound from an approximate inverse shows it is not, without the exact value.
TEST(DeterminantZeroTest, LongFractionsAtLargeOrderNeedNoExactValue)
{
    const int n = 300;
    std::mt19937_64 random(11);
    std::vector<Extended> a(n * n);
    for (Extended& x : a)
        x = std::ldexp(static_cast<Extended>(random() | (1ULL << 63)), -64) - 0.5L;
    bool exactNeeded = true;
    const Answer tested = Tested(n, a.data(), exactNeeded);
    EXPECT_FALSE(exactNeeded);
    const Answer reference = Reference(n, a.data());
    EXPECT_EQ(tested.zero, reference.zero);
    EXPECT_FALSE(tested.zero);
    EXPECT_EQ(tested.flags, 0);
}

} // namespace
