#include "det.h"
#include "determinant.h"
#include "errors.h"
#include "expander.h"
#include "expander_instrument.h"
#include "extended.h"
#include "fp_status.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

bool SameBits(Extended a, Extended b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

Extended ByDet(int n, std::vector<Extended> a)
{
    a.push_back(0); // the spare element every caller's block carries
    Extended result = 0;
    det d(static_cast<signed char>(n), a.data(), result);
    return result;
}

// What a caller sees: the value, or the message of the floating-point error it raises.
struct Outcome {
    Extended value = 0;
    std::string error;
};

template <class Compute> Outcome Checked(Compute compute)
{
    Outcome outcome;
    ClearFpErrors();
    const Extended value = compute();
    try {
        RaiseFpErrors();
        outcome.value = value;
    } catch (const EMathError& e) {
        outcome.error = e.Message();
    }
    ClearFpErrors();
    return outcome;
}

TEST(Det, SmallCases)
{
    const struct {
        const char* name;
        int n;
        std::vector<Extended> cells; // row by row
        Extended value;
        bool negative; // the sign bit of the value, which tells -0 from +0
    } cases[] = {
        {"order two", 2, {1, 2, 3, 4}, -2, true},
        {"order one is the cell", 1, {-7.5L}, -7.5L, true},
        {"identity of order four", 4, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1, false},
        {"a zero row gives +0", 3, {1, 2, 3, 0, 0, 0, 4, 5, 6}, 0, false},
        {"-0 is added to the sum's +0", 1, {-0.0L}, 0, false},
    };
    for (const auto& c : cases) {
        const Extended value = ByDet(c.n, c.cells);
        EXPECT_EQ(value, c.value) << c.name;
        EXPECT_EQ(std::signbit(value), c.negative) << c.name;
    }
}

// a(r,c) = a[3r + c]. The two 1E30 terms cancel first, so the small ones survive; written in
// any order that puts a small term between them, the small ones are lost.
TEST(Det, OrderThreeAddsTermsInRecursionOrder)
{
    const Extended big = 1e30L;
    const std::vector<Extended> a = {big, 5, 7, 2, 1, 1, 3, 1, 1};
    auto at = [&a](int r, int c) { return a[3 * r + c]; };
    const Extended terms[6] = {
        at(0, 0) * at(1, 1) * at(2, 2), at(0, 0) * at(2, 1) * at(1, 2),
        at(1, 0) * at(0, 1) * at(2, 2), at(1, 0) * at(2, 1) * at(0, 2),
        at(2, 0) * at(1, 1) * at(0, 2), at(2, 0) * at(0, 1) * at(1, 2),
    };
    Extended inOrder = 0;
    inOrder = terms[0] + inOrder;
    inOrder = inOrder - terms[1];
    inOrder = inOrder - terms[2];
    inOrder = terms[3] + inOrder;
    inOrder = inOrder - terms[4];
    inOrder = terms[5] + inOrder;
    Extended reversed = 0;
    reversed = terms[5] + reversed;
    reversed = reversed - terms[4];
    reversed = terms[3] + reversed;
    reversed = reversed - terms[2];
    reversed = reversed - terms[1];
    reversed = terms[0] + reversed;
    ASSERT_FALSE(SameBits(inOrder, reversed));

    EXPECT_TRUE(SameBits(ByDet(3, a), inOrder));
    EXPECT_TRUE(SameBits(LiteralDeterminant(3, a.data()), inOrder));
    EXPECT_EQ(inOrder, -2);
}

// The 24 leaves of order 4, as the swap recursion visits them, with their signs.
TEST(Det, OrderFourVisitsLeavesInRecursionOrder)
{
    struct Leaf {
        int perm[4];
        bool plus;
    };
    const Leaf leaves[24] = {
        {{0, 1, 2, 3}, true},  {{0, 1, 3, 2}, false}, {{0, 2, 1, 3}, false}, {{0, 2, 3, 1}, true},
        {{0, 3, 2, 1}, false}, {{0, 3, 1, 2}, true},  {{1, 0, 2, 3}, false}, {{1, 0, 3, 2}, true},
        {{1, 2, 0, 3}, true},  {{1, 2, 3, 0}, false}, {{1, 3, 2, 0}, true},  {{1, 3, 0, 2}, false},
        {{2, 1, 0, 3}, false}, {{2, 1, 3, 0}, true},  {{2, 0, 1, 3}, true},  {{2, 0, 3, 1}, false},
        {{2, 3, 0, 1}, true},  {{2, 3, 1, 0}, false}, {{3, 1, 2, 0}, false}, {{3, 1, 0, 2}, true},
        {{3, 2, 1, 0}, true},  {{3, 2, 0, 1}, false}, {{3, 0, 2, 1}, true},  {{3, 0, 1, 2}, false},
    };
    // Full significands of like magnitude: nearly every addition rounds, so the bits of the
    // sum depend on the order of the terms.
    std::mt19937_64 random(5);
    std::vector<Extended> a(16);
    for (auto& x : a)
        x = std::ldexp(static_cast<Extended>(random() | (1ULL << 63)),
                       -64 + static_cast<int>(random() % 3));

    auto sumInOrder = [&](auto order) {
        Extended sum = 0;
        for (int i : order) {
            const Leaf& leaf = leaves[i];
            Extended product = a[leaf.perm[0] * 4 + 0];
            for (int j = 1; j < 4; ++j)
                product = product * a[leaf.perm[j] * 4 + j];
            sum = leaf.plus ? product + sum : sum - product;
        }
        return sum;
    };
    std::vector<int> listed(24), reversed(24);
    for (int i = 0; i < 24; ++i) {
        listed[i] = i;
        reversed[i] = 23 - i;
    }
    const std::vector<int> lexicographic = {0,  1,  2,  3,  5,  4,  6,  7,  8,  9,  11, 10,
                                            14, 15, 12, 13, 16, 17, 23, 22, 19, 18, 21, 20};
    const Extended expected = sumInOrder(listed);
    ASSERT_FALSE(SameBits(expected, sumInOrder(reversed)));
    ASSERT_FALSE(SameBits(expected, sumInOrder(lexicographic)));

    EXPECT_TRUE(SameBits(ByDet(4, a), expected));
    EXPECT_TRUE(SameBits(LiteralDeterminant(4, a.data()), expected));
}

TEST(Det, OverflowNearTheTopOfTheRangeIsReported)
{
    const Extended e = 1e2000L;
    const Outcome outcome = Checked([&] { return ByDet(3, {e, 0, 0, 0, e, 0, 0, 0, e}); });
    EXPECT_EQ(outcome.error, "Floating point overflow");
}

// The kinds of matrices on which a shortcut in the fast expansion could show.
enum class Kind {
    Dense,
    ZeroRow,
    ZeroColumn,
    ScatteredZeros,
    Subnormal,
    NearOverflow,
    Mixed,
    ExactDoubles,     // 53-bit significands around 1: read from a double copy
    WideExactDoubles, // the same over the double range, subnormal doubles included
};

std::vector<Extended> MakeMatrix(Kind kind, int n, std::mt19937_64& random)
{
    std::vector<Extended> a(static_cast<std::size_t>(n) * n);
    auto value = [&](int lowExp, int highExp) {
        const int e =
            lowExp + static_cast<int>(random() % static_cast<unsigned>(highExp - lowExp + 1));
        const Extended x = std::ldexp(static_cast<Extended>(random() | (1ULL << 63)), e - 64);
        return (random() & 1) ? -x : x;
    };
    for (auto& x : a)
        x = value(-3, 3);
    const int pick = static_cast<int>(random() % n);
    switch (kind) {
    case Kind::Dense:
        break;
    case Kind::ZeroRow:
        for (int c = 0; c < n; ++c)
            a[pick * n + c] = (c % 2) ? -0.0L : 0.0L;
        break;
    case Kind::ZeroColumn:
        for (int r = 0; r < n; ++r)
            a[r * n + pick] = 0;
        break;
    case Kind::ScatteredZeros:
        for (auto& x : a)
            if (random() % 3 == 0)
                x = (random() & 1) ? -0.0L : 0.0L;
        break;
    case Kind::Subnormal:
        for (auto& x : a)
            if (random() % 2 == 0)
                x = value(-16400, -16380);
        break;
    case Kind::NearOverflow:
        for (auto& x : a)
            if (random() % 3 == 0)
                x = value(16370, 16384);
        break;
    case Kind::ExactDoubles:
        for (auto& x : a)
            x = static_cast<double>(value(-3, 3));
        break;
    case Kind::WideExactDoubles:
        for (auto& x : a)
            x = static_cast<double>(value(-1080, 1024));
        break;
    case Kind::Mixed:
        for (auto& x : a) {
            const auto r = random() % 4;
            x = r == 0 ? value(-16440, -16300) : r == 1 ? value(3000, 6000) : r == 2 ? 0 : x;
        }
        break;
    }
    return a;
}

TEST(FastExpansion, MatchesLiteralExpansionToTheBit)
{
    std::mt19937_64 random(20261216);
    const Kind kinds[] = {Kind::Dense,          Kind::ZeroRow,      Kind::ZeroColumn,
                          Kind::ScatteredZeros, Kind::Subnormal,    Kind::NearOverflow,
                          Kind::Mixed,          Kind::ExactDoubles, Kind::WideExactDoubles};
    int overflows = 0, compared = 0;
    for (int n = 2; n <= 9; ++n) {
        const int samples = n <= 6 ? 40 : n <= 8 ? 6 : 2;
        for (Kind kind : kinds) {
            for (int s = 0; s < samples; ++s) {
                const std::vector<Extended> a = MakeMatrix(kind, n, random);
                const Outcome literal = Checked([&] { return LiteralDeterminant(n, a.data()); });
                const Outcome fast = Checked([&] {
                    Extended r = 0;
                    EXPECT_TRUE(ExpandDeterminant(n, a.data(), r));
                    return r;
                });
                const Outcome byDet = Checked([&] { return ByDet(n, a); });
                SCOPED_TRACE(testing::Message() << "order " << n << " kind "
                                                << static_cast<int>(kind) << " sample " << s);
                const bool doubles = kind == Kind::ExactDoubles || kind == Kind::WideExactDoubles;
                if (kind != Kind::ScatteredZeros && kind != Kind::ZeroRow) { // may be all zeros
                    EXPECT_EQ(Expander(n, a.data()).FromDoubles(), doubles);
                }
                EXPECT_EQ(fast.error, literal.error);
                EXPECT_EQ(byDet.error, literal.error);
                if (literal.error.empty()) {
                    EXPECT_TRUE(SameBits(fast.value, literal.value))
                        << fast.value << " vs " << literal.value;
                    EXPECT_TRUE(SameBits(byDet.value, literal.value));
                    ++compared;
                } else {
                    ++overflows;
                }
            }
        }
    }
    // The table must exercise both outcomes, or it proves less than it claims.
    EXPECT_GT(overflows, 20);
    EXPECT_GT(compared, 500);
}

// Elements beyond the double range: trying them as doubles must leave no overflow or
// underflow behind, or the caller would report an error the expansion never made.
TEST(FastExpansion, TryingElementsAsDoublesRaisesNoError)
{
    const std::vector<Extended> a = {1e3000L, 1, 1, 1e-3000L};
    std::feclearexcept(FE_ALL_EXCEPT);
    Extended r = 0;
    ASSERT_TRUE(ExpandDeterminant(2, a.data(), r));
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_UNDERFLOW), 0);
    EXPECT_TRUE(SameBits(r, LiteralDeterminant(2, a.data())));
}

