/*
 * Checks the conversion between text and 80-bit Extended values in both directions, with a point
 * and with a comma as separator. Parsing is tested for what it accepts, for its exact bits and for
 * leaving the floating-point environment as it was; the power-of-ten factors and the display
 * formats follow. The separator is state outside the calls, so tests that parse or format set it
 * with ScopedDecimalSeparator first. Values are compared by bits and texts by bytes, because a
 * last-bit or invisible difference counts as a failure here.
 */
#include "errors.h"
#include "numbers/number_text.h"
#include "numbers/number_text_pow10.h"
#include "scoped_separator.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Adds the bytes in hexadecimal so that blanks, tabs and NULs show in a failure message: the text
// 1,5 gives "1,5" [31 2C 35]. The loop variable is unsigned because a negative char would be
// widened and print as eight figures.
std::string CodePoints(const std::string& text)
{
    std::string out;
    char buffer[8];
    for (unsigned char c : text) {
        std::snprintf(buffer, sizeof buffer, "%s%02X", out.empty() ? "" : " ", c);
        out += buffer;
    }
    return "\"" + text + "\" [" + out + "]";
}

::testing::AssertionResult SameText(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << CodePoints(expected) << "\n  actual " << CodePoints(actual);
}

// Equal to the last bit, sign of zero included.
::testing::AssertionResult SameBits(Extended expected, Extended actual)
{
    // Only the first ten bytes hold the value; the rest of a long double is padding with no
    // defined content. Comparing with == would not do, since it treats 0 and -0 as equal and a NaN
    // as unequal to itself.
    if (std::memcmp(&expected, &actual, 10) == 0)
        return ::testing::AssertionSuccess();
    char e[64];
    char a[64];
    std::snprintf(e, sizeof e, "%La", expected);
    std::snprintf(a, sizeof a, "%La", actual);
    return ::testing::AssertionFailure() << "expected " << e << ", actual " << a;
}

