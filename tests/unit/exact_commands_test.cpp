/*
 * Drives the window model through its button handlers and checks that determinants, inverses and
 * products come out as exact, reduced fractions. Rows go into an input grid as text, a click
 * handler computes, and the result is read back as text from an edit field or an output grid. The
 * fake dialogs record message boxes and long runs, which shows the path the work took.
 * DecimalSeparator outlives a test, so code that changes it here puts it back.
 */
#include "fake_dialogs.h"
#include "grid_rows.h"
#include "numbers/display_format.h"
#include "numbers/number_text.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kZeroDeterminant =
    "Wyznacznik macierzy jest równy 0\nNie można obliczyć dla tej macierzy macierzy odwrotnej";

// The window model in the exact mode, the point as separator.
class ExactMode : public testing::Test {
protected:
    void SetUp() override
    {
        m_previousSeparator = DecimalSeparator;
        DecimalSeparator = '.';
        ws.Display.FWyswWart = kExactMode;
        // A bar holds its position within its largest size, so this comes before the helpers set
        // orders of up to 60.
        for (SizeBar* bar : ws.SizeBars())
            bar->SetMax(100);
        ws.LayOutAllTabs();
    }
    void TearDown() override { DecimalSeparator = m_previousSeparator; }

    std::string Determinant(const Rows& rows)
    {
        ws.ScrollBar1.SetPosition(static_cast<int>(rows.size()));
        FillRows(ws.StringGrid1, rows);
        ws.BitBtn1Click();
        return ws.Edit1;
    }
    Rows Inverse(const Rows& rows)
    {
        ws.ScrollBar4.SetPosition(static_cast<int>(rows.size()));
        FillRows(ws.StringGrid4, rows);
        // Marks the output cells, so a run that writes nothing can be told from one that writes a
        // result.
        FillRows(ws.StringGrid5, Rows(rows.size(), std::vector<std::string>(rows.size(), "old")));
        ws.BitBtn3Click();
        return RowsOf(ws.StringGrid5);
    }

    FakeDialogs dialogs;
    Workspace ws{dialogs};

private:
    char m_previousSeparator = '.';
};

// An order-n matrix whose rows are those of the identity plus the row above: determinant 1,
// and every leading minor 1, so elimination and expansion alike would have small integers.
Rows Unimodular(int n)
{
    // Order 3 gives the rows 1 0 0, 2 1 0 and 0 3 1, lower triangular with ones on the diagonal.
    Rows rows(n, std::vector<std::string>(n, "0"));
    for (int r = 0; r < n; ++r) {
        rows[r][r] = "1";
        if (r > 0)
            rows[r][r - 1] = std::to_string(r + 1);
    }
    return rows;
}

