/*
 * Checks what a user is told when a compute command met cells that held no number and took them as
 * 0. The first half hands made-up cells to ZeroedCellsText; the second sizes and fills a
 * Workspace, runs a command and compares the status line, the list from TakeZeroedCells and the
 * grid itself. Cells are written two ways here: the list gives column then row, the text gives row
 * then column, so "1:2,1" and A(1,2) are the same cell.
 */
#include "errors.h"
#include "fake_dialogs.h"
#include "fp_status.h"
#include "grid_rows.h"
#include "grids/zeroed_cells.h"
#include "numbers/number_text.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// ---- The status line's text ------------------------------------------------------------

struct TextCase {
    const char* name;
    int count; // cells of A, (1,1), (1,2), ... row by row in rows of 20
    std::string text;
};

// The number counted is one less than the cells. It takes "inne" when it ends in 2, 3 or 4, unless
// it ends in 12, 13 or 14; otherwise it takes "innych". So 22 and 104 go with the first, 12, 14
// and 112 with the second. A lone second cell is named rather than counted.
const TextCase kTextCases[] = {
    {"NoneSaysNothing", 0, ""},
    {"OneCellSingular", 1, "Komórka A(1,1) nie zawierała liczby – przyjęto 0."},
    {"TwoCellsBothNamed", 2, "Komórki A(1,1) i A(1,2) nie zawierały liczb – przyjęto 0."},
    {"ThreeCellsOneNamedTwoCounted", 3,
     "Komórki A(1,1) i 2 inne nie zawierały liczb – przyjęto 0."},
    {"FiveCellsFourCounted", 5, "Komórki A(1,1) i 4 inne nie zawierały liczb – przyjęto 0."},
    {"SixCellsFiveCounted", 6, "Komórki A(1,1) i 5 innych nie zawierały liczb – przyjęto 0."},
    {"ThirteenCellsTwelveCounted", 13,
     "Komórki A(1,1) i 12 innych nie zawierały liczb – przyjęto 0."},
    {"FifteenCellsFourteenCounted", 15,
     "Komórki A(1,1) i 14 innych nie zawierały liczb – przyjęto 0."},
    {"TwentyThreeCellsTwentyTwoCounted", 23,
     "Komórki A(1,1) i 22 inne nie zawierały liczb – przyjęto 0."},
    {"HundredThirteenCellsHundredTwelveCounted", 113,
     "Komórki A(1,1) i 112 innych nie zawierały liczb – przyjęto 0."},
    {"HundredFiveCellsHundredFourCounted", 105,
     "Komórki A(1,1) i 104 inne nie zawierały liczb – przyjęto 0."},
};

class ZeroedText : public testing::TestWithParam<TextCase> {};