// Builds a value from its parts, for patterns that arithmetic does not yield, such as exponent
// 0x7FFF with the top significand bit clear. The significand fills the low eight bytes, with its
// integer bit stored explicitly as bit 63; the next two bytes hold the sign in bit 15 and the
// exponent below it. This relies on little-endian byte order.
Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand)
{
    Extended value = 0.0L;
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// ---------------------------------------------------------------------------------------
// Parse rule

struct ParseCase {
    const char* name;
    char separator;
    // A std::string rather than a C string, because the EmbeddedNul case has a NUL as its third
    // character that must count as part of the text.
    std::string text;
    bool accepted;
    Extended value; // when accepted
};

const Extended kNegativeZero = -0.0L;

// Blanks are skipped at both ends only, and a tab is not a blank. A separator alone reads as zero,
// and an exponent letter without digits counts as exponent 0, so "1e-" is 1. Too large a result is
// rejected, while too small a one becomes zero: "1e4999" fails and "1e-4999" is 0. From 5000 on
// the exponent is rejected with either sign. A zero mantissa stays zero, sign included, even where
// the power of ten alone is beyond the range, as in "0e4999".
const ParseCase kParseCases[] = {
    {"Empty", '.', "", false, 0},
    {"OnlyBlanks", '.', "   ", false, 0},
    {"BlanksAround", '.', " 12 ", true, 12},
    {"TabIsNotABlank", '.', "\t12", false, 0},
    {"TrailingTab", '.', "12\t", false, 0},
    {"BlankInsideDigits", '.', "1 000", false, 0},
    {"PlusSign", '.', "+5", true, 5},
    {"MinusZeroIsNegativeZero", '.', "-0", true, kNegativeZero},
    {"SeparatorAlone", '.', ".", true, 0},
    {"MinusSeparator", '.', "-.", true, kNegativeZero},
    {"DigitThenSeparator", '.', "5.", true, 5},
    {"SeparatorThenDigit", '.', ".5", true, 0.5L},
    {"ExponentWithoutMantissa", '.', "e5", false, 0},
    {"MinusAlone", '.', "-", false, 0},
    {"BlankAfterSign", '.', "- 5", false, 0},
    {"TwoSigns", '.', "+-5", false, 0},
    {"TrailingSign", '.', "5-", false, 0},
    {"LowerExponent", '.', "1e5", true, 100000},
    {"UpperExponent", '.', "1E5", true, 100000},
    {"PlusExponent", '.', "1e+5", true, 100000},
    {"ExponentLeadingZeros", '.', "1e0005", true, 100000},
    {"ExponentThenBlanks", '.', "1e5  ", true, 100000},
    {"NegativeExponentLeadingZeros", '.', "1e-0000000000000000000002", true, 0.01L},
    {"LetterOnlyExponent", '.', "1e", true, 1},
    {"LetterAndMinus", '.', "1e-", true, 1},
    {"LetterAndPlus", '.', "1e+", true, 1},
    {"BlankInsideExponent", '.', "1e 5", false, 0},
    {"SignedFractionWithExponent", '.', "-.5e1", true, -5},
    {"NearTheTop", '.', "1e4932", true, 0xD72CB2A95C7EF6CDp+16320L},
    {"OverflowRejected", '.', "1e4933", false, 0},
    {"ExponentDigitsLeftOver", '.', "1e5000", false, 0},
    {"NegativeExponentDigitsLeftOver", '.', "1e-5000", false, 0},
    {"HugeExponentOverflows", '.', "1e4999", false, 0},
    {"TinyBecomesZero", '.', "1e-4999", true, 0},
    {"ZeroMantissaWithHugeExponent", '.', "0e4999", true, 0},
    {"ZeroMantissaNegativeWithHugeExponent", '.', "-0e4999", true, kNegativeZero},
    {"MantissaOverflowRejected", '.', "1" + std::string(5000, '0'), false, 0},
    {"FractionBeyondTableIsZero", '.', "0." + std::string(6000, '0') + "1", true, 0},
    {"CommaWhenPoint", '.', "1,5", false, 0},
    {"Hexadecimal", '.', "0x10", false, 0},
    {"Infinity", '.', "inf", false, 0},
    {"Nan", '.', "nan", false, 0},
    {"TwoSeparators", '.', "1.2.3", false, 0},
    {"ThousandSeparator", '.', "1,000.5", false, 0},
    {"EmbeddedNul", '.', std::string("12\0", 3), false, 0},
    {"CommaSeparator", ',', "1,5", true, 1.5L},
    {"PointWhenComma", ',', "1.5", false, 0},
    {"CommaSeparatorAlone", ',', ",", true, 0},
    {"CommaWithExponent", ',', "-2,5e-1", true, -0.25L},
};

class ParseRule : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRule, AcceptsOrRejectsTheText)
{
    const ParseCase& c = GetParam();
    ScopedDecimalSeparator separator(c.separator);
    // Both functions get the same text, since they must agree: what IsNumber refuses, ParseNumber
    // must answer with EConvertError.
    EXPECT_EQ(IsNumber(c.text), c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(SameBits(c.value, ParseNumber(c.text)));
    } else {
        EXPECT_THROW(ParseNumber(c.text), EConvertError);
    }
}