TEST_F(ExactMode, DeterminantsAreExactAndReduced)
{
    // The first case is 1/2 * 1/5 - 1/3 * 1/4 = 1/10 - 1/12 = 1/60. The 6000 nines end in 9 and
    // share no factor with a power of ten, so that fraction is already in lowest terms.
    const struct {
        const char* name;
        Rows cells;
        std::string shown;
    } cases[] = {
        {"fractions in, fraction out", {{"1/2", "1/3"}, {"1/4", "1/5"}}, "1/60"},
        {"decimals are exact", {{"0.1", "0"}, {"0", "0.3"}}, "3/100"},
        {"huge and tiny exponents cancel", {{"1e-400", "0"}, {"0", "1e400"}}, "1"},
        {"beyond Extended is no overflow",
         {{"1e4000", "0"}, {"0", "1e4000"}},
         "1" + std::string(8000, '0')},
        {"negative integer", {{"1", "2"}, {"3", "4"}}, "-2"},
        {"singular", {{"1/3", "2/3"}, {"1", "2"}}, "0"},
        {"order 30 without expansion", Unimodular(30), "1"},
        {"more digits than Extended counts",
         {{"0." + std::string(6000, '9'), "0"}, {"0", "1"}},
         std::string(6000, '9') + "/1" + std::string(6000, '0')},
        {"an integer of 10001 digits",
         {{"-1" + std::string(10000, '0'), "0"}, {"0", "1/1" + std::string(9999, '0')}},
         "-10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Determinant(c.cells), c.shown) << c.name;
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.yesNoQuestions.empty());
}

TEST_F(ExactMode, InversesAreExactFractions)
{
    // For the integers the determinant is 4 * 6 - 7 * 2 = 10, so 6/10 is shown as 3/5.
    const struct {
        const char* name;
        Rows cells;
        Rows shown;
    } cases[] = {
        {"integers", {{"4", "7"}, {"2", "6"}}, {{"3/5", "-7/10"}, {"-1/5", "2/5"}}},
        {"Hilbert of order 3 given as fractions",
         {{"1", "1/2", "1/3"}, {"1/2", "1/3", "1/4"}, {"1/3", "1/4", "1/5"}},
         {{"9", "-36", "30"}, {"-36", "192", "-180"}, {"30", "-180", "180"}}},
        {"a non-number reads 0", {{"x", "2"}, {"4", "0"}}, {{"0", "1/4"}, {"1/2", "0"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Inverse(c.cells), c.shown) << c.name;
    // The last case also changes its input grid, where x has become 0.
    EXPECT_EQ(ws.StringGrid4.Cell(1, 1), "0");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ExactMode, SingularInverseShowsTheZeroDeterminantMessageAndWritesNothing)
{
    EXPECT_EQ(Inverse({{"1/2", "1"}, {"1", "2"}}), Rows(2, std::vector<std::string>(2, "old")));
    EXPECT_EQ(dialogs.messages, (std::vector<FakeDialogs::Message>{
                                    {kZeroDeterminant, "Informacja", Dialogs::Icon::Information}}));
}

TEST_F(ExactMode, ProductOfFractions)
{
    // ScrollBar6 sets the rows of the left matrix, ScrollBar7 the columns of the right one, and
    // ScrollBar5 the size they share. The first result is 3/8 - 1/15 = 37/120.
    ws.ScrollBar6.SetPosition(1);
    ws.ScrollBar5.SetPosition(2);
    ws.ScrollBar7.SetPosition(2);
    FillRows(ws.StringGrid6, {{"1/2", "1/3"}});
    FillRows(ws.StringGrid7, {{"3/4", "0.5"}, {"-1/5", "3"}});
    ws.BitBtn4Click();
    EXPECT_EQ(RowsOf(ws.StringGrid8), (Rows{{"37/120", "5/4"}}));
}

// A large inverse goes through the progress path, and a cancel there writes nothing.
TEST_F(ExactMode, LargeInverseRunsThroughTheProgressPathAndCancelWritesNothing)
{
    const Rows cells = Unimodular(60);
    // The fake cancels before it calls the work but still counts the run, so the second pass
    // brings longRuns to 2.
    dialogs.cancelLongWork = true;
    EXPECT_EQ(Inverse(cells), Rows(60, std::vector<std::string>(60, "old")));
    EXPECT_EQ(dialogs.longRuns, 1);
    dialogs.cancelLongWork = false;
    const Rows inverse = Inverse(cells);
    EXPECT_EQ(dialogs.longRuns, 2);
    // The entries 2 and 3 below the diagonal give -2 in row 1 and then -3 * -2 = 6 in row 2.
    EXPECT_EQ(inverse[1][0], "-2");
    EXPECT_EQ(inverse[2][0], "6");
}

// The progress path is taken by what the numbers cost, not by the cell count alone.
TEST_F(ExactMode, DigitHeavyWorkTakesTheProgressPath)
{
    Rows heavy = Unimodular(12);
    // Zeros after the point leave the values as they were and add 200 digits to each cell, so only
    // the cost differs.
    for (auto& row : heavy)
        for (auto& cell : row)
            cell += "." + std::string(200, '0');
    EXPECT_EQ(Determinant(Unimodular(12)), "1");
    EXPECT_EQ(dialogs.longRuns, 0);
    EXPECT_EQ(Determinant(heavy), "1");
    EXPECT_EQ(dialogs.longRuns, 1);
    EXPECT_EQ(Inverse(heavy)[1][0], "-2");
    EXPECT_EQ(dialogs.longRuns, 2);
}

TEST(AutomaticHint, FractionsAndLongIntegersOnly)
{
    const char previous = DecimalSeparator;
    DecimalSeparator = '.';
    // A hint keeps at most 15 significant digits, hence the fifteen threes for 1/3. A short
    // integer, a zero denominator and a word give an empty hint.
    const struct {
        const char* text;
        const char* hint;
    } cases[] = {
        {"-3/4", "-0.75"}, {"1/3", "0.333333333333333"},
        {"7", ""},         {"12345678901234567890", "1.23456789012346E19"},
        {"1/0", ""},       {"old", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutomaticHint(c.text), c.hint) << c.text;
    DecimalSeparator = previous;
}

} // namespace