TEST_P(ZeroedText, NamesTheFirstCellsAndCountsTheRest)
{
    CellGrid grid;
    grid.SetCell(0, 0, "A");
    std::vector<ZeroedCell> cells;
    // For 23 cells the last i is 22, which gives column 3 of row 2.
    for (int i = 0; i < GetParam().count; ++i)
        cells.push_back({&grid, i % 20 + 1, i / 20 + 1});
    EXPECT_EQ(ZeroedCellsText(cells), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Counts, ZeroedText, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each cell takes its letter from its own grid, and its column and row change places in the text.
TEST(ZeroedText, NamesEachCellByItsMatrixRowFirst)
{
    CellGrid a, b;
    a.SetCell(0, 0, "A");
    b.SetCell(0, 0, "B");
    // Column 3 of row 2 of A, column 1 of row 4 of B.
    EXPECT_EQ(ZeroedCellsText({{&a, 3, 2}, {&b, 1, 4}}),
              "Komórki A(2,3) i B(4,1) nie zawierały liczb – przyjęto 0.");
}

// ---- What each compute command reports --------------------------------------------------

// Large enough that the product and the inverse leave the GUI thread.
constexpr int kLarge = 200;

// The window model with the point as separator.
class ZeroedByCommand : public testing::Test {
protected:
    void SetUp() override
    {
        m_previousSeparator = DecimalSeparator;
        DecimalSeparator = '.';
        for (SizeBar* bar : ws.SizeBars())
            bar->SetMax(kLarge);
        // The messages quote the corner letters, so these have to be written before a command
        // runs.
        ws.WriteCornerTexts();
        ws.LayOutAllTabs();
    }
    // Runs even after a failed assertion, so neither the global separator nor floating-point
    // errors from an overflow reach the next test.
    void TearDown() override
    {
        DecimalSeparator = m_previousSeparator;
        ClearFpErrors();
    }

    FakeDialogs dialogs;
    Workspace ws{dialogs};

private:
    char m_previousSeparator = '.';
};

struct CommandCase {
    const char* name;
    // Fills the grids, sets the bars and the mode, and runs the command.
    std::function<void(Workspace&)> run;
    std::vector<std::string> zeroed; // "grid number:col,row", in reading order
    std::string status;
    int longRuns = 0; // the work went off the window's thread
};

class ZeroedCommand : public ZeroedByCommand, public testing::WithParamInterface<CommandCase> {
protected:
    // Turns each grid pointer into its place in Grids() plus one, so failures print readable text.
    // A pointer that matches none of the first eight shows as 0.
    std::vector<std::string> Names(const std::vector<ZeroedCell>& cells)
    {
        std::vector<std::string> names;
        for (const ZeroedCell& cell : cells) {
            int number = 0;
            for (int i = 0; i < 8; ++i)
                if (ws.Grids()[i] == cell.grid)
                    number = i + 1;
            names.push_back(std::to_string(number) + ":" + std::to_string(cell.col) + "," +
                            std::to_string(cell.row));
        }
        return names;
    }
};

void Determinant(Workspace& ws, const Rows& rows)
{
    ws.ScrollBar1.SetPosition(static_cast<int>(rows.size()));
    FillRows(ws.StringGrid1, rows);
    ws.BitBtn1Click();
}

// Row and column count from 1, as in the messages. The rows come in by value, so the caller's stay
// as they are.
Rows WithText(Rows rows, int row, int col, const std::string& text)
{
    rows[row - 1][col - 1] = text;
    return rows;
}

void Inverse(Workspace& ws, const Rows& rows)
{
    ws.ScrollBar4.SetPosition(static_cast<int>(rows.size()));
    FillRows(ws.StringGrid4, rows);
    ws.BitBtn3Click();
}

// Bar 5 is the size the factors share, taken from the rows of b; each row of a must have that many
// cells. b needs at least one row, since b[0] gives the column count.
void Product(Workspace& ws, const Rows& a, const Rows& b)
{
    ws.ScrollBar6.SetPosition(static_cast<int>(a.size()));
    ws.ScrollBar5.SetPosition(static_cast<int>(b.size()));
    ws.ScrollBar7.SetPosition(static_cast<int>(b[0].size()));
    FillRows(ws.StringGrid6, a);
    FillRows(ws.StringGrid7, b);
    ws.BitBtn4Click();
}

Rows Ones(int rows, int cols)
{
    return Rows(rows, std::vector<std::string>(cols, "1"));
}

// Everything off the diagonal is 1. At order 200 a diagonal of 900 outweighs the 199 ones beside
// it in each row, so the matrix has an inverse, also after one of those ones is read as 0.
Rows Diagonal(int n, const std::string& value)
{
    Rows rows = Ones(n, n);
    for (int i = 0; i < n; ++i)
        rows[i][i] = value;
    return rows;
}

const CommandCase kCommandCases[] = {
    {"DeterminantNamesTheCellsInReadingOrder",
     [](Workspace& ws) {
         Determinant(ws, {{"1", "x", "0"}, {"0", "1", "0"}, {"", "0", "1"}});
     },
     {"1:2,1", "1:1,3"},
     "Komórki A(1,2) i A(3,1) nie zawierały liczb – przyjęto 0."},
    {"DeterminantOfNumbersOnlySaysNothing",
     [](Workspace& ws) {
         // Must be gone afterwards: a command without such cells still replaces the line.
         ws.StatusLine = "an earlier command's line";
         Determinant(ws, {{"1", "2"}, {"3", "4"}});
     },
     {},
     ""},
    {"DeterminantInTheExactMode",
     [](Workspace& ws) {
         // In this mode 1/2 is a number, so only the question mark is reported.
         ws.Display.FWyswWart = kExactMode;
         Determinant(ws, {{"1/2", "?"}, {"0", "1"}});
     },
     {"1:2,1"},
     "Komórka A(1,2) nie zawierała liczby – przyjęto 0."},
    {"InverseReadsOnlyItsInput",
     [](Workspace& ws) {
         // Reading the word as 0 leaves a row of zeros, so there is no inverse, yet the cell is
         // still reported.
         Inverse(ws, {{"2", "0"}, {"0", "two"}});
     },
     {"4:2,2"},
     "Komórka A(2,2) nie zawierała liczby – przyjęto 0."},
    {"ProductNamesBothFactors",
     [](Workspace& ws) {
         Product(ws, {{"a", "1"}}, {{"2"}, {"b"}});
     },
     {"6:1,1", "7:1,2"},
     "Komórki A(1,1) i B(2,1) nie zawierały liczb – przyjęto 0."},
    {"ProductInTheExactMode",
     [](Workspace& ws) {
         ws.Display.FWyswWart = kExactMode;
         Product(ws, {{"1", "1"}}, {{"-"}, {"1/3"}});
     },
     {"7:1,1"},
     "Komórka B(1,1) nie zawierała liczby – przyjęto 0."},
    {"LargeProductOffTheWindowThread",
     [](Workspace& ws) {
         Product(ws, WithText(Ones(kLarge, kLarge), 3, 5, "x"),
                 WithText(Ones(kLarge, kLarge), kLarge, kLarge, "y"));
     },
     {"6:5,3", "7:200,200"},
     "Komórki A(3,5) i B(200,200) nie zawierały liczb – przyjęto 0.",
     1},
    {"LargeInverseOffTheWindowThread",
     [](Workspace& ws) { Inverse(ws, WithText(Diagonal(kLarge, "900"), 7, 2, "")); },
     {"4:2,7"},
     // The note of an exact determinant follows on the same line.
     "Komórka A(7,2) nie zawierała liczby – przyjęto 0. Macierz jest stopnia większego niż 15, "
     "dlatego jej wyznacznik obliczono dokładnie, a wynik zaokrąglono jeden raz.",
     1},
    {"FailedCommandStillTells",
     [](Workspace& ws) {
         // Each factor fits, but 1E3000 times 1E3000 is 1E6000 and overflows. The exception is
         // caught here so the shared test can still check the report.
         EXPECT_THROW(Product(ws, {{"1E3000", "q"}}, {{"1E3000"}, {"1"}}), EOverflow);
     },
     {"6:2,1"},
     "Komórka A(1,2) nie zawierała liczby – przyjęto 0."},
};

TEST_P(ZeroedCommand, TellsWhichCellsBecameZeroAndHandsThemOverOnce)
{
    GetParam().run(ws);
    EXPECT_EQ(dialogs.longRuns, GetParam().longRuns);
    EXPECT_EQ(ws.StatusLine, GetParam().status);
    const std::vector<ZeroedCell> cells = ws.TakeZeroedCells();
    EXPECT_EQ(Names(cells), GetParam().zeroed);
    // The 0 has to stand in the grid itself, not just in the calculation.
    for (const ZeroedCell& cell : cells)
        EXPECT_EQ(cell.grid->Cell(cell.col, cell.row), "0");
    EXPECT_TRUE(ws.TakeZeroedCells().empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, ZeroedCommand, testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first command's list is never taken, so one that kept growing would show A(1,2) as well.
TEST_F(ZeroedByCommand, TheNextCommandReportsOnlyItsOwnCells)
{
    Determinant(ws, {{"x", "1"}, {"1", "1"}});
    Determinant(ws, {{"1", "1"}, {"y", "1"}});
    EXPECT_EQ(ws.StatusLine, "Komórka A(2,1) nie zawierała liczby – przyjęto 0.");
    EXPECT_EQ(ws.TakeZeroedCells(), (std::vector<ZeroedCell>{{&ws.StringGrid1, 1, 2}}));
}

} // namespace
