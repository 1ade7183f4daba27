/*
 * Runs two tables of cases: one clamps a raw format and compares each field, the other writes 2/3
 * without clamping first, so modes out of range reach FormatResult as they are. That text depends
 * on the global DecimalSeparator, which the second fixture sets for each case and then puts back.
 */
#include "numbers/display_format.h"
#include "numbers/number_text.h"

#include <gtest/gtest.h>

namespace {

struct ClampCase {
    const char* name;
    DisplayFormat read; // as the settings file gave the bytes
    DisplayFormat clamped;
};

// The cases hold the first value to 1..3, the second to 0..18 and the third to 0..15. A value
// outside takes the fallback, not the nearest edge: -1 in the second place becomes 18, not 0.
const ClampCase ClampCases[] = {
    {"InRangeStays", {2, 0, 0}, {2, 0, 0}},
    {"UpperEdgesStay", {3, 18, 15}, {3, 18, 15}},
    {"BelowRangeTakesFallbacks", {0, -1, -1}, {1, 18, 15}},
    {"AboveRangeTakesFallbacks", {4, 19, 16}, {1, 18, 15}},
    {"EachFieldOnItsOwn", {-128, 7, 127}, {1, 7, 15}},
};

class DisplayFormatClamp : public testing::TestWithParam<ClampCase> {};

TEST_P(DisplayFormatClamp, KeepsEachFieldInsideItsLimit)
{
    const ClampCase& c = GetParam();
    DisplayFormat format = c.read;
    format.Clamp();
    EXPECT_EQ(format.FWyswWart, c.clamped.FWyswWart);
    EXPECT_EQ(format.FIloscZnk, c.clamped.FIloscZnk);
    EXPECT_EQ(format.FDokl, c.clamped.FDokl);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DisplayFormatClamp, testing::ValuesIn(ClampCases),
                         [](const testing::TestParamInfo<ClampCase>& info) {
                             return std::string(info.param.name);
                         });

struct ResultCase {
    const char* name;
    // For example {2, 18, 15} rounds 2/3 to 15 figures, then fills up to 18 places with three
    // zeros.
    DisplayFormat format;
    const char* twoThirds; // the result text of 2/3
};

// Any mode byte but the automatic one writes the custom format, unclamped bytes included.
const ResultCase ResultCases[] = {
    {"AutomaticIgnoresCustomValues", {1, 2, 5}, "0.666666666666667"},
    {"CustomFixedFigures", {2, 2, 5}, "0.67"},
    {"CustomDefaults", {2, 18, 15}, "0.666666666666667000"},
    {"UnclampedZeroModeIsCustom", {0, 3, 15}, "0.667"},
    {"UnclampedNegativeModeIsCustom", {-1, 1, 15}, "0.7"},
};

class DisplayFormatResult : public testing::TestWithParam<ResultCase> {
protected:
    // m_previousSeparator is initialized before this body runs, so it holds the old separator.
    DisplayFormatResult() { DecimalSeparator = '.'; }
    ~DisplayFormatResult() override { DecimalSeparator = m_previousSeparator; }

private:
    char m_previousSeparator = DecimalSeparator;
};

TEST_P(DisplayFormatResult, WritesTheModeInForce)
{
    const ResultCase& c = GetParam();
    // Dividing as Extended matters: in integers 2 / 3 would be 0.
    EXPECT_EQ(c.format.FormatResult(Extended(2) / 3), c.twoThirds);
}

INSTANTIATE_TEST_SUITE_P(Modes, DisplayFormatResult, testing::ValuesIn(ResultCases),
                         [](const testing::TestParamInfo<ResultCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
