/*
 * Drives the determinant, inverse and product commands of a Workspace and checks what they leave
 * in the result box or grid, in the source cells, on the status line and in a fake set of dialogs.
 * A test sets the order on a scroll bar, fills the grid with text, scripts the dialog answers and
 * only then calls the click method, because the click runs the whole command. Result grids are
 * mostly prefilled with "old", so a command that must write nothing can be told from one that
 * wrote. Expected values come from hand-sized cases, closed forms or a second computation in the
 * test. The fixtures at the end repeat their tests in two display formats, comparing rounded
 * results with exact ones.
 */
#include "errors.h"
#include "fake_dialogs.h"
#include "fp_status.h"
#include "grid_rows.h"
#include "inverse.h"
#include "matrix_block.h"
#include "numbers/number_text.h"
#include "scoped_separator.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// An order-n matrix given by a rule on (row, column), counted from 0.
template <class Rule> Rows Square(int n, Rule rule)
{
    // All n by n cells exist before the rule runs, so the loops only assign. The rule may return a
    // string or a literal, since either converts to the cell's text.
    Rows rows(n, std::vector<std::string>(n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            rows[r][c] = rule(r, c);
    return rows;
}

// A fresh window model with the point as separator and results in the automatic format.
class ComputeCommand : public testing::Test {
protected:
    void SetUp() override
    {
        // These settings come before LayOutAllTabs, and a fixture that changes them later has to
        // lay out again, as FarFromExact does.
        ws.Display.FWyswWart = 1;
        ws.Display.FIloscZnk = 2;
        ws.Display.FDokl = 15;
        // The two square-matrix tabs get room for order 200, the largest used here. The three
        // product bars are not raised, so tests with large factors do that themselves.
        ws.ScrollBar1.SetMax(200);
        ws.ScrollBar4.SetMax(200);
        ws.LayOutAllTabs();
    }
    // Runs after a failed or throwing test too, so floating-point error state from an overflow
    // case is not carried into the next test.
    void TearDown() override { ClearFpErrors(); }

    // Takes the order from the number of rows, so the rows must form a square. The bar is set
    // before the cells are filled, so that the grid has its order first.
    void SetDeterminant(const Rows& rows)
    {
        ws.ScrollBar1.SetPosition(static_cast<int>(rows.size()));
        FillRows(ws.StringGrid1, rows);
    }
    void SetInverse(const Rows& rows)
    {
        ws.ScrollBar4.SetPosition(static_cast<int>(rows.size()));
        FillRows(ws.StringGrid4, rows);
        // Marks each result cell with "old". A refused, declined, cancelled or overflowing inverse
        // must leave these marks, which an empty grid could not show.
        FillRows(ws.StringGrid5,
                 Square(static_cast<int>(rows.size()), [](int, int) { return "old"; }));
    }

    // Declaration order matters: members are built from top to bottom, so the separator is in
    // force and the dialogs exist before the workspace takes them. Destruction runs the other way,
    // and the workspace goes first.
    const ScopedDecimalSeparator point{'.'};
    FakeDialogs dialogs;
    Workspace ws{dialogs};
};

// Compared as the end of the status line rather than the whole of it, because other text may stand
// before it.
const std::string kExactNote =
    "Macierz jest stopnia większego niż 15, dlatego jej wyznacznik obliczono dokładnie, "
    "a wynik zaokrąglono jeden raz.";
const std::string kZeroDeterminant =
    "Wyznacznik macierzy jest równy 0\nNie można obliczyć dla tej macierzy macierzy odwrotnej";

// ---- Determinant ------------------------------------------------------------------------

struct DeterminantCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    Rows cells;
    std::string shown;
};

// Adds only the parameter to the shared fixture. The separate class gives these cases their own
// suite name, as with Inverse and Product below.
class Determinant : public ComputeCommand, public testing::WithParamInterface<DeterminantCase> {};

TEST_P(Determinant, ShowsTheExpansionValue)
{
    SetDeterminant(GetParam().cells);
    ws.BitBtn1Click();
    EXPECT_EQ(ws.Edit1, GetParam().shown);
    EXPECT_TRUE(dialogs.messages.empty());
}

// TwoByTwo is 1*4 - 2*3 = -2. In the order-three case the minor beside 1E30 is 1*1 - 1*1 = 0, and
// the rest is -5*(2-3) + 7*(2-3) = 5 - 7 = -2.
const DeterminantCase kDeterminantCases[] = {
    {"TwoByTwo", {{"1", "2"}, {"3", "4"}}, "-2"},
    // The 1E30 terms cancel before the small ones arrive; another order would lose them.
    {"OrderThreeCancelsFirstTermsFirst",
     {{"1E30", "5", "7"}, {"2", "1", "1"}, {"3", "1", "1"}},
     "-2"},
    {"ZeroRow", {{"1", "2", "3"}, {"0", "0", "0"}, {"4", "5", "6"}}, "0"},
    {"IdentityOfOrderEleven", Square(11, [](int r, int c) { return r == c ? "1" : "0"; }), "1"},
};

INSTANTIATE_TEST_SUITE_P(Values, Determinant, testing::ValuesIn(kDeterminantCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComputeCommand, DeterminantTurnsNonNumbersIntoZeroBeforeComputing)
{
    SetDeterminant({{"abc", "2"}, {"3", "4"}});
    ws.BitBtn1Click();
    // The replacement is visible in the source grid, not just used inside the computation. With 0
    // in that cell the value is 0*4 - 2*3 = -6.
    EXPECT_EQ(ws.StringGrid1.Cell(1, 1), "0");
    EXPECT_EQ(ws.Edit1, "-6");
}

TEST_F(ComputeCommand, DeterminantOverflowLeavesResultBoxButKeepsReplacedCells)
{
    ws.Edit1 = "7";
    // Each cell fits an 80-bit number and so does the product of two, 1E4000, but the third factor
    // gives 1E6000, past the limit of about 1.19E4932. The error therefore arises in the
    // arithmetic, not while the text is read.
    SetDeterminant({{"1E2000", "x", "0"}, {"0", "1E2000", "0"}, {"0", "0", "1E2000"}});
    try {
        ws.BitBtn1Click();
        // FAIL returns from the test, so the checks after the catch run only when the overflow was
        // really thrown.
        FAIL() << "no error";
    } catch (const EOverflow& e) {
        EXPECT_EQ(e.Message(), "Floating point overflow");
    }
    EXPECT_EQ(ws.Edit1, "7");
    // Cell takes the column first and counts from 1: the "x" in the first row, second column is
    // Cell(2, 1). Cells are replaced while being read, before the arithmetic fails, so the "0"
    // stays.
    EXPECT_EQ(ws.StringGrid1.Cell(2, 1), "0");
}

// Upper triangular with 1..n on the diagonal: every subtree off the diagonal starts with a
// zero, so the expansion ends at once and the value is n! exactly. A tenth above the diagonal
// is no binary fraction, so the exact shortcut stays out and the order's own path is taken.
Rows Triangular(int n)
{
    // The branches build strings explicitly because a conditional expression needs one common type
    // for a literal and the result of to_string.
    return Square(n, [](int r, int c) {
        return c < r ? std::string("0") : c == r ? std::to_string(r + 1) : std::string("0.1");
    });
}

// Small integers at orders the expansion could not finish: every step of it would be exact,
// so the exact value comes at once, with no question and no notice.
TEST_F(ComputeCommand, DeterminantOfSmallIntegersIsExactAtOnceAtAnyOrder)
{
    ws.ScrollBar1.SetMax(20);
    struct Case {
        Rows cells;
        std::string shown;
    };
    // Both matrices are a multiple of the identity plus a matrix of ones. For order 13 that is 8
    // times the identity, with eigenvalue 8 twelve times and 8 + 13 = 21 once. For order 20 it is
    // -2 times the identity, with -2 nineteen times and -2 + 20 = 18 once.
    const Case cases[] = {
        // Digits, nine on the diagonal and one elsewhere: 8^12 * 21.
        {Square(13, [](int r, int c) { return r == c ? "9" : "1"; }), "1443109011456"},
        // Signs, -1 on the diagonal and 1 elsewhere: 18 * (-2)^19.
        {Square(20, [](int r, int c) { return r == c ? "-1" : "1"; }), "-9437184"},
    };
    for (const Case& c : cases) {
        SetDeterminant(c.cells);
        ws.BitBtn1Click();
        EXPECT_EQ(ws.Edit1, c.shown);
    }
    // The fake dialogs collect over both cases, so one check after the loop covers them together.
    EXPECT_TRUE(dialogs.yesNoQuestions.empty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.longRuns, 0);
}

TEST_F(ComputeCommand, DeterminantOfOrderThirteenAsksFirstAndDeclinedComputesNothing)
{
    ws.Edit1 = "7";
    SetDeterminant(Triangular(13));
    // The answer has to be queued before the click, since the question is asked and answered
    // inside it.
    dialogs.yesNoAnswers = {false};
    ws.BitBtn1Click();
    ASSERT_EQ(dialogs.yesNoQuestions.size(), 1u);
    // Only the fixed parts of the question are compared. The estimated time between them is left
    // open, so the test does not depend on a particular figure.
    EXPECT_NE(dialogs.yesNoQuestions[0].find("stopnia 13 potrwa około "), std::string::npos)
        << dialogs.yesNoQuestions[0];
    EXPECT_NE(dialogs.yesNoQuestions[0].find("Czy kontynuować?"), std::string::npos);
    EXPECT_EQ(dialogs.longRuns, 0);
    EXPECT_EQ(ws.Edit1, "7");
}

// Order 15 is the last one that still takes the expansion: the value is 15!, and no exact-value
// note is expected. Accepting the question must lead to exactly one long run.
TEST_F(ComputeCommand, DeterminantOfOrderFifteenConfirmedRunsAsLongWork)
{
    SetDeterminant(Triangular(15));
    dialogs.yesNoAnswers = {true};
    ws.BitBtn1Click();
    EXPECT_EQ(dialogs.yesNoQuestions.size(), 1u);
    EXPECT_EQ(dialogs.longRuns, 1);
    EXPECT_EQ(ws.Edit1, "1307674368000");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ComputeCommand, DeterminantCancelledLeavesResultBoxUnchanged)
{
    ws.Edit1 = "7";
    SetDeterminant(Triangular(14));
    dialogs.yesNoAnswers = {true};
    dialogs.cancelLongWork = true;
    ws.BitBtn1Click();
    // The run counts as started even though it is cancelled. This separates cancelling from
    // declining, where the count stays 0; in both cases the old "7" must survive.
    EXPECT_EQ(dialogs.longRuns, 1);
    EXPECT_EQ(ws.Edit1, "7");
}

// Together with the order-13 test this fixes the threshold: 12 runs without asking, 13 asks first.
// The value is 12!.
TEST_F(ComputeCommand, DeterminantOfOrderTwelveRunsWithoutQuestion)
{
    SetDeterminant(Triangular(12));
    ws.BitBtn1Click();
    EXPECT_TRUE(dialogs.yesNoQuestions.empty());
    EXPECT_EQ(ws.Edit1, "479001600");
}

// From order 16 the value is the exact determinant rounded once, and the user is told so once.
TEST_F(ComputeCommand, DeterminantAboveFifteenIsExactRoundedOnceAndSaysSoOnce)
{
    // Order 16 is the first above the limit. Orders 128 and 130 give values too long for 15
    // figures, so they also check the rounding and the exponent form.
    for (int n : {16, 128, 130}) {
        dialogs.messages.clear();
        // Bidiagonal 2/0.1 with rows 0 and 1 swapped: the determinant is -2^n.
        Rows rows = Square(n, [](int r, int c) { return c == r ? "2" : c == r + 1 ? "0.1" : ""; });
        // The unswapped matrix has zeros below its diagonal of twos, so its determinant is 2^n.
        // One row swap changes the sign, which shows that the sign is carried through: for 16 the
        // result is -65536.
        std::swap(rows[0], rows[1]);
        SetDeterminant(rows);
        ws.BitBtn1Click();
        const std::string power = n == 16    ? "-65536"
                                  : n == 128 ? "-3.40282366920938E38"
                                             : "-1.36112946768375E39";
        EXPECT_EQ(ws.Edit1, power) << n;
        // Said on the foot line, after the cells read as "0", never in a box.
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(ws.StatusLine.ends_with(" " + kExactNote)) << ws.StatusLine;
        EXPECT_EQ(ws.StringGrid1.Cell(n, 1), "0"); // empty cells were read as "0"
    }
}

// ---- Inverse ----------------------------------------------------------------------------

struct InverseCase {
    const char* name;
    Rows cells;
    Rows shown;
};

class Inverse : public ComputeCommand, public testing::WithParamInterface<InverseCase> {};

TEST_P(Inverse, WritesTheInverseIntoTheResultGrid)
{
    SetInverse(GetParam().cells);
    ws.BitBtn3Click();
    EXPECT_EQ(RowsOf(ws.StringGrid5), GetParam().shown);
    EXPECT_TRUE(dialogs.messages.empty());
    // The fake keeps plain dialogs apart from the boxes with title and icon, so both lists must be
    // empty to show that the user was told nothing.
    EXPECT_TRUE(dialogs.plain.empty());
}

// The first determinant is 4*6 - 7*2 = 10, so the entries are 6, -7, -2 and 4 divided by 10. The
// order-three determinant is -24 + 40 - 15 = 1, which is why its inverse consists of integers.
const InverseCase kInverseCases[] = {
    {"TwoByTwo", {{"4", "7"}, {"2", "6"}}, {{"0.6", "-0.7"}, {"-0.2", "0.4"}}},
    {"ZeroPivotIsRepairedByARowSwap", {{"0", "1"}, {"1", "0"}}, {{"0", "1"}, {"1", "0"}}},
    {"OrderThree",
     {{"1", "2", "3"}, {"0", "1", "4"}, {"5", "6", "0"}},
     {{"-24", "18", "5"}, {"20", "-15", "-4"}, {"-5", "4", "1"}}},
    {"Diagonal",
     {{"2", "0", "0"}, {"0", "4", "0"}, {"0", "0", "8"}},
     {{"0.5", "0", "0"}, {"0", "0.25", "0"}, {"0", "0", "0.125"}}},
};

INSTANTIATE_TEST_SUITE_P(Values, Inverse, testing::ValuesIn(kInverseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComputeCommand, InverseRefusesZeroDeterminantWithTheBox)
{
    // The first matrix is singular as typed, 1*4 - 2*2 = 0. The second becomes singular only when
    // "abc" is read as 0, so the refusal must rest on the replaced cells.
    for (const Rows& cells : {Rows{{"1", "2"}, {"2", "4"}}, Rows{{"abc", "0"}, {"0", "5"}}}) {
        // Without this the box from the first matrix would still be in the list, and the
        // comparison with exactly one message would fail.
        dialogs.messages.clear();
        SetInverse(cells);
        ws.BitBtn3Click();
        EXPECT_EQ(dialogs.messages,
                  (std::vector<FakeDialogs::Message>{
                      {kZeroDeterminant, "Informacja", Dialogs::Icon::Information}}));
        EXPECT_EQ(RowsOf(ws.StringGrid5), Rows(2, {"old", "old"}));
        EXPECT_EQ(ws.StringGrid4.Cell(1, 1), cells[0][0] == "abc" ? "0" : "1");
    }
}

// det = 3d - 7 is 2^-61 but not 0, while elimination leaves exactly 0 under the pivot:
// d is 7 * (1/3) rounded, which the elimination reproduces to the bit. (The text is one
// that the parse rule turns into exactly that value.)
TEST_F(ComputeCommand, InverseWithoutPivotThroughRoundingShowsThePlainDialog)
{
    const std::string d = "2.3333333333333333334778936229934543371200561523";
    // Volatile keeps the compiler from folding or rearranging the arithmetic, so the division and
    // the product are each rounded at run time, as in the elimination.
    volatile Extended one = 1, three = 3, seven = 7;
    // The check stops the test if the text parses to a neighbouring value. The determinant test
    // lets the matrix pass, and the failure has to come from the elimination: 1/3 is rounded,
    // times 7 gives d, and d - d leaves no pivot.
    ASSERT_EQ(ParseNumber(d), seven * (one / three)); // the fixture really is that value
    SetInverse({{"3", "1"}, {"7", d}});
    ws.BitBtn3Click();
    EXPECT_EQ(dialogs.plain, std::vector<std::string>{"Macierzy nie mozna odwrocic."});
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(RowsOf(ws.StringGrid5), Rows(2, {"old", "old"}));
}

TEST_F(ComputeCommand, InverseOverflowInDeterminantOrEliminationLeavesResultGrid)
{
    const Rows overflowInDeterminant = {
        {"1E2000", "0", "0"}, {"0", "1E2000", "0"}, {"0", "0", "1E2000"}};
    // The determinant is 1E-3000*0 - 1E3000*1, finite and not zero, so the command goes on to
    // eliminate. Dividing the first row by its pivot then gives 1E3000 / 1E-3000 = 1E6000, which
    // overflows.
    const Rows overflowInDivision = {{"1E-3000", "1E3000"}, {"1", "0"}};
    for (const Rows& cells : {overflowInDeterminant, overflowInDivision}) {
        SetInverse(cells);
        // The inner catch checks the message and throws again, because EXPECT_THROW looks only at
        // the type and would see nothing if the exception ended there.
        EXPECT_THROW(
            {
                try {
                    ws.BitBtn3Click();
                } catch (const EOverflow& e) {
                    EXPECT_EQ(e.Message(), "Floating point overflow");
                    throw;
                }
            },
            EOverflow);
        EXPECT_EQ(RowsOf(ws.StringGrid5),
                  Rows(cells.size(), std::vector<std::string>(cells.size(), "old")));
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ComputeCommand, InverseAboveFifteenTestsTheExactDeterminantAndSaysSo)
{
    Rows rows = Square(16, [](int r, int c) { return c == r ? "2" : c == r + 1 ? "0.1" : "0"; });
    // A zero row makes the determinant exactly 0 at the first order that takes the exact path. The
    // note must appear along with the refusal, as the exact value decided it.
    rows[15] = std::vector<std::string>(16, "0");
    SetInverse(rows);
    ws.BitBtn3Click();
    EXPECT_EQ(dialogs.messages, (std::vector<FakeDialogs::Message>{
                                    {kZeroDeterminant, "Informacja", Dialogs::Icon::Information}}));
    EXPECT_TRUE(ws.StatusLine.ends_with(kExactNote)) << ws.StatusLine;
    EXPECT_EQ(RowsOf(ws.StringGrid5), Rows(16, std::vector<std::string>(16, "old")));
}

TEST_F(ComputeCommand, InverseOfOrderThirteenDeclinedChangesNothing)
{
    SetInverse(Triangular(13));
    dialogs.yesNoAnswers = {false};
    ws.BitBtn3Click();
    EXPECT_EQ(dialogs.yesNoQuestions.size(), 1u);
    EXPECT_EQ(RowsOf(ws.StringGrid5), Rows(13, std::vector<std::string>(13, "old")));
}

// ---- Product ----------------------------------------------------------------------------

struct ProductCase {
    const char* name;
    Rows a, b, shown;
};

class Product : public ComputeCommand, public testing::WithParamInterface<ProductCase> {
protected:
    // Bar 6 holds the rows of the first factor, bar 5 the shared dimension and bar 7 the columns
    // of the second. The first factor must have as many columns as the second has rows, and the
    // second needs at least one row because b[0] is read.
    void SetFactors(const Rows& a, const Rows& b)
    {
        ws.ScrollBar6.SetPosition(static_cast<int>(a.size()));
        ws.ScrollBar5.SetPosition(static_cast<int>(b.size()));
        ws.ScrollBar7.SetPosition(static_cast<int>(b[0].size()));
        FillRows(ws.StringGrid6, a);
        FillRows(ws.StringGrid7, b);
        FillRows(ws.StringGrid8, Rows(a.size(), std::vector<std::string>(b[0].size(), "old")));
    }
};

TEST_P(Product, WritesDotProductsIntoTheResultGrid)
{
    SetFactors(GetParam().a, GetParam().b);
    ws.BitBtn4Click();
    EXPECT_EQ(RowsOf(ws.StringGrid8), GetParam().shown);
}

// The first case is 1*5 + 2*6 = 17 and 3*5 + 4*6 = 39. In the last one "x" gives 1*0 + 1*3 = 3,
// while the other column is unaffected: 2 + 4 = 6.
const ProductCase kProductCases[] = {
    {"TwoByTwoTimesColumn", {{"1", "2"}, {"3", "4"}}, {{"5"}, {"6"}}, {{"17"}, {"39"}}},
    {"OneByOne", {{"2"}}, {{"3"}}, {{"6"}}},
    {"ZeroRowGivesZeroRow",
     {{"0", "0"}, {"1", "2"}},
     {{"1", "2"}, {"3", "4"}},
     {{"0", "0"}, {"7", "10"}}},
    // The non-number counts as 0 in every dot product that uses it.
    {"NonNumberCountsAsZero", {{"1", "1"}}, {{"x", "2"}, {"3", "4"}}, {{"3", "6"}}},
};

INSTANTIATE_TEST_SUITE_P(Values, Product, testing::ValuesIn(kProductCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Product, NonNumbersBecomeZeroInBothFactors)
{
    SetFactors({{"a", "1"}}, {{"2"}, {"b"}});
    ws.BitBtn4Click();
    EXPECT_EQ(ws.StringGrid6.Cell(1, 1), "0");
    EXPECT_EQ(ws.StringGrid7.Cell(1, 2), "0");
    EXPECT_EQ(RowsOf(ws.StringGrid8), (Rows{{"0"}}));
}

TEST_F(Product, OverflowLeavesResultGridButKeepsReplacedCells)
{
    // Both 1E3000 cells can be read, but their product 1E6000 cannot be held. The "q" next to the
    // first one has been replaced by then, while the result grid still holds its mark.
    SetFactors({{"1E3000", "q"}}, {{"1E3000"}, {"1"}});
    EXPECT_THROW(ws.BitBtn4Click(), EOverflow);
    EXPECT_EQ(RowsOf(ws.StringGrid8), (Rows{{"old"}}));
    EXPECT_EQ(ws.StringGrid6.Cell(2, 1), "0");
}

// ---- Large products and inverses: off the GUI thread, the same texts ---------------------

// Order 200 is past the size where the wait would be felt, so these run as long work.
constexpr int kLarge = 200;

// Short decimal texts with a spread of magnitudes, and two cells that are no number.
Rows LargeFactor(int seed)
{
    Rows rows = Square(kLarge, [seed](int r, int c) {
        // For seeds that are not negative, v runs from -48 to 48, the decimal digit from 0 to 9
        // and the exponent from -2 to 2. With seed 1 the first cell is "-47.1e-1". The fixed rule
        // makes failures repeatable.
        const int v = (r * 31 + c * 17 + seed) % 97 - 48;
        return std::to_string(v) + "." + std::to_string((r + c + seed) % 10) + "e" +
               std::to_string((r * c + seed) % 5 - 2);
    });
    // These two are checked later as Cell(6, 4) and Cell(199, 200), column first, so moving them
    // means changing those checks too.
    rows[3][5] = "x";
    rows[kLarge - 1][kLarge - 2] = "";
    return rows;
}

// Flattens row by row, so the entry at row r and column c of a large matrix is values[r * kLarge +
// c]. What is no number becomes 0, which matches how the commands read their cells.
std::vector<Extended> Values(const Rows& rows)
{
    std::vector<Extended> values;
    for (const auto& row : rows)
        for (const std::string& text : row)
            values.push_back(IsNumber(text) ? ParseNumber(text) : 0);
    return values;
}

TEST_F(Product, LargeProductRunsAsLongWorkWithTheTextsOfThePlainDotProducts)
{
    ws.ScrollBar5.SetMax(kLarge);
    ws.ScrollBar6.SetMax(kLarge);
    ws.ScrollBar7.SetMax(kLarge);
    const Rows a = LargeFactor(1), b = LargeFactor(2);
    SetFactors(a, b);
    ws.BitBtn4Click();
    EXPECT_EQ(dialogs.longRuns, 1);

    const std::vector<Extended> x = Values(a), y = Values(b);
    Rows expected(kLarge, std::vector<std::string>(kLarge));
    for (int i = 0; i < kLarge; ++i) {
        for (int j = 0; j < kLarge; ++j) {
            Extended s = 0;
            for (int t = 0; t < kLarge; ++t)
                s = x[i * kLarge + t] * y[t * kLarge + j] + s;
            expected[i][j] = FormatNumber(s, FloatFormat::General, 15, 0);
        }
    }
    EXPECT_EQ(RowsOf(ws.StringGrid8), expected);
    for (CellGrid* grid : {&ws.StringGrid6, &ws.StringGrid7}) {
        EXPECT_EQ(grid->Cell(6, 4), "0");
        EXPECT_EQ(grid->Cell(kLarge - 1, kLarge), "0");
    }
}

TEST_F(Product, LargeProductCancelledOrOverflowingWritesNoResult)
{
    ws.ScrollBar5.SetMax(kLarge);
    ws.ScrollBar6.SetMax(kLarge);
    ws.ScrollBar7.SetMax(kLarge);
    const Rows old(kLarge, std::vector<std::string>(kLarge, "old"));
    Rows a = LargeFactor(3);
    SetFactors(a, LargeFactor(4));
    dialogs.cancelLongWork = true;
    ws.BitBtn4Click();
    EXPECT_EQ(dialogs.longRuns, 1);
    EXPECT_EQ(RowsOf(ws.StringGrid8), old);

    // The overflow case follows the cancelled one in the same workspace, so it also shows that a
    // cancelled run does not block the next. SetFactors puts the "old" marks back first.
    dialogs.cancelLongWork = false;
    a[0][0] = "1E3000";
    Rows b = LargeFactor(4);
    b[0][0] = "1E3000";
    SetFactors(a, b);
    EXPECT_THROW(ws.BitBtn4Click(), EOverflow);
    EXPECT_EQ(RowsOf(ws.StringGrid8), old);
    EXPECT_EQ(ws.StringGrid6.Cell(6, 4), "0"); // read before the error, so replaced
}

TEST_F(ComputeCommand, LargeInverseRunsAsLongWorkWithTheEliminationsTexts)
{
    ws.ScrollBar4.SetMax(kLarge);
    Rows rows = LargeFactor(5);
    for (int i = 0; i < kLarge; ++i)
        rows[i][i] = "900"; // far from singular
    SetInverse(rows);
    ws.BitBtn3Click();
    EXPECT_EQ(dialogs.longRuns, 1);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(ws.StatusLine.ends_with(kExactNote)) << ws.StatusLine;

    const std::vector<Extended> values = Values(rows);
    // The block is twice as wide as the matrix. The test fills only the left half, and the inverse
    // is read from column kLarge onward, so the two halves must not be confused.
    MatrixBlock block = MatrixBlock::AllocRows(kLarge + 1, 2 * kLarge + 1);
    for (int r = 0; r < kLarge; ++r)
        for (int c = 0; c < kLarge; ++c)
            block.Rows()[r][c] = values[r * kLarge + c];
    ASSERT_EQ(GaussJordanInvert(block.Rows(), kLarge, 1), InverseOutcome::Inverted);
    Rows expected(kLarge, std::vector<std::string>(kLarge));
    for (int r = 0; r < kLarge; ++r)
        for (int c = 0; c < kLarge; ++c)
            expected[r][c] = FormatNumber(block.Rows()[r][kLarge + c], FloatFormat::General, 15, 0);
    EXPECT_EQ(RowsOf(ws.StringGrid5), expected);
    EXPECT_EQ(ws.StringGrid4.Cell(6, 4), "0");
}

TEST_F(ComputeCommand, LargeInverseRefusedOrCancelledWritesNoResult)
{
    ws.ScrollBar4.SetMax(kLarge);
    const Rows old(kLarge, std::vector<std::string>(kLarge, "old"));
    Rows rows = LargeFactor(6);
    rows[7] = rows[2]; // equal rows: the determinant is exactly zero
    SetInverse(rows);
    ws.BitBtn3Click();
    EXPECT_EQ(dialogs.messages, (std::vector<FakeDialogs::Message>{
                                    {kZeroDeterminant, "Informacja", Dialogs::Icon::Information}}));
    EXPECT_TRUE(ws.StatusLine.ends_with(kExactNote)) << ws.StatusLine;
    EXPECT_EQ(RowsOf(ws.StringGrid5), old);

    // The second half needs a new matrix with distinct rows and an empty message list. The
    // cancelled command must then show no box at all, not even the refusal.
    dialogs.messages.clear();
    dialogs.cancelLongWork = true;
    SetInverse(LargeFactor(7));
    ws.BitBtn3Click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(RowsOf(ws.StringGrid5), old);
}

// ---- Far from the exact result ----------------------------------------------------------

// Hilbert's matrix of order n, as fractions the exact reading takes exactly.
Rows Hilbert(int n)
{
    return Square(n, [](int r, int c) { return "1/" + std::to_string(r + c + 1); });
}

__int128 Binomial(int n, int k)
{
    __int128 value = 1;
    // Multiplying before dividing keeps each step whole, since after step i the value is itself a
    // binomial coefficient. For Binomial(5, 2) it goes 1*4/1 = 4, then 4*5/2 = 10. With k = 0 the
    // loop is skipped and the result is 1.
    for (int i = 1; i <= k; ++i)
        value = value * (n - k + i) / i;
    return value;
}

// Entry (i, j) of the inverse of Hilbert's matrix of order n, counted from 1, by its closed
// form: an integer.
long double HilbertInverseEntry(int n, int i, int j)
{
    // For n = 2, entry (1, 1) is 1*2*2 = 4 and entry (1, 2) is 2*1*3 = 6 with a minus sign,
    // because 1 + 2 is odd.
    const __int128 middle = Binomial(i + j - 2, i - 1);
    const __int128 value =
        (i + j - 1) * Binomial(n + i - 1, n - j) * Binomial(n + j - 1, n - i) * middle * middle;
    return static_cast<long double>((i + j) % 2 == 0 ? value : -value);
}

const std::string kFarPrefix = "Uwaga: wynik obliczony w arytmetyce 80-bitowej odbiega od "
                               "dokładnego (";

// The automatic format with its 15 figures, and the custom one with two after the point, where a
// result is far only when it shows otherwise than the exact value would.
class FarFromExact : public ComputeCommand, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // The base setup must come first: it sets the automatic format, which the parameter then
        // replaces. The second layout makes the new format and the larger product bars take
        // effect.
        ComputeCommand::SetUp();
        ws.Display.FWyswWart = static_cast<std::int8_t>(GetParam());
        ws.ScrollBar5.SetMax(200);
        ws.ScrollBar6.SetMax(200);
        ws.ScrollBar7.SetMax(200);
        ws.LayOutAllTabs();
    }
    void SetFactors(const Rows& a, const Rows& b)
    {
        ws.ScrollBar6.SetPosition(static_cast<int>(a.size()));
        ws.ScrollBar5.SetPosition(static_cast<int>(b.size()));
        ws.ScrollBar7.SetPosition(static_cast<int>(b[0].size()));
        FillRows(ws.StringGrid6, a);
        FillRows(ws.StringGrid7, b);
    }

    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can be used in a
    // member initializer.
    const bool automatic = GetParam() == 1;
};

TEST_P(FarFromExact, HilbertDeterminantsNameTheExactValue)
{
    // The exact values, from the fractions by an independent computation.
    const std::pair<int, std::string> cases[] = {
        {8, "2.73705011379151E-33"},  {9, "9.720234311925E-43"},    {10, "2.16417922643149E-53"},
        {11, "3.01909533444935E-65"}, {12, "2.63778065125355E-78"},
    };
    for (const auto& [n, exact] : cases) {
        SCOPED_TRACE(n);
        SetDeterminant(Hilbert(n));
        ws.BitBtn1Click();
        // Two figures after the point show the expansion and the exact value alike, as 0.
        EXPECT_EQ(ws.StatusLine, automatic ? kFarPrefix + "dokładnie: " + exact + ")." : "");
    }
}

TEST_P(FarFromExact, HilbertInversesNameAFarEntryAndItsExactValue)
{
    for (int n = 8; n <= 12; ++n) {
        SCOPED_TRACE(n);
        SetInverse(Hilbert(n));
        ws.BitBtn3Click();
        ASSERT_EQ(ws.StatusLine.rfind(kFarPrefix + "wiersz ", 0), 0u) << ws.StatusLine;
        int row = 0, col = 0;
        // Which entry gets named is left to the command. The test reads the row and column from
        // the text and works out the exact value for that entry alone.
        ASSERT_EQ(std::sscanf(ws.StatusLine.c_str() + kFarPrefix.size(), "wiersz %d, kolumna %d",
                              &row, &col),
                  2);
        const std::size_t value = ws.StatusLine.find("– dokładnie: ");
        ASSERT_NE(value, std::string::npos) << ws.StatusLine;
        const long double exact = HilbertInverseEntry(n, row, col);
        // The shown value has 15 figures, so rounding alone may move it by up to 5 parts in 1E15.
        // Comparing the ratio with 1 gives the same tolerance to entries of different size.
        // strtold stops at the closing bracket.
        EXPECT_NEAR(
            std::strtold(ws.StatusLine.c_str() + value + std::strlen("– dokładnie: "), nullptr) /
                exact,
            1, 1e-14)
            << ws.StatusLine;
    }
}

TEST_P(FarFromExact, ProductRowLosingTheOneInRounding)
{
    // Near 1E20 neighbouring 80-bit numbers are 8 apart, so 1E20 + 1 rounds back to 1E20 and the
    // row sums to 0. The exact sum is 1, a difference that shows in both formats.
    SetFactors({{"1E20", "1", "-1E20"}}, {{"1"}, {"1"}, {"1"}});
    ws.BitBtn4Click();
    EXPECT_EQ(RowsOf(ws.StringGrid8), Rows{{ws.FormatResult(0)}});
    EXPECT_EQ(ws.StatusLine, kFarPrefix + "wiersz 1, kolumna 1 – dokładnie: 1).");
}

TEST_P(FarFromExact, SingularMatrixWhoseRoundedExpansionIsNotZero)
{
    // The first and third rows add up to twice the second, for example 1.1 + 7.7 = 2*4.4, so the
    // decimals as typed are singular. Most of them are no binary fractions, and their rounding
    // keeps the expansion from cancelling fully.
    const Rows singular = {{"1.1", "2.2", "3.3"}, {"4.4", "5.5", "6.6"}, {"7.7", "8.8", "9.9"}};
    SetDeterminant(singular);
    ws.BitBtn1Click();
    if (automatic) {
        ASSERT_NE(ws.Edit1, "0") << "the expansion came to 0";
    }
    EXPECT_EQ(ws.StatusLine, automatic ? kFarPrefix + "dokładnie: 0)." : "");
}

TEST_P(FarFromExact, WellConditionedResultsStaySilent)
{
    // In each row the diagonal entry is larger than the other entries together, as in 2.5 against
    // 0.1 + 0.3 + 1. Such a matrix is well away from singular, and rounding errors stay small.
    const Rows decimals = {{"2.5", "0.1", "-0.3", "1"},
                           {"0.7", "3.25", "0.2", "-0.4"},
                           {"-1.1", "0.6", "4", "0.15"},
                           {"0.3", "-0.2", "0.9", "2.2"}};
    SetDeterminant(decimals);
    ws.BitBtn1Click();
    EXPECT_EQ(ws.StatusLine, "");
    SetDeterminant(Hilbert(3));
    ws.BitBtn1Click();
    EXPECT_EQ(ws.StatusLine, "");
    SetInverse(decimals);
    ws.BitBtn3Click();
    EXPECT_EQ(ws.StatusLine, "");
    SetInverse(Hilbert(4));
    ws.BitBtn3Click();
    EXPECT_EQ(ws.StatusLine, "");
    SetFactors(decimals, decimals);
    ws.BitBtn4Click();
    EXPECT_EQ(ws.StatusLine, "");
    // An exact zero computed as zero.
    SetFactors({{"0.5", "-0.25"}}, {{"1"}, {"2"}});
    ws.BitBtn4Click();
    EXPECT_EQ(RowsOf(ws.StringGrid8), Rows{{ws.FormatResult(0)}});
    EXPECT_EQ(ws.StatusLine, "");
}

// Each test of the fixture runs once per format. The value goes straight into FWyswWart, and the
// fixture treats 1 as automatic, so this naming has to agree with it.
INSTANTIATE_TEST_SUITE_P(Modes, FarFromExact, testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Automatic" : "Custom"; });

} // namespace