// GoogleTest builds the test name from this text, so the name of a case must be unique in its
// table and hold only letters, digits and underscores. The same goes for the two tables further
// down.
INSTANTIATE_TEST_SUITE_P(NumberText, ParseRule, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Expected values from an exact rational model of the rule (each step rounded to a 64-bit
// significand). Most differ from the correctly rounded reading in the last bit, which is
// what the stepwise mantissa and the factor-by-factor scaling are for.
struct StepwiseCase {
    const char* text; // written with "."; run again with "," in its place
    Extended value;
};

// Hexadecimal literals give the 64-bit significand directly, with no decimal rounding of their
// own: 0xCCCCCCCCCCCCCCCD divided by 2^67 is the Extended nearest to 0.1. The row
// 9.999999999999999999999e4931 ends one unit below the result for "1e4932" in the parse table, and
// the last row lands one unit below the largest finite value, so a different order of rounding
// would show.
const StepwiseCase kStepwiseCases[] = {
    {"0.1", 0xCCCCCCCCCCCCCCCDp-67L},
    {"12345678901234567890123456789", 0x9F906CC91AFB26C5p+30L},
    {"3.14159265358979323846264338327950288", 0xC90FDAA22168C236p-62L},
    {"123456789012345678901234567890e-25", 0xC0E6B731E29EBB81p-50L},
    {"1e-4900", 0xBBB4DF56BAF62974p-16341L},
    {"9.999999999999999999999e4931", 0xD72CB2A95C7EF6CCp+16320L},
    {"-7.0000000000000000000000000000001e-300", -0x9602DE54CEA76DF1p-1057L},
    {"0.3333333333333333333333333333333", 0xAAAAAAAAAAAAAAABp-65L},
    {"1189731495357231765021e4911", 0xFFFFFFFFFFFFFFFEp+16320L},
};

TEST(ParseNumber, RoundsTheMantissaAtEveryDigitAndScalesFactorByFactor)
{
    for (char separator : {'.', ','}) {
        ScopedDecimalSeparator scope(separator);
        for (const StepwiseCase& c : kStepwiseCases) {
            std::string text = c.text;
            for (char& ch : text)
                if (ch == '.')
                    ch = separator;
            EXPECT_TRUE(SameBits(c.value, ParseNumber(text))) << text;
        }
    }
}

TEST(ParseNumber, RejectionMessageQuotesTheWholeText)
{
    ScopedDecimalSeparator separator('.');
    try {
        // The blanks around the number are skipped when parsing but must still appear in the
        // message, and the comma is what makes the text invalid here.
        ParseNumber(" 1,5 ");
        FAIL() << "accepted";
    } catch (const EConvertError& error) {
        EXPECT_TRUE(SameText("' 1,5 ' is not a valid floating point value", error.what()));
    }
}

// ---------------------------------------------------------------------------------------
// Floating-point environment

TEST(ParseNumber, KeepsTheCallersStatusFlags)
{
    ScopedDecimalSeparator separator('.');
    std::feclearexcept(FE_ALL_EXCEPT);
    // Overflow is raised beforehand as a marker. It must survive the call, while the inexact flag
    // that computing 0.1 would raise must not appear, so the flags have to be saved and restored,
    // not just cleared.
    std::feraiseexcept(FE_OVERFLOW);
    EXPECT_TRUE(SameBits(0xCCCCCCCCCCCCCCCDp-67L, ParseNumber("0.1")));
    EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
    EXPECT_FALSE(std::fetestexcept(FE_INEXACT));

    // A rejected overflow raises nothing the caller can see either.
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_FALSE(IsNumber("1e4933"));
    // Here the mantissa alone outgrows the range, without any exponent. The next text, 1e-4940, is
    // below the smallest normal value of about 3.4e-4932 but still accepted, so underflow must
    // leave no flag either.
    EXPECT_FALSE(IsNumber("1" + std::string(6000, '9')));
    EXPECT_TRUE(IsNumber("1e-4940"));
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST(ParseNumber, RoundsToNearestWhateverTheCallersRoundingMode)
{
    ScopedDecimalSeparator separator('.');
    for (int mode : {FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        // Both results are kept until the mode is back to nearest, so that the comparisons and
        // their messages do not run under the altered mode. A tenth cut toward zero would end in
        // CC instead of CD, so a leaking mode changes the bits.
        const Extended tenth = ParseNumber("0.1");
        const Extended third = ParseNumber("-0.3333333333333333333333333333333");
        EXPECT_EQ(std::fegetround(), mode);
        std::fesetround(FE_TONEAREST);
        EXPECT_TRUE(SameBits(0xCCCCCCCCCCCCCCCDp-67L, tenth)) << mode;
        EXPECT_TRUE(SameBits(-0xAAAAAAAAAAAAAAABp-65L, third)) << mode;
    }
}

#if defined(__x86_64__) || defined(__i386__)
// The x87 unit has its own control word, and long double arithmetic on x86 follows it.
unsigned short X87ControlWord()
{
    unsigned short word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void SetX87ControlWord(unsigned short word)
{
    asm volatile("fldcw %0" : : "m"(word));
}

TEST(ParseNumber, UsesTheFullSignificandEvenUnderDoublePrecisionControl)
{
    ScopedDecimalSeparator separator('.');
    const unsigned short original = X87ControlWord();
    // Bits 8 and 9 select the precision: both set means a 64-bit significand, and only bit 9 set
    // means 53 bits. A word of 0x037F thus becomes 0x027F.
    const unsigned short doublePrecision = (original & ~0x0300) | 0x0200;
    SetX87ControlWord(doublePrecision);
    const Extended third = ParseNumber("0.3333333333333333333333333333333");
    // Read before the original is put back, to show that ParseNumber restored the caller's word
    // rather than leaving its own full-precision setting.
    const unsigned short after = X87ControlWord();
    SetX87ControlWord(original);
    EXPECT_TRUE(SameBits(0xAAAAAAAAAAAAAAABp-65L, third));
    EXPECT_EQ(after, doublePrecision);
}
#endif

TEST(FormatNumber, RoundsToNearestWhateverTheCallersRoundingMode)
{
    ScopedDecimalSeparator separator('.');
    // Computed before the mode changes, so the value itself is rounded to nearest and only the
    // formatting runs toward zero. Cutting instead of rounding would make the last figure 6
    // instead of 7.
    const Extended twoThirds = 2.0L / 3.0L;
    ASSERT_EQ(std::fesetround(FE_TOWARDZERO), 0);
    const std::string text = FormatNumber(twoThirds, FloatFormat::General, 18, 0);
    EXPECT_EQ(std::fegetround(), FE_TOWARDZERO);
    std::fesetround(FE_TONEAREST);
    EXPECT_TRUE(SameText("0.666666666666666667", text));
}

// ---------------------------------------------------------------------------------------
// Power-of-ten factors

TEST(PowerOfTen, EveryFactorIsTheNearestExtended)
{
    auto check = [](Extended factor, int power) {
        const std::string text = "1e" + std::to_string(power);
        // glibc's strtold rounds correctly in the default rounding mode.
        EXPECT_TRUE(SameBits(std::strtold(text.c_str(), nullptr), factor)) << text;
    };
    // One factor from each of the three tables is enough for any exponent from 0 to 5119, since 9
    // * 512 + 15 * 32 + 31 = 5119. For example, 4900 is 9 * 512 + 9 * 32 + 4. The second and third
    // loops start at 1 because index 0 would stand for a power of zero, which is covered here.
    for (int k = 0; k < 32; ++k)
        check(kTenToThe[k], k);
    for (int i = 1; i < 16; ++i)
        check(kTenToThe32Times[i], 32 * i);
    for (int i = 1; i < 10; ++i)
        check(kTenToThe512Times[i], 512 * i);
}

TEST(PowerOfTen, ExponentsBeyondTheTableSaturate)
{
    // Just past the tables the result no longer follows the value: even zero becomes infinity, and
    // -1 scaled down becomes zero without its sign. A caller that needs the sign or a true zero
    // has to see to it itself.
    EXPECT_EQ(ScaleByPowerOfTen(0.0L, 5120), std::numeric_limits<Extended>::infinity());
    EXPECT_TRUE(SameBits(0.0L, ScaleByPowerOfTen(-1.0L, -5120)));
    EXPECT_TRUE(SameBits(2.5L, ScaleByPowerOfTen(2.5L, 0)));
    EXPECT_TRUE(SameBits(25.0L, ScaleByPowerOfTen(2.5L, 1)));
}

// ---------------------------------------------------------------------------------------
// Display formats

struct WorkedExample {
    const char* name;
    Extended value;
    const char* automatic;  // general, precision 15, digits 0
    const char* custom1518; // fixed, precision 15, digits 18
    const char* custom52;   // fixed, precision 5, digits 2
};

// Precision limits the significant figures before decimals are filled in: 1234.5678 at precision 5
// becomes 1234.6 and is then written with two decimals as 1234.60. When the integer part needs
// more figures than the precision, the text turns scientific, so 123456.7 gives 1.2346E05. A value
// rounded away entirely loses its minus sign, as -0.004 does with two decimals.
const WorkedExample kWorkedExamples[] = {
    {"OneThird", 1.0L / 3.0L, "0.333333333333333", "0.333333333333333000", "0.33"},
    {"TwoThirds", 2.0L / 3.0L, "0.666666666666667", "0.666666666666667000", "0.67"},
    {"MinusTwoAndAHalf", -2.5L, "-2.5", "-2.500000000000000000", "-2.50"},
    {"Hundred", 100.0L, "100", "100.000000000000000000", "100.00"},
    {"Zero", 0.0L, "0", "0.000000000000000000", "0.00"},
    {"NegativeZero", -0.0L, "0", "0.000000000000000000", "0.00"},
    {"TenToTwenty", 1E20L, "1E20", "1E20", "1E20"},
    {"SmallBelowTenThousandth", 0.00001234L, "1.234E-5", "0.000012340000000000", "0.00"},
    {"SmallAboveTenThousandth", 0.0001234L, "0.0001234", "0.000123400000000000", "0.00"},
    {"Mixed", 1234.5678L, "1234.5678", "1234.567800000000000000", "1234.60"},
    {"SixIntegerDigits", 123456.7L, "123456.7", "123456.700000000000000000", "1.2346E05"},
    {"TenToFifteen", 1E15L, "1E15", "1E15", "1E15"},
    {"TwentyDigits", 12345678901234567890.0L, "1.23456789012346E19", "1.23456789012346E19",
     "1.2346E19"},
    {"Eighth", 0.125L, "0.125", "0.125000000000000000", "0.13"},
    {"MinusFiveThousandths", -0.005L, "-0.005", "-0.005000000000000000", "-0.01"},
    {"MinusFourThousandths", -0.004L, "-0.004", "-0.004000000000000000", "0.00"},
};

class WorkedExamples : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExamples, ShowExactTextsWithEitherSeparator)
{
    const WorkedExample& c = GetParam();
    for (char separator : {'.', ','}) {
        ScopedDecimalSeparator scope(separator);
        // The table is written with points only, and apart from the separator the output must be
        // the same character for character.
        auto expect = [separator](std::string text) {
            for (char& ch : text)
                if (ch == '.')
                    ch = separator;
            return text;
        };
        EXPECT_TRUE(
            SameText(expect(c.automatic), FormatNumber(c.value, FloatFormat::General, 15, 0)));
        EXPECT_TRUE(
            SameText(expect(c.custom1518), FormatNumber(c.value, FloatFormat::Fixed, 15, 18)));
        EXPECT_TRUE(SameText(expect(c.custom52), FormatNumber(c.value, FloatFormat::Fixed, 5, 2)));
    }
}

INSTANTIATE_TEST_SUITE_P(NumberText, WorkedExamples, ::testing::ValuesIn(kWorkedExamples),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr FloatFormat G = FloatFormat::General;
constexpr FloatFormat F = FloatFormat::Fixed;

struct FormatCase {
    const char* name;
    char separator;
    Extended value;
    FloatFormat style;
    // Values outside 2 to 18 are pulled to the nearer end: 0, 1 and -5 act as 2, and 25 acts as
    // 18.
    int precision;
    // In fixed style this is the number of decimals, written up to 18; a negative count rounds
    // left of the separator, so -1 turns 1234.5678 into 1230. In scientific output it is the least
    // number of exponent figures instead: 3 gives E005, but above 4 the padding is dropped and 5
    // gives E5.
    int digits;
    const char* expected;
};

const Extended kMax = std::numeric_limits<Extended>::max();
// For floating types min() is the smallest positive normal value, not the most negative one.
const Extended kMinNormal = std::numeric_limits<Extended>::min();
const Extended kInf = std::numeric_limits<Extended>::infinity();

const FormatCase kFormatCases[] = {
    // Custom display settings
    {"NoDecimalsRoundsHalfUp", '.', 2.5L, F, 15, 0, "3"},
    {"NoDecimalsSmallNegativeIsZero", '.', -0.4L, F, 15, 0, "0"},
    {"NoDecimalsNegativeRoundsAway", '.', -0.6L, F, 15, 0, "-1"},
    {"PrecisionZeroCountsAsTwo", '.', 123.456L, F, 0, 18, "1.2E2"},
    {"PrecisionOneCountsAsTwo", '.', 123.456L, F, 1, 18, "1.2E2"},
    {"ThreeFigureExponent", '.', 123456.7L, F, 5, 3, "1.2346E005"},
    {"FourFigureExponent", '.', 123456.7L, F, 5, 4, "1.2346E0005"},
    {"NoExponentPaddingAboveFour", '.', 123456.7L, F, 5, 5, "1.2346E5"},
    {"DigitsAboveEighteenWriteEighteen", '.', 1234.5678L, F, 15, 25, "1234.567800000000000000"},
    {"NegativeDigitsRoundToTens", '.', 1234.5678L, F, 15, -1, "1230.000000000000000000"},
    {"NegativeDigitsDropAllDigits", '.', 1234.5678L, F, 15, -4, "0000.000000000000000000"},
    {"NegativeDigitsCarryIntoNewPlace", '.', 5678.9L, F, 15, -4, "10000.000000000000000000"},
    {"NegativeDigitsFallbackScientific", '.', 5678.9L, F, 2, -4, "1E4"},
    {"NegativeDigitsFallbackWithoutDigits", '.', 1234.5678L, F, 2, -4, "0E0"},
    {"ManyDecimalsCutAtEighteenFigures", '.', 0.00001234L, F, 15, 30, "0.000012340000000000"},
    {"FiguresCutAtEighteen", '.', 0.0000123456789012345L, F, 15, 30, "0.000012345678901234"},
    {"FiguresCutAtDigits", '.', 0.0000123456789012345L, F, 15, 17, "0.00001234567890123"},
    {"TinyValueZerosCappedAtFigures", '.', 1.5E-30L, F, 15, 40, "0.000000000000000000"},
    {"TinyValueNegativeShownAsZero", '.', -1.5E-30L, F, 15, 3, "0.000"},
    {"HighPrecisionOnSmallValue", '.', 1.0L / 3.0L, F, 18, 18, "0.333333333333333333"},
    {"CommaFixed", ',', 1234.5678L, F, 5, 2, "1234,60"},
    {"CommaFixedScientific", ',', 12345678901234567890.0L, F, 5, 2, "1,2346E19"},
    // Automatic display and the general style
    {"TenThousandthStaysPlain", '.', 0.0001L, G, 15, 0, "0.0001"},
    {"HundredThousandthIsScientific", '.', 0.00001L, G, 15, 0, "1E-5"},
    {"NegativeSmall", '.', -0.0001234L, G, 15, 0, "-0.0001234"},
    {"NegativeExponentPadded", '.', 0.00001234L, G, 15, 3, "1.234E-005"},
    {"PositiveExponentPadded", '.', 1E20L, G, 15, 4, "1E0020"},
    {"NegativeDigitsNoPadding", '.', 1E20L, G, 15, -2, "1E20"},
    {"PrecisionAboveEighteen", '.', 1.0L / 3.0L, G, 25, 0, "0.333333333333333333"},
    {"PrecisionBelowTwo", '.', 2.0L / 3.0L, G, -5, 0, "0.67"},
    {"PrecisionTwoScientific", '.', 123456.7L, G, 2, 0, "1.2E5"},
    {"CommaAutomaticThird", ',', 1.0L / 3.0L, G, 15, 0, "0,333333333333333"},
    {"CommaAutomaticNegative", ',', -2.5L, G, 15, 0, "-2,5"},
    {"CommaAutomaticScientific", ',', 12345678901234567890.0L, G, 15, 0, "1,23456789012346E19"},
    // Boundaries of the rounding
    {"FifteenthDigitTieFromTheDigitString", '.', 0xf.cd6e9ba37b291cp-7L, G, 15, 0,
     "0.123456789012346"},
    {"TwoDecimalTieFromTheDigitString", '.', -0xf.fffffffffffffffp-7L, F, 15, 2, "-0.13"},
    {"EighteenDigitTieToEvenDown", '.', 123456789012345678.5L, G, 18, 0, "123456789012345678"},
    {"EighteenDigitTieToEvenUp", '.', 123456789012345677.5L, G, 18, 0, "123456789012345678"},
    {"EighteenDigitTieCarriesToNineteen", '.', 999999999999999999.5L, G, 18, 0, "1E18"},
    {"EighteenDigitTieStaysBelow", '.', 999999999999999998.5L, G, 18, 0, "999999999999999998"},
    {"CarryMakesTen", '.', 9.9999999999999995L, G, 15, 0, "10"},
    {"CarryMakesMinusTen", '.', -9.9999999999999995L, G, 15, 0, "-10"},
    {"CarryMakesTenFixed", '.', 9.9999999999999995L, F, 15, 18, "10.000000000000000000"},
    {"CarryTurnsScientific", '.', 99999999999999950.0L, G, 15, 0, "1E17"},
    {"CarryOnSmallValue", '.', 0.000099999999999999995L, G, 15, 0, "0.0001"},
    // Extremes and special values
    {"LargestFinite", '.', kMax, G, 15, 0, "1.18973149535723E4932"},
    {"LargestFiniteNegativeFixed", '.', -kMax, F, 15, 18, "-1.18973149535723E4932"},
    {"SmallestNormal", '.', kMinNormal, G, 15, 0, "3.36210314311209E-4932"},
    {"SmallestNormalFixed", '.', kMinNormal, F, 15, 18, "0.000000000000000000"},
    {"LargestSubnormalIsZero", '.', FromBits(0x0000, 0x7FFFFFFFFFFFFFFF), G, 15, 0, "0"},
    {"SmallestSubnormalIsZero", '.', FromBits(0x8000, 1), F, 5, 2, "0.00"},
    {"Infinity", '.', kInf, G, 15, 0, "INF"},
    {"NegativeInfinity", '.', -kInf, F, 5, 2, "-INF"},
    {"NaN", '.', std::numeric_limits<Extended>::quiet_NaN(), G, 15, 0, "NAN"},
    {"NegativeNaNHasNoSign", '.', FromBits(0xFFFF, 0xC000000000000000), F, 15, 18, "NAN"},
    {"PseudoInfinity", '.', FromBits(0x7FFF, 0x4000000000000000), G, 15, 0, "INF"},
    {"NegativePseudoInfinity", '.', FromBits(0xFFFF, 0x0000000000000001), G, 15, 0, "-INF"},
};

class FormatNumberCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberCases, WritesTheExactText)
{
    const FormatCase& c = GetParam();
    ScopedDecimalSeparator separator(c.separator);
    EXPECT_TRUE(SameText(c.expected, FormatNumber(c.value, c.style, c.precision, c.digits)));
}

INSTANTIATE_TEST_SUITE_P(NumberText, FormatNumberCases, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MakeDecimalForm, DigitsNeverEndInZeroAndCarryRaisesTheExponent)
{
    // The digits are read as a fraction after the point, so the value is 0.DIGITS times ten to the
    // Exponent. Fifteen figures of 9.9999999999999995 carry to 10, which is 0.1 * 10^2: digits
    // "1", exponent 2. The last argument limits the decimals, and 9999 is large enough to leave
    // only the precision in force.
    const DecimalForm carried = MakeDecimalForm(-9.9999999999999995L, 15, 9999);
    EXPECT_EQ(carried.kind, DecimalForm::Kind::Finite);
    EXPECT_TRUE(SameText("1", carried.Digits));
    EXPECT_EQ(carried.Exponent, 2);
    EXPECT_TRUE(carried.Negative);

    const DecimalForm hundred = MakeDecimalForm(100.0L, 18, 9999);
    EXPECT_TRUE(SameText("1", hundred.Digits));
    EXPECT_EQ(hundred.Exponent, 3);

    // Rounded away entirely: no digits, no sign, the exponent kept.
    const DecimalForm vanished = MakeDecimalForm(-0.004L, 15, 2);
    EXPECT_TRUE(vanished.Digits.empty());
    EXPECT_FALSE(vanished.Negative);
    EXPECT_EQ(vanished.Exponent, -2);

    // Below the requested decimals altogether: plain zero.
    const DecimalForm below = MakeDecimalForm(-0.00004L, 15, 2);
    EXPECT_TRUE(below.Digits.empty());
    EXPECT_FALSE(below.Negative);
    EXPECT_EQ(below.Exponent, 0);

    const DecimalForm infinity = MakeDecimalForm(-kInf, 15, 0);
    EXPECT_EQ(infinity.kind, DecimalForm::Kind::Infinity);
    EXPECT_TRUE(infinity.Negative);
}

TEST(FormatNumber, ParsedTextOfTheAutomaticFormatIsANumberAgain)
{
    for (char separator : {'.', ','}) {
        ScopedDecimalSeparator scope(separator);
        // Only acceptance is checked, not equality, because 15 figures cannot hold a full
        // significand. The largest value is the risky one: its text 1.18973149535723E4932 is
        // rounded down, so it does not overflow when parsed.
        for (Extended value : {1.0L / 3.0L, -2.5L, 1E20L, 0.00001234L, kMax, kMinNormal, -0.0L}) {
            const std::string text = FormatNumber(value, FloatFormat::General, 15, 0);
            EXPECT_TRUE(IsNumber(text)) << CodePoints(text);
        }
    }
}

} // namespace
