/*
 * Checks how cell texts are read as numbers: decimals and fractions are recognised, then read once
 * rounded to Extended and once as an exact Rational, and both readings are compared with tables of
 * expected answers. One test carries fractions through a Workspace's grids to the inverse matrix,
 * and the last covers how a typed point is stored under a comma locale. The global
 * DecimalSeparator steers the readings, so the tests set it before calling them.
 */
#include "errors.h"
#include "fake_dialogs.h"
#include "numbers/cell_number.h"
#include "numbers/number_text.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Compares the ten bytes an 80-bit value occupies; long double objects are usually larger, and
// their padding bytes have no defined content. Unlike ==, this tells 0 from -0.
bool SameBits(Extended a, Extended b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// Written as "0.", these zeros and a "1", the value is 10^-5001, too small for even the smallest
// nonzero Extended, yet still a nonzero Rational.
const std::string kFiveThousandZeros(5000, '0');

TEST(CellNumber, FractionsAreNumbersEverywhereAndExactWhenAsked)
{
    const struct {
        const char* name;
        char separator;
        std::string text;
        bool number;
        Extended value; // Extended reading, when it raises no error
        // Expected EMathError message; empty when the rounded reading must succeed.
        std::string error;
        Rational exact;
    } cases[] = {
        {"plain fraction", '.', "3/4", true, 0.75L, "", Rational(3) / Rational(4)},
        {"negative third", '.', "-1/3", true, -1.0L / 3, "", Rational(-1) / Rational(3)},
        {"signs on both", '.', "+2/-4", true, -0.5L, "", Rational(-1) / Rational(2)},
        {"decimals and exponents", '.', "1.5/5e-1", true, 3, "", Rational(3)},
        {"comma separator", ',', "1,5/2", true, 0.75L, "", Rational(3) / Rational(4)},
        {"a decimal is exact", '.', "0.1", true, 0.1L, "", Rational(1) / Rational(10)},
        {"a tiny decimal is not zero", '.', "1e-400", true, 1e-400L, "",
         Rational::FromDecimal(false, "1", -400)},
        {"below Extended reads 0 but is exact", '.', "0." + kFiveThousandZeros + "1", true, 0, "",
         Rational::FromDecimal(false, "1", -5001)},
        {"quotient beyond Extended", '.', "1e4000/1e-999", true, 0, "Floating point overflow",
         Rational::FromDecimal(false, "1", 4999)},
        {"denominator below Extended", '.', "1/0." + kFiveThousandZeros + "1", true, 0,
         "Floating point division by zero", Rational::FromDecimal(false, "1", 5001)},
        {"zero denominator", '.', "1/0.0", false, 0, "", Rational()},
        {"blank inside", '.', "1 /2", false, 0, "", Rational()},
        {"blank before", '.', " 1/2", false, 0, "", Rational()},
        {"two slashes", '.', "1/2/3", false, 0, "", Rational()},
        {"no numerator", '.', "/2", false, 0, "", Rational()},
        {"no denominator", '.', "1/", false, 0, "", Rational()},
        {"wrong separator", '.', "1,5/2", false, 0, "", Rational()},
        {"word", '.', "a/b", false, 0, "", Rational()},
    };
    // The separator is shared by the whole test program, so the value found here is put back after
    // the loop.
    const char previous = DecimalSeparator;
    for (const auto& c : cases) {
        DecimalSeparator = c.separator;
        EXPECT_EQ(IsCellNumber(c.text), c.number) << c.name;
        // A refused text has no value to compare. "1/0.0" belongs here because its denominator is
        // exactly zero, while 1 over 10^-5001 is a number whose rounded reading raises an error.
        if (!c.number)
            continue;
        EXPECT_EQ(ExactCellNumber(c.text), c.exact) << c.name;
        // No row expects -1, so a reading that returned true without storing a value would show
        // up.
        Extended value = -1;
        try {
            // "1e4000/1e-999" has two parts that fit Extended, but their quotient 1e4999 is past
            // its maximum of about 1.2e4932, so this call has to throw and the handler checks the
            // message.
            ASSERT_TRUE(TryCellNumber(c.text, value)) << c.name;
            // Reached only when nothing was thrown, so it fails for a row that expected an error.
            EXPECT_TRUE(c.error.empty()) << c.name;
            EXPECT_TRUE(SameBits(value, c.value)) << c.name;
        } catch (const EMathError& e) {
            EXPECT_EQ(e.Message(), c.error) << c.name;
        }
    }
    DecimalSeparator = previous;
}

// The rounded and the exact reading share one grammar: on these texts they accept the same
// ones, the exact value is the decimal written, and where Extended holds that value exactly the
// rounded reading gives it too. A text the grammar refuses has no exact reading either, rather
// than the reading of the part before the fault.
TEST(CellNumber, TheExactAndTheRoundedReadingAcceptTheSameTexts)
{
    const Rational none;
    // The exponent rows bound the exponent as written, not the value: "0E4999" passes and "0E5000"
    // is refused though both would be zero. Leading zeros do not count, so "25E-0500" has exponent
    // -500 and passes.
    const struct {
        const char* name;
        char separator;
        std::string text;
        bool number;
        Rational exact;
        // False for accepted values that Extended must round, such as 25E-500, and for refused
        // texts, where it is not read.
        bool exactInExtended;
    } cases[] = {
        {"blanks, signs, exponent", '.', "  -12.5E+1  ", true, Rational(-125), true},
        {"fraction digits only", '.', "+.5", true, Rational(1) / Rational(2), true},
        {"separator last", '.', "5.", true, Rational(5), true},
        {"separator alone", '.', ".", true, Rational(), true},
        {"separator and an exponent", '.', "-.e-3", true, Rational(), true},
        {"exponent without digits", '.', "2e+", true, Rational(2), true},
        {"zeros", '.', "0000.0000", true, Rational(), true},
        {"zero at the largest exponent", '.', "0E4999", true, Rational(), true},
        {"a digit past the exponent cap", '.', "0E5000", false, none, false},
        {"smallest exponent", '.', "1E-4999", true, Rational::FromDecimal(false, "1", -4999),
         false},
        {"a digit past the negative cap", '.', "1E-5000", false, none, false},
        {"leading exponent zeros are free", '.', "1E00000000000000000000004", true, Rational(10000),
         true},
        {"cap reached on the last digit", '.', "25E-0500", true,
         Rational::FromDecimal(false, "25", -500), false},
        {"comma separator", ',', "-1,25", true, Rational(-5) / Rational(4), true},
        {"comma where a point is wanted", '.', "1,5", false, none, false},
        {"point where a comma is wanted", ',', "1.5", false, none, false},
        {"two separators", '.', "1.5.2", false, none, false},
        {"two signs", '.', "+-1", false, none, false},
        {"blank inside", '.', "1 2", false, none, false},
        {"exponent alone", '.', "E5", false, none, false},
        {"tab is no blank", '.', "\t1", false, none, false},
        {"empty", '.', "", false, none, false},
        {"fraction of capped exponents", '.', "0E4999/1E-4931", true, Rational(), true},
        {"zero denominator at the cap", '.', "1/0E4999", false, none, false},
        {"a fraction past the cap", '.', "1/1E5000", false, none, false},
    };
    const char previous = DecimalSeparator;
    for (const auto& c : cases) {
        DecimalSeparator = c.separator;
        EXPECT_EQ(IsCellNumber(c.text), c.number) << c.name;
        // Without a slash, the plain number check must agree with the cell check; fractions are
        // left to the cell functions.
        if (c.text.find('/') == std::string::npos) {
            EXPECT_EQ(IsNumber(c.text), c.number) << c.name;
        }
        // The one-pass reading of the exact commands answers as the two calls do.
        const std::optional<Rational> once = TryExactCellNumber(c.text);
        EXPECT_EQ(once.has_value(), c.number) << c.name;
        if (!c.number) {
            EXPECT_THROW(ExactCellNumber(c.text), EConvertError) << c.name;
            continue;
        }
        EXPECT_EQ(ExactCellNumber(c.text), c.exact) << c.name;
        // The has_value check above does not stop the test on failure, so an empty optional must
        // not be dereferenced here.
        if (once) {
            EXPECT_EQ(*once, c.exact) << c.name;
        }
        Extended rounded = -1;
        // 1E-4999 lies below Extended's range but must still be accepted; no handler here would
        // absorb an EMathError.
        ASSERT_TRUE(TryCellNumber(c.text, rounded)) << c.name;
        if (c.exactInExtended) {
            // Compared by value, not by bits, so the zero read from "-.e-3" matches whichever sign
            // it carries.
            EXPECT_EQ(rounded, c.exact.Rounded()) << c.name;
        }
    }
    DecimalSeparator = previous;
}

// The validated read keeps a fraction as the user wrote it in the automatic and custom modes.
TEST(CellNumber, InverseOfFractionsInTheAutomaticMode)
{
    FakeDialogs dialogs;
    Workspace ws{dialogs};
    const char previous = DecimalSeparator;
    DecimalSeparator = '.';
    ws.Display.FWyswWart = 1;
    ws.LayOutAllTabs();
    ws.StringGrid4.SetCell(1, 1, "1/2");
    ws.StringGrid4.SetCell(2, 1, "0");
    // SetCell takes the column first, so this is row 2, column 1. The word counts as 0, which
    // leaves a diagonal matrix of 1/2 and -3/4 whose inverse has 2 and -4/3 on its diagonal.
    ws.StringGrid4.SetCell(1, 2, "x");
    ws.StringGrid4.SetCell(2, 2, "-3/4");
    ws.BitBtn3Click();
    EXPECT_EQ(ws.StringGrid4.Cell(1, 1), "1/2");
    // The command writes the 0 it used back over the word, while the fraction above keeps its
    // typed form.
    EXPECT_EQ(ws.StringGrid4.Cell(1, 2), "0");
    EXPECT_EQ(ws.StringGrid5.Cell(1, 1), "2");
    // -4/3 shown with 15 significant digits.
    EXPECT_EQ(ws.StringGrid5.Cell(2, 2), "-1.33333333333333");
    DecimalSeparator = previous;
}

} // namespace