// Column 0 is all zeros but for one tiny value whose products underflow to zero, so nearly
// every prefix is exactly zero, while elements further right are huge enough to overflow
// any product that is not cut short. Skipping must change neither the bits nor the error.
TEST(FastExpansion, SkippedZeroSubtreesChangeNoBitAndNoError)
{
    const Extended huge = 1e3000L;
    const std::vector<Extended> a = {
        0, huge, huge, 1, 1, -0.0L, huge, huge, 1, 1, 1e-4000L, 1e-4000L, 3,
        1, 2,    0,    1, 2, huge,  1,    0,    2, 1, 1,        huge,
    };
    const Outcome literal = Checked([&] { return LiteralDeterminant(5, a.data()); });
    const Outcome fast = Checked([&] { return ByDet(5, a); });
    EXPECT_EQ(fast.error, literal.error);
    EXPECT_TRUE(SameBits(fast.value, literal.value));
    EXPECT_FALSE(std::signbit(fast.value));
}

TEST(FastExpansion, ReportsProgressAndStopsWhenAsked)
{
    std::mt19937_64 random(7);
    const std::vector<Extended> a = MakeMatrix(Kind::Dense, 10, random);
    std::vector<std::uint64_t> seen;
    Extended result = 12345;
    const bool finished = ExpandDeterminant(10, a.data(), result, [&seen](std::uint64_t leaves) {
        seen.push_back(leaves);
        return seen.size() < 3;
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(result, 12345);            // untouched when stopped
    const std::uint64_t subtree = 40320; // 8!
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{subtree, 2 * subtree, 3 * subtree}));

    std::atomic<std::uint64_t> done{0};
    EXPECT_TRUE(ExpandDeterminant(10, a.data(), result, nullptr, &done));
    EXPECT_EQ(done.load(), ExpansionLeaves(10));
    EXPECT_TRUE(SameBits(result, LiteralDeterminant(10, a.data())));

    std::atomic<bool> cancel{true};
    Extended untouched = 99;
    EXPECT_FALSE(ExpandDeterminant(10, a.data(), untouched, &cancel, nullptr));
    EXPECT_EQ(untouched, 99);
}

