#include "determinant.h"
#include "exact_shortcut.h"
#include "extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

bool SameBits(Extended a, Extended b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// The expansion as written for small orders; above 8, the fast expansion, which other tests
// hold to the same bits.
Extended Expansion(int n, const std::vector<Extended>& a)
{
    if (n <= 8)
        return LiteralDeterminant(n, a.data());
    Extended value = 0;
    ExpandDeterminant(n, a.data(), value);
    return value;
}

// Matrices of integer multiples of one power of two that pass the test.
enum class Kind { Digits, SignedHalves, Quarters, SignsAndZeros, TinyScale, HugeScale };

std::vector<Extended> Make(Kind kind, int n, std::mt19937_64& random)
{
    std::vector<Extended> a(static_cast<std::size_t>(n) * n);
    for (Extended& x : a) {
        const int small = static_cast<int>(random() % 19) - 9;
        switch (kind) {
        case Kind::Digits:
            x = static_cast<Extended>(random() % 10);
            break;
        case Kind::SignedHalves:
            x = static_cast<Extended>(small) / 2;
            break;
        case Kind::Quarters:
            x = static_cast<Extended>(small) / 4 + static_cast<Extended>(random() % 2);
            break;
        case Kind::SignsAndZeros:
            x = static_cast<Extended>(static_cast<int>(random() % 3) - 1);
            break;
        case Kind::TinyScale: // products fall deep into the subnormal range, still exact
            x = std::ldexp(static_cast<Extended>(small), -16400 / n);
            break;
        case Kind::HugeScale:
            x = std::ldexp(static_cast<Extended>(small), 16000 / n);
            break;
        }
    }
    return a;
}

TEST(ExactShortcut, GivesTheExpansionsBitsOnMatricesThatPassTheTest)
{
    std::mt19937_64 random(20261216);
    const Kind kinds[] = {Kind::Digits,        Kind::SignedHalves, Kind::Quarters,
                          Kind::SignsAndZeros, Kind::TinyScale,    Kind::HugeScale};
    int compared = 0, zeros = 0;
    for (int n = 2; n <= 11; ++n) {
        const int samples = n <= 6 ? 80 : n <= 8 ? 25 : 1;
        for (Kind kind : kinds) {
            for (int s = 0; s < samples; ++s) {
                const std::vector<Extended> a = Make(kind, n, random);
                SCOPED_TRACE(testing::Message() << "order " << n << " kind "
                                                << static_cast<int>(kind) << " sample " << s);
                Extended shortcut = 0;
                ASSERT_TRUE(ExactExpansionValue(n, a.data(), shortcut));
                const Extended expansion = Expansion(n, a);
                EXPECT_TRUE(SameBits(shortcut, expansion)) << shortcut << " vs " << expansion;
                zeros += expansion == 0;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 2000);
    EXPECT_GT(zeros, 50); // zero determinants must come out +0, as the expansion's do
}

struct Boundary {
    const char* name;
    int n;
    std::vector<Extended> elems;
    bool exact;
};

// 2^32 - 1 and 2^32 + 1 multiply to 2^64 - 1, the largest bound allowed.
const Extended kBelow = 4294967295.0L, kAbove = 4294967297.0L;

const Boundary kBoundaries[] = {
    {"ColumnProductJustBelowTwoTo64", 2, {kBelow, 0, 1, kAbove}, true},
    {"ColumnProductReachesTwoTo64", 2, {4294967296.0L, 1, 0, 4294967296.0L}, false},
    {"PermanentReachesTwoTo64", 2, {kBelow, 1, 1, kAbove}, false},
    {"SixtyFourBitSignificands", 2, {1 + 0x1p-63L, 1, 1, 3}, false},
    {"PowersTooFarApart", 2, {0x1p40L, 0x1p-40L, 1, 1}, false},
    {"ProductsBelowTheSmallestSubnormal", 2, {0x1p-8300L, 0, 0, 0x1p-8300L}, false},
    {"ProductsAboveTheLargestFinite", 2, {0x1p8180L, 0, 0, 0x1p8180L}, false},
    {"AllZeros", 3, std::vector<Extended>(9, 0.0L), true},
};

class ExactShortcutBoundary : public testing::TestWithParam<Boundary> {};

// At the edge of the test: the ones that pass give the expansion's bits, the ones that fail
// are left to the expansion, with the result untouched.
TEST_P(ExactShortcutBoundary, PassesOnlyWithinTheBounds)
{
    const Boundary& b = GetParam();
    Extended value = 12345;
    EXPECT_EQ(ExactExpansionValue(b.n, b.elems.data(), value), b.exact);
    if (b.exact)
        EXPECT_TRUE(SameBits(value, LiteralDeterminant(b.n, b.elems.data())));
    else
        EXPECT_EQ(value, 12345);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExactShortcutBoundary, testing::ValuesIn(kBoundaries),
                         [](const auto& info) { return std::string(info.param.name); });

// Orders the expansion could not finish: the exact value, at once.
TEST(ExactShortcut, LargeOrdersOfSmallIntegers)
{
    // J + 8I of order 13: nine on the diagonal, one elsewhere; det = 8^12 * 21.
    std::vector<Extended> digits(13 * 13, 1);
    for (int i = 0; i < 13; ++i)
        digits[i * 13 + i] = 9;
    Extended value = 0;
    ASSERT_TRUE(ExactExpansionValue(13, digits.data(), value));
    EXPECT_EQ(value, 68719476736.0L * 21);

    // J - 2I of order 20, all signs: the row sums bound 20^20 is too coarse, the permanent
    // 20! is below 2^64; det = 18 * (-2)^19.
    std::vector<Extended> signs(20 * 20, 1);
    for (int i = 0; i < 20; ++i)
        signs[i * 20 + i] = -1;
    ASSERT_TRUE(ExactExpansionValue(20, signs.data(), value));
    EXPECT_EQ(value, -18.0L * 524288);

    // All ones of order 21: the permanent 21! passes 2^64.
    std::vector<Extended> ones(21 * 21, 1);
    EXPECT_FALSE(ExpansionIsExact(21, ones.data()));
}

} // namespace
