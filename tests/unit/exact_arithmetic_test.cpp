/*
 * Checks exact rational numbers, their rounding to Extended, and exact matrix operations against
 * answers found another way: hardware division, a closed formula, matrices built to have a known
 * determinant, and fixed texts. Exact values are mostly compared through Text(), which shows
 * lowest terms, and rounded ones bit by bit. The small builders at the top and between the tests
 * supply values that Extended or a machine word could not hold.
 */
#include "rational.h"
#include "rational_matrix.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The value occupies 10 bytes and the rest is padding, which must not take part. Unlike ==, this
// tells +0 from -0.
bool SameBits(Extended a, Extended b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// q must not be zero; a negative q is allowed, and the sign ends up in the numerator.
Rational Quotient(std::int64_t p, std::int64_t q)
{
    return Rational(p) / Rational(q);
}

// 2^e for any e, built from powers that Extended holds exactly.
Rational PowerOfTwo(int e)
{
    // Steps of 2^8000 are taken off until the rest lies in -8000..8000. For e = -20000 the loop
    // divides twice and leaves -4000 for the last factor; 2^-20000 itself is far below the range
    // of Extended.
    Rational result(1);
    const Rational step = Rational::FromExtended(std::ldexp(1.0L, 8000));
    for (; std::abs(e) > 8000; e -= e > 0 ? 8000 : -8000)
        result = e > 0 ? result * step : result / step;
    return result * Rational::FromExtended(std::ldexp(1.0L, e));
}

TEST(RationalText, LowestTermsSignAndNoExponent)
{
    // FromDecimal takes the sign, the digits and a power of ten separately: "125" with -3 is
    // 125/1000 = 1/8, and a negative "0012" with 2 is -12 * 100.
    const struct {
        const char* name;
        Rational value;
        const char* text;
    } cases[] = {
        {"integer", Rational(7), "7"},
        {"negative fraction", Quotient(3, -4), "-3/4"},
        {"reduced", Quotient(-6, 8), "-3/4"},
        {"reduces to an integer", Quotient(12, 4), "3"},
        {"zero", Quotient(0, -5), "0"},
        {"negative zero is zero", Rational::FromExtended(-0.0L), "0"},
        {"binary fraction", Rational::FromExtended(-2.375L), "-19/8"},
        {"decimal", Rational::FromDecimal(false, "125", -3), "1/8"},
        {"decimal with exponent", Rational::FromDecimal(true, "0012", 2), "-1200"},
        {"tiny decimal", Rational::FromDecimal(false, "1", -25), "1/10000000000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.Text(), c.text) << c.name;
}

// Division of two Extended values is correctly rounded by the hardware, which makes it an
// independent referee for p/q with p and q exact in Extended.
TEST(RationalRounded, MatchesHardwareDivisionOfExactOperands)
{
    // The random shift of 0 to 63 bits mixes short operands with full words. Each still fits the
    // 64-bit significand, so the conversion to Extended is exact and the division is the only
    // rounding.
    std::mt19937_64 random(12);
    for (int i = 0; i < 20000; ++i) {
        const auto p = static_cast<std::int64_t>(random() >> (random() % 64));
        auto q = static_cast<std::int64_t>(random() >> (random() % 64));
        if (q == 0)
            q = 3;
        const std::int64_t signedP = (i % 2) ? -p : p;
        const Extended expected = static_cast<Extended>(signedP) / static_cast<Extended>(q);
        // Adding +0 turns a -0 quotient, as from 0 over a negative number, into +0, the only zero
        // a rational has. Other values stay as they are.
        ASSERT_TRUE(SameBits(Quotient(signedP, q).Rounded(), expected + 0.0L))
            << signedP << "/" << q;
    }
}

TEST(RationalRounded, TiesToEvenOverflowAndSubnormals)
{
    // From 2^64 to 2^65 neighbouring Extended values are 2 apart. So 2^64+1 lies midway between
    // 2^64 and 2^64+2, and 2^64+3 midway between 2^64+2 and 2^64+4; the even significand wins in
    // both.
    const Extended two64 = std::ldexp(1.0L, 64);
    const Extended largest = std::numeric_limits<Extended>::max();
    const Extended infinity = std::numeric_limits<Extended>::infinity();
    const Extended smallest = std::numeric_limits<Extended>::denorm_min();
    const Rational one(1);
    // The largest finite value has its leading bit at 2^16383 and its last at 2^(16383-63), so
    // half a unit in the last place is 2^(16383-64).
    const Rational halfUlpOfLargest = PowerOfTwo(16383 - 64);
    const struct {
        const char* name;
        Rational value;
        Extended expected;
        bool overflow;
    } cases[] = {
        {"2^64+1 is a tie and goes down to the even 2^64", PowerOfTwo(64) + one, two64, false},
        {"2^64+3 is a tie and goes up to the even 2^64+4", PowerOfTwo(64) + Rational(3), two64 + 4,
         false},
        {"just above the tie goes up", PowerOfTwo(64) + one + PowerOfTwo(-70), two64 + 2, false},
        {"just below the tie goes down", PowerOfTwo(64) + Rational(3) - PowerOfTwo(-70), two64 + 2,
         false},
        {"negative third", Quotient(-1, 3), -1.0L / 3, false},
        {"largest finite is exact", Rational::FromExtended(largest), largest, false},
        {"above the largest by less than half an ulp stays finite",
         Rational::FromExtended(largest) + halfUlpOfLargest - one, largest, false},
        {"above the largest by half an ulp rounds to 2^16384 and overflows",
         Rational::FromExtended(largest) + halfUlpOfLargest, infinity, true},
        {"negative overflow", Rational(-2) * PowerOfTwo(16383), -infinity, true},
        {"smallest subnormal", PowerOfTwo(-16445), smallest, false},
        {"half the smallest subnormal is a tie and goes to zero", PowerOfTwo(-16446), 0.0L, false},
        {"just above that tie goes up", PowerOfTwo(-16446) + PowerOfTwo(-16500), smallest, false},
        {"two and a half smallest subnormals go to the even two", PowerOfTwo(-16446) * Rational(5),
         2 * smallest, false},
        {"far below the range is zero", PowerOfTwo(-20000), 0.0L, false},
    };
    for (const auto& c : cases) {
        // Exception flags stay set until cleared, so an overflow in one case would otherwise count
        // for those after it.
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_TRUE(SameBits(c.value.Rounded(), c.expected)) << c.name;
        EXPECT_EQ(std::fetestexcept(FE_OVERFLOW) != 0, c.overflow) << c.name;
    }
    // The last overflow must not stay behind for whatever runs next on this thread.
    std::feclearexcept(FE_ALL_EXCEPT);
}

// Digits of one machine word and more, with and without a power of ten: the same value
// whichever way the digits reach FLINT.
TEST(RationalFromDecimal, DigitsAcrossTheWordBoundary)
{
    // The 19 nines exceed a signed 64-bit word but fit an unsigned one. The long runs of leading
    // zeros have many characters and a small value, so length alone must not decide the result. No
    // digits at all count as zero.
    const struct {
        bool negative;
        const char* digits;
        std::int64_t exponent;
        const char* text;
    } cases[] = {
        {false, "", 0, "0"},
        {true, "000", 5, "0"},
        {true, "42", 0, "-42"},
        {false, "0000000000000000042", 0, "42"},
        {false, "9999999999999999999", 0, "9999999999999999999"},       // 19 digits, below 2^64
        {true, "18446744073709551615", 0, "-18446744073709551615"},     // 2^64 - 1
        {false, "18446744073709551616", 0, "18446744073709551616"},     // 2^64
        {false, "99999999999999999999", -1, "99999999999999999999/10"}, // 20 digits
        {false, "1250", -3, "5/4"},
        {true, "9999999999999999999", 2, "-999999999999999999900"},
        {false, "00000000000000000000000000000007", -1, "7/10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rational::FromDecimal(c.negative, c.digits, c.exponent).Text(), c.text)
            << c.digits << "e" << c.exponent;
    // The sign has its own parameter, so "-5" is refused as digits. The bad character appears in a
    // short string and also after twenty digits, more than a word holds.
    for (const char* notDigits : {"1x", "-5", "12345678901234567890a", " 1"})
        EXPECT_THROW((void)Rational::FromDecimal(false, notDigits, 0), std::invalid_argument)
            << notDigits;
}

TEST(RationalFromExtended, RoundsBackToTheSameBits)
{
    // A finite Extended is an integer times a power of two, so its rational is exact and rounding
    // must give it back unchanged. The subnormals are included because they have fewer significant
    // bits: 0.75 * 2^-16440 is 24 times the smallest one.
    const Extended values[] = {1.0L,
                               -0.1L,
                               1.0L / 3,
                               std::numeric_limits<Extended>::max(),
                               -std::numeric_limits<Extended>::min(),
                               std::numeric_limits<Extended>::denorm_min() * 12345,
                               std::ldexp(0.75L, -16440),
                               1e300L,
                               -123456789.0L};
    for (Extended v : values)
        EXPECT_TRUE(SameBits(Rational::FromExtended(v).Rounded(), v)) << static_cast<double>(v);
}

// The Hilbert matrix 1/(i+j+1) has an inverse with integer entries given by a closed formula.
std::int64_t Binomial(std::int64_t n, std::int64_t k)
{
    // Multiplying before dividing keeps the division exact, since after step i the result is the
    // binomial of n-k+i over i. For 5 over 2 it goes 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10.
    std::int64_t result = 1;
    for (std::int64_t i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}

// For n = 2 the first row comes out as 1 * 2 * 2 = 4 and -(2 * 1 * 3) = -6, which matches the
// inverse of (1 1/2 ; 1/2 1/3), that is (4 -6 ; -6 12).
std::int64_t HilbertInverseEntry(int n, int i, int j) // i, j counted from 1
{
    const std::int64_t sign = (i + j) % 2 == 0 ? 1 : -1;
    const std::int64_t c = Binomial(i + j - 2, i - 1);
    return sign * (i + j - 1) * Binomial(n + i - 1, n - j) * Binomial(n + j - 1, n - i) * c * c;
}

TEST(RationalMatrix, HilbertInverseHasTheKnownIntegers)
{
    for (int n : {1, 2, 5, 8}) {
        RationalMatrix hilbert(n, n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                hilbert.Set(i, j, Quotient(1, i + j + 1));
        RationalMatrix inverse(n, n);
        ASSERT_EQ(hilbert.Invert(inverse), RationalMatrix::Outcome::Done);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                EXPECT_EQ(inverse.At(i, j).Text(),
                          std::to_string(HilbertInverseEntry(n, i + 1, j + 1)))
                    << "order " << n << " at " << i << "," << j;
    }
}

// A = L U with L unit lower triangular and U upper triangular, both with small integers off
// the diagonal: det A is the product of U's diagonal, known without any determinant routine.
std::vector<std::int64_t> WithDeterminantOf(const std::vector<std::int64_t>& diagonal,
                                            unsigned seed)
{
    const int n = static_cast<int>(diagonal.size());
    std::mt19937 random(seed);
    // The numbers drawn may differ between standard libraries, but the determinant does not depend
    // on them: they lie off the diagonals of the two triangular factors.
    std::uniform_int_distribution<int> small(-3, 3);
    std::vector<std::int64_t> L(n * n, 0), U(n * n, 0), A(n * n, 0);
    for (int i = 0; i < n; ++i) {
        // Ones on this diagonal make det L equal to 1, so only the given diagonal of U counts.
        L[i * n + i] = 1;
        U[i * n + i] = diagonal[i];
        for (int j = 0; j < i; ++j)
            L[i * n + j] = small(random);
        for (int j = i + 1; j < n; ++j)
            U[i * n + j] = small(random);
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int t = 0; t < n; ++t)
                A[i * n + j] += L[i * n + t] * U[t * n + j];
    return A;
}

TEST(ExactDeterminant, ProductOfTheBuiltDiagonalRoundedOnce)
{
    // big * big is 2^64 + 2^33 + 1 and big * (big + 2) is 2^64 + 2^34 + 3. Both are odd, while
    // Extended values of that size are 2 apart, hence the ties.
    const std::int64_t big = (std::int64_t{1} << 32) + 1;
    const Extended two64 = std::ldexp(1.0L, 64);
    const std::vector<std::int64_t> ones(13, 1);
    // Thirteen ones are appended, which raises the order without changing the product: three
    // leading entries give order 16, seven give order 20.
    auto diagonal = [&ones](std::vector<std::int64_t> head) {
        head.insert(head.end(), ones.begin(), ones.end());
        return head;
    };
    // In the order 20 case the size is 7 * (2^64 + 2^33 + 1). Values there are 8 apart, and the
    // remainder of 7 rounds up to 8, which gives the expected last term.
    const struct {
        const char* name;
        std::vector<std::int64_t> diagonal;
        const char* exact;
        Extended rounded;
    } cases[] = {
        {"small integer", diagonal({2, -1, 3}), "-6", -6},
        {"singular", diagonal({5, 0, 3}), "0", 0},
        {"exact though beyond 2^63", diagonal({big - 1, big - 1, -1}), "-18446744073709551616",
         -two64},
        {"2^64+2^33+1 is a tie: down to the even neighbour", diagonal({big, big, 1}),
         "18446744082299486209", two64 + std::ldexp(1.0L, 33)},
        {"2^64+2^34+3 is a tie: up to the even neighbour", diagonal({big, big + 2, 1}),
         "18446744090889420803", two64 + std::ldexp(1.0L, 34) + 4},
        {"order 20, three below a multiple of 8: up", diagonal({big, big, 7, 1, 1, 1, -1}),
         "-129127208576096403463", -(std::ldexp(7.0L, 64) + std::ldexp(7.0L, 33) + 8)},
    };
    for (const auto& c : cases) {
        const auto A = WithDeterminantOf(c.diagonal, 16);
        const int n = static_cast<int>(c.diagonal.size());
        EXPECT_EQ(ExactDeterminant(n, A.data()).Text(), c.exact) << c.name;
        // The same matrix goes through the Extended overload as well. Integers of 64 bits convert
        // exactly, so both calls must give the same exact text.
        const std::vector<Extended> asExtended(A.begin(), A.end());
        const Rational exact = ExactDeterminant(n, asExtended.data());
        EXPECT_EQ(exact.Text(), c.exact) << c.name;
        EXPECT_TRUE(SameBits(exact.Rounded(), c.rounded)) << c.name;
    }
}

TEST(ExactDeterminant, BinaryFractionsAndWideExponents)
{
    // Rows scaled by 2^-3, 2^4000 and 2^-5000 scale the determinant by 2^(-3+4000-5000).
    const int n = 16;
    const auto A = WithDeterminantOf({3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -5}, 3);
    std::vector<Extended> scaled(A.begin(), A.end());
    // Scaling by a power of two is exact as long as the results stay in the normal range, which
    // reaches down to 2^-16382. So the determinant is exactly 3 * -5 = -15 times 2^-1003.
    const int rowShift[] = {-3, 4000, -5000};
    for (int r = 0; r < 3; ++r)
        for (int j = 0; j < n; ++j)
            scaled[r * n + j] = std::ldexp(scaled[r * n + j], rowShift[r]);
    EXPECT_EQ(ExactDeterminant(n, scaled.data()), Rational(-15) * PowerOfTwo(-1003));
}

TEST(RationalMatrix, SingularInverseAndFractionProduct)
{
    RationalMatrix singular(3, 3);
    // The second row is twice the first, so the determinant is zero.
    const int rows[3][3] = {{1, 2, 3}, {2, 4, 6}, {0, 1, 5}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            singular.Set(i, j, Rational(rows[i][j]));
    RationalMatrix inverse(3, 3);
    // This marker shows that a singular matrix leaves the output argument as it was.
    inverse.Set(0, 0, Rational(42));
    EXPECT_EQ(singular.Invert(inverse), RationalMatrix::Outcome::Singular);
    EXPECT_EQ(inverse.At(0, 0).Text(), "42");
    EXPECT_TRUE(singular.Determinant().IsZero());

    // (1/2 1/3) * (3/4 ; -1/5) = 3/8 - 1/15 = 37/120
    RationalMatrix a(1, 2), b(2, 1), product(1, 1);
    a.Set(0, 0, Quotient(1, 2));
    a.Set(0, 1, Quotient(1, 3));
    b.Set(0, 0, Quotient(3, 4));
    b.Set(1, 0, Quotient(-1, 5));
    ASSERT_EQ(RationalMatrix::Multiply(a, b, product), RationalMatrix::Outcome::Done);
    EXPECT_EQ(product.At(0, 0).Text(), "37/120");
}

// The texts a result grid gets: each entry as its own text, whether or not its denominator
// repeats the one before it, across FLINT's change from a word to a multiword integer (2^62).
TEST(RationalMatrix, TextsAreEachEntrysOwnText)
{
    // These sit on both sides of the change: 2^62 - 1 is the last value stored in a word, 2^62 the
    // first that is not.
    const Rational word = PowerOfTwo(62) - Rational(1);
    const Rational multiword = PowerOfTwo(62);
    const Rational wide = PowerOfTwo(200) + Rational(1);
    const struct {
        const char* name;
        Rational value;
    } cases[] = {
        {"zero", Rational()},
        {"negative integer", Rational(-7)},
        {"fraction", Quotient(3, 4)},
        {"same denominator", Quotient(-1, 4)},
        {"another denominator", Quotient(5, 6)},
        {"the first denominator again", Quotient(1, 4)},
        {"integer between fractions", Rational(12)},
        {"largest word", word},
        {"smallest multiword", Rational() - multiword},
        {"over a multiword denominator", Rational(1) / wide},
        {"same multiword denominator", Rational(-3) / wide},
        {"multiword denominator one past it", Rational(1) / (wide + Rational(1))},
        {"multiword over word", wide / word},
        {"word over multiword", word / multiword},
    };
    const int n = static_cast<int>(std::size(cases));
    RationalMatrix matrix(2, n);
    for (int j = 0; j < n; ++j) {
        matrix.Set(0, j, cases[j].value);
        // Reversing the second row gives the entries different predecessors, so a denominator text
        // wrongly carried over from the entry before would show up in one of the rows.
        matrix.Set(1, n - 1 - j, cases[j].value); // the other order of denominators
    }
    const std::vector<std::string> texts = matrix.Texts();
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(2 * n));
    for (int j = 0; j < n; ++j) {
        EXPECT_EQ(texts[static_cast<std::size_t>(j)], cases[j].value.Text()) << cases[j].name;
        // Texts run row by row. Case j sits in column n-1-j of the second row, so its index is n +
        // (n-1-j) = 2n-1-j.
        EXPECT_EQ(texts[static_cast<std::size_t>(2 * n - 1 - j)], cases[j].value.Text())
            << cases[j].name << ", second row";
    }
    // The loop compares Texts with Text, and a mistake common to both would pass it. These
    // written-out texts do not depend on either.
    EXPECT_EQ(texts[1], "-7");
    EXPECT_EQ(texts[5], "1/4");
    EXPECT_EQ(texts[7], "4611686018427387903");
    EXPECT_EQ(texts[8], "-4611686018427387904");
}

// The inverse is one call at every order: the checkpoint sees its start and its end, and
// either can still stop it.
TEST(RationalMatrix, InverseIsOneStepBetweenTwoCheckpoints)
{
    for (const std::uint64_t n : {std::uint64_t{40}, std::uint64_t{70}}) {
        const int order = static_cast<int>(n);
        RationalMatrix a(order, order);
        for (int i = 0; i < order; ++i) {
            // The diagonal and a cyclic band of 1/3 give, for these even orders, the determinant
            // 1/(n+1)! - 1/3^n. That is not zero, so the inverse exists.
            a.Set(i, i, Quotient(1, i + 2));
            a.Set(i, (i + 1) % order, Quotient(1, 3));
        }
        RationalMatrix inverse(order, order);
        // The callback goes on while done < stopAt. 0 stops it at the first checkpoint, n lets 0
        // pass and stops at the second, and n+1 lets both pass. The full run has to come last,
        // because the product below uses the inverse it leaves.
        for (const std::uint64_t stopAt : {std::uint64_t{0}, n, n + 1}) {
            std::vector<std::uint64_t> seen;
            const auto outcome = a.Invert(inverse, [&](std::uint64_t done, std::uint64_t total) {
                EXPECT_EQ(total, n);
                // Recorded before the answer is given, so the checkpoint that stops the call is in
                // the list too.
                seen.push_back(done);
                return done < stopAt;
            });
            const bool done = stopAt > n;
            EXPECT_EQ(outcome,
                      done ? RationalMatrix::Outcome::Done : RationalMatrix::Outcome::Stopped);
            EXPECT_EQ(seen, stopAt == 0 ? std::vector<std::uint64_t>{0}
                                        : (std::vector<std::uint64_t>{0, n}));
        }
        RationalMatrix product(order, order);
        // Exact arithmetic allows comparing with the identity's texts directly, with no tolerance.
        ASSERT_EQ(RationalMatrix::Multiply(a, inverse, product), RationalMatrix::Outcome::Done);
        for (int i = 0; i < order; ++i)
            for (int j = 0; j < order; ++j)
                ASSERT_EQ(product.At(i, j).Text(), i == j ? "1" : "0") << i << "," << j;
    }
}

} // namespace
