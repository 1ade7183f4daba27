/*
 * Checks ParseSettingsInteger against a table of texts, one generated test per row. A row gives
 * either the 32-bit value the text must read as or nullopt when it must be refused. The table
 * covers signs, decimal and hexadecimal prefixes, the limits of the range, and blanks in wrong
 * places.
 */
#include "files/settings_integer.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

struct IntegerCase {
    const char* name;
    std::string text;
    std::optional<std::int32_t> expected; // nullopt: refused, the key's default applies
};

// Decimal texts must fit the signed range, but hexadecimal ones may fill 32 bits and are then
// taken as signed: $FFFFFFFF is -1. A leading minus is applied after that, so -$FFFFFFFF gives 1.
// A leading zero does not mean octal, so 030 is 30. Leading spaces are skipped, while a tab or a
// trailing space is refused.
const IntegerCase IntegerCases[] = {
    {"PlainDecimal", "30", 30},
    {"ZeroXPrefix", "0x1E", 30},
    {"UpperZeroXPrefix", "0X1e", 30},
    {"DollarPrefix", "$1E", 30},
    {"LowerXPrefix", "x1E", 30},
    {"UpperXPrefix", "X1e", 30},
    {"PlusSign", "+30", 30},
    {"LeadingZeroIsStillDecimal", "030", 30},
    {"ManyLeadingZeros", "00000000000030", 30},
    {"LeadingSpacesSkipped", "   30", 30},
    {"MinusSign", "-5", -5},
    {"Zero", "0", 0},
    {"LargestInt", "2147483647", INT_MAX},
    {"AboveLargestInt", "2147483648", std::nullopt},
    {"SmallestInt", "-2147483648", INT_MIN},
    {"BelowSmallestInt", "-2147483649", std::nullopt},
    {"EightHexFsIsMinusOne", "$FFFFFFFF", -1},
    {"HexAboveThirtyTwoBits", "$100000000", std::nullopt},
    {"HexLeadingZerosAllowed", "$000000001E", 30},
    {"HexHighBitIsNegative", "0x80000000", INT_MIN},
    {"MinusBeforeHex", "-$1E", -30},
    {"MinusBeforeZeroX", "-0x1E", -30},
    {"MinusAppliedAfterSignedBits", "-$FFFFFFFF", 1},
    {"SpacesBeforeZeroX", "  0x1E", 30},
    {"ZeroXWithoutDigits", "0x", std::nullopt},
    {"DollarWithoutDigits", "$", std::nullopt},
    {"SignWithoutDigits", "-", std::nullopt},
    {"TwoSigns", "+-1", std::nullopt},
    {"SignAfterZeroX", "0x-1", std::nullopt},
    {"SpaceAfterSign", "- 30", std::nullopt},
    {"TrailingSpace", "30 ", std::nullopt},
    {"BlankBetweenDigits", "3 0", std::nullopt},
    {"LetterAfterDigits", "30a", std::nullopt},
    {"HexDigitWithoutPrefix", "1E", std::nullopt},
    {"NonHexAfterPrefix", "$1G", std::nullopt},
    {"Word", "abc", std::nullopt},
    {"PolishNo", "nie", std::nullopt},
    {"Empty", "", std::nullopt},
    {"OnlySpaces", "  ", std::nullopt},
    {"TabIsNotASpace", "\t30", std::nullopt},
    {"DecimalPoint", "3.0", std::nullopt},
};

class SettingsIntegerRule : public testing::TestWithParam<IntegerCase> {};

TEST_P(SettingsIntegerRule, ReadsOrRefuses)
{
    const IntegerCase& c = GetParam();
    EXPECT_EQ(ParseSettingsInteger(c.text), c.expected) << "text: \"" << c.text << "\"";
}

// The row's name becomes part of the test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Texts, SettingsIntegerRule, testing::ValuesIn(IntegerCases),
                         [](const testing::TestParamInfo<IntegerCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