// The two-thread instrument against the one-thread expansion: the same bits, the same error and
// the same progress (at the program's chunk size), over the cross-check's kinds (zero subtrees and
// overflows among them), with chunks small enough that every order from 3 has several, and helper
// shares from a few chunks to all of them; then the bench's own chunks at order 10.
TEST(TwoThreadExpansion, MatchesOneThreadInBitsErrorsAndProgress)
{
    std::mt19937_64 random(20270104);
    const Kind kinds[] = {Kind::Dense,          Kind::ZeroRow,      Kind::ZeroColumn,
                          Kind::ScatteredZeros, Kind::Subnormal,    Kind::NearOverflow,
                          Kind::Mixed,          Kind::ExactDoubles, Kind::WideExactDoubles};
    struct Case {
        int n;
        TwoThreadPlan plan;
    };
    const Case cases[] = {{3, {50, 1}}, {4, {30, 2}}, {5, {100, 2}}, {6, {46, 3}},  {7, {70, 4}},
                          {8, {46, 5}}, {9, {20, 6}}, {9, {100, 8}}, {10, {46, 8}}, {10, {100, 8}}};
    int overflows = 0, compared = 0;
    for (const Case& c : cases) {
        for (Kind kind : kinds) {
            const std::vector<Extended> a = MakeMatrix(kind, c.n, random);
            std::vector<std::uint64_t> oneSeen, twoSeen;
            const Outcome one = Checked([&] {
                Extended r = 0;
                EXPECT_TRUE(ExpandDeterminant(c.n, a.data(), r, [&](std::uint64_t leaves) {
                    oneSeen.push_back(leaves);
                    return true;
                }));
                return r;
            });
            const Outcome two = Checked([&] {
                Extended r = 0;
                EXPECT_TRUE(ExpandOnTwoThreads(c.n, a.data(), r, c.plan, [&](std::uint64_t leaves) {
                    twoSeen.push_back(leaves);
                    return true;
                }));
                return r;
            });
            SCOPED_TRACE(testing::Message()
                         << "order " << c.n << " kind " << static_cast<int>(kind) << " helper "
                         << c.plan.helperPercent << "% chunks of " << c.plan.chunkOrder << " rows");
            EXPECT_EQ(two.error, one.error);
            EXPECT_TRUE(SameBits(two.value, one.value)) << two.value << " vs " << one.value;
            // With chunks smaller than the checkpoint's subtrees the walk reports more often (and
            // an overflow may stop it sooner); the count of leaves it ends on is the same.
            if (c.plan.chunkOrder == Expander::kCheckpointOrder) {
                EXPECT_EQ(twoSeen, oneSeen);
            } else if (one.error.empty()) {
                ASSERT_FALSE(twoSeen.empty());
                EXPECT_EQ(twoSeen.back(), oneSeen.back());
            }
            if (c.n <= 8 && one.error.empty()) {
                EXPECT_TRUE(SameBits(one.value, LiteralDeterminant(c.n, a.data())));
            }
            ++(one.error.empty() ? compared : overflows);
        }
    }
    EXPECT_GT(overflows, 3);
    EXPECT_GT(compared, 50);
}