// Typing and paste store a point as the locale's comma only where that makes a number of a
// text that is none; a "." locale keeps every text as given.
TEST(CellNumber, EnteredTextsTakeTheLocalesSeparatorForAPoint)
{
    struct Case {
        char separator;
        const char* typed;
        const char* stored;
    };
    // Under a comma, "1.5/2.5" is no number but "1,5/2,5" is, so both points change. "1.2.3" would
    // become "1,2,3", still no number, and stays as typed.
    const Case cases[] = {
        {',', "2.35", "2,35"},
        {',', "-.5", "-,5"},
        {',', "1.5E-3", "1,5E-3"},
        {',', "1.5/2.5", "1,5/2,5"},
        {',', "2,35", "2,35"},
        {',', "7", "7"},
        {',', "1.000,5", "1.000,5"}, // grouped thousands: no number either way
        {',', "1.2.3", "1.2.3"},
        {',', "v1.2", "v1.2"},
        {',', ".", ","}, // a lone separator is the number 0
        {',', "", ""},
        {'.', "2,35", "2,35"},
        {'.', "2.35", "2.35"},
        {'.', "abc", "abc"},
    };
    const char previous = DecimalSeparator;
    for (const Case& c : cases) {
        // Must precede the call, which takes only the text and gets the locale's separator from
        // this global.
        DecimalSeparator = c.separator;
        EXPECT_EQ(EnteredCellText(c.typed), c.stored)
            << "'" << c.typed << "' under '" << c.separator << "'";
    }
    DecimalSeparator = previous;
}