// A stop asked at a checkpoint ends the run there, however far the helper has got: the third
// of the 11880 chunks of order 12 is the last, and the helper is joined before the call returns.
TEST(TwoThreadExpansion, StopsAtTheCheckpointThatAsks)
{
    std::mt19937_64 random(11);
    const std::vector<Extended> a = MakeMatrix(Kind::Dense, 12, random);
    for (const int percent : {46, 100}) {
        int calls = 0;
        Extended result = 12345;
        EXPECT_FALSE(ExpandOnTwoThreads(12, a.data(), result, {percent},
                                        [&calls](std::uint64_t) { return ++calls < 3; }));
        EXPECT_EQ(calls, 3);
        EXPECT_EQ(result, 12345);
    }
}

// Upper triangular but for one swap of rows 0 and 1: pivoting swaps them back.
TEST(GaussDeterminant, ExactForTriangularMatricesAndZeroForSingularOnes)
{
    const int n = 16;
    std::vector<Extended> a(n * n, 0);
    for (int i = 0; i < n; ++i) {
        a[i * n + i] = 2;
        if (i + 1 < n)
            a[i * n + i + 1] = 1;
    }
    EXPECT_EQ(GaussDeterminant(n, a.data()), 65536);
    for (int c = 0; c < n; ++c)
        std::swap(a[c], a[n + c]);
    EXPECT_EQ(GaussDeterminant(n, a.data()), -65536);
    for (int c = 0; c < n; ++c)
        a[(n - 1) * n + c] = 0;
    EXPECT_EQ(GaussDeterminant(n, a.data()), 0);

    const std::vector<Extended> small = {4, 7, 2, 6};
    EXPECT_NEAR(static_cast<double>(GaussDeterminant(2, small.data())), 10.0, 1e-15);
}

} // namespace
