/*
 * Pastes blocks of text into the workspace's grids and checks which size bars grow, which texts
 * land in the cells and what is reported when part of a block is cut off. A text goes through
 * ReadTextBlock and PasteBlock, or through PasteText, which puts a long text behind the progress
 * dialog. Within one test the fixture's workspace and fake dialogs are shared by the steps, so a
 * loop over cases has to reset the sizes and the status line itself. The last test runs both ways
 * in on twin workspaces and expects equal grids.
 */
#include "fake_dialogs.h"
#include "files/text_block.h"
#include "numbers/number_text.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

namespace {

using Positions = std::array<int, 7>; // ScrollBar1 .. ScrollBar7

class Paste : public testing::Test {
protected:
    Paste() { model.LayOutAllTabs(); }
    // Runs after the body of each test of this fixture, so a paste that puts up a message fails
    // the test even where the body does not look for one.
    ~Paste() override { EXPECT_TRUE(dialogs.messages.empty()); }

    void SetLargest(int largest)
    {
        for (SizeBar* bar : model.SizeBars())
            bar->SetMax(largest);
    }
    // Index i stands for ScrollBar i+1, so this relies on SizeBars() giving the bars in that
    // order.
    void SetPositions(const Positions& positions)
    {
        for (std::size_t i = 0; i < positions.size(); ++i)
            model.SizeBars()[i]->SetPosition(positions[i]);
    }
    // Reads the whole set back, so a comparison also catches a bar that moved although the paste
    // had no business with it.
    Positions BarPositions() const
    {
        Positions positions{};
        for (std::size_t i = 0; i < positions.size(); ++i)
            positions[i] = model.SizeBars()[i]->Position();
        return positions;
    }

    // Declared before model, whose initializer takes it: members are built in this order and
    // destroyed in reverse.
    FakeDialogs dialogs;
    Workspace model{dialogs};
};

struct GrowthCase {
    const char* what;
    // A pointer to member lets the constant table name a grid before there is a workspace; the
    // test binds it with model.*c.grid.
    CellGrid Workspace::*grid;
    int largest;
    Positions before;
    int col, row; // where the block's top-left cell lands
    const char* text;
    Positions after;
    // The expected return value: false when part of the block lies past the largest size and was
    // cut.
    bool complete;
};

constexpr Positions kStart{2, 1, 1, 2, 1, 1, 1};

// The size needed is the landing cell plus the block's extent minus one. Four rows pasted at row 2
// reach row 2 + 4 - 1 = 5, so the square's bar goes to 5. For product A, a block of 2 rows and 3
// columns sets ScrollBar6 to 2 and ScrollBar5 to 3. Three columns at column 2 would reach 4; with
// a largest size of 3 the bar stops at 3 and the paste is incomplete.
const GrowthCase kGrowthCases[] = {
    {"square grows to the block",
     &Workspace::StringGrid1,
     20,
     kStart,
     1,
     1,
     "1\t2\t3\n4\t5\t6\n7\t8\t9\n",
     {3, 1, 1, 2, 1, 1, 1},
     true},
    {"square grows to the wider side",
     &Workspace::StringGrid1,
     20,
     kStart,
     1,
     1,
     "1 2 3 4\n5 6 7 8",
     {4, 1, 1, 2, 1, 1, 1},
     true},
    {"square grows to the taller side from an inner cell",
     &Workspace::StringGrid4,
     20,
     kStart,
     2,
     2,
     "1\n2\n3\n4",
     {2, 1, 1, 5, 1, 1, 1},
     true},
    {"a block that fits changes no size",
     &Workspace::StringGrid1,
     20,
     {5, 1, 1, 2, 1, 1, 1},
     2,
     2,
     "1\t2\n3\t4",
     {5, 1, 1, 2, 1, 1, 1},
     true},
    {"rectangular grows rows and columns apart",
     &Workspace::StringGrid2,
     20,
     kStart,
     1,
     1,
     "1;2;3\n4;5;6",
     {2, 3, 2, 2, 1, 1, 1},
     true},
    {"rectangular never shrinks",
     &Workspace::StringGrid2,
     20,
     {2, 4, 4, 2, 1, 1, 1},
     1,
     1,
     "1 2",
     {2, 4, 4, 2, 1, 1, 1},
     true},
    {"product A sets m and k",
     &Workspace::StringGrid6,
     20,
     kStart,
     1,
     1,
     "1\t2\t3\n4\t5\t6",
     {2, 1, 1, 2, 3, 2, 1},
     true},
    {"product B sets k and q",
     &Workspace::StringGrid7,
     20,
     kStart,
     1,
     1,
     "1\t2\n3\t4\n5\t6\n7\t8",
     {2, 1, 1, 2, 4, 1, 2},
     true},
    {"square stops at the largest size",
     &Workspace::StringGrid1,
     4,
     kStart,
     1,
     1,
     "[1 2 3 4 5; 6 7 8 9 10]",
     {4, 1, 1, 2, 1, 1, 1},
     false},
    {"rectangular stops at the largest size on one side",
     &Workspace::StringGrid2,
     3,
     kStart,
     1,
     2,
     "1 2\n3 4\n5 6",
     {2, 2, 3, 2, 1, 1, 1},
     false},
    {"product B stops at the largest size",
     &Workspace::StringGrid7,
     3,
     kStart,
     2,
     1,
     "1\t2\t3\n4\t5\t6",
     {2, 1, 1, 2, 2, 1, 3},
     false},
    {"an empty text changes nothing", &Workspace::StringGrid1, 20, kStart, 2, 2, "\n", kStart,
     true},
};

TEST_F(Paste, BarsGrowToTheBlockWithinTheLargestSize)
{
    for (const GrowthCase& c : kGrowthCases) {
        SCOPED_TRACE(c.what);
        // The row before may have lowered the maximum to 3 or 4, so it goes back to 20 before the
        // positions are set. The row's own limit comes last, just before the paste.
        SetLargest(20);
        SetPositions(kStart);
        SetPositions(c.before);
        SetLargest(c.largest);
        // A note left by a row that was cut would otherwise fail the next complete row, which
        // expects an empty line.
        model.StatusLine.clear();
        EXPECT_EQ(model.PasteBlock(model.*c.grid, c.col, c.row, ReadTextBlock(c.text)), c.complete);
        EXPECT_EQ(BarPositions(), c.after);
        EXPECT_EQ(model.StatusLine.empty(), c.complete) << model.StatusLine;
    }
}

TEST_F(Paste, TextsLandAsTheyAreAndShortRowsEmptyTheirCells)
{
    CellGrid& grid = model.StringGrid2;
    model.ScrollBar2.SetPosition(3);
    model.ScrollBar3.SetPosition(3);
    // Filled beforehand so that a cell the paste empties can be told from one it does not touch.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            grid.SetCell(c, r, "old");

    // The widest row makes the block two columns wide. Row 2 starts with a tab, so its first cell
    // is empty; row 3 has one cell, so its second is emptied. Column 1 lies left of the block and
    // keeps its text.
    EXPECT_TRUE(model.PasteBlock(grid, 2, 1, ReadTextBlock("1,5\tabc\n\t 7 \n-2\n")));

    // Indexed row first and from 0, while Cell takes the column first and counts from 1 because
    // index 0 holds the headers.
    const char* const expected[3][3] = {
        {"old", "1,5", "abc"}, {"old", "", " 7 "}, {"old", "-2", ""}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(grid.Cell(c, r), expected[r - 1][c - 1]) << "column " << c << ", row " << r;
    EXPECT_EQ(grid.Cell(0, 1), "(1)");
    EXPECT_EQ(grid.Cell(2, 0), "(2)");
}

// A block copied from a program that writes points lands as numbers under a comma locale.
TEST_F(Paste, PointsBecomeTheCommaLocalesSeparator)
{
    // The separator is global to the program, so it is put back before the checks to keep later
    // tests unaffected.
    const char previous = DecimalSeparator;
    DecimalSeparator = ',';
    EXPECT_TRUE(model.PasteBlock(model.StringGrid1, 1, 1, ReadTextBlock("2.35\t1,5\nx.y\t-0.5")));
    DecimalSeparator = previous;
    EXPECT_EQ(model.StringGrid1.Cell(1, 1), "2,35");
    EXPECT_EQ(model.StringGrid1.Cell(2, 1), "1,5");
    EXPECT_EQ(model.StringGrid1.Cell(1, 2), "x.y");
    EXPECT_EQ(model.StringGrid1.Cell(2, 2), "-0,5");
}

TEST_F(Paste, CellsPastTheLargestSizeAreNotStoredHidden)
{
    SetLargest(2);
    EXPECT_FALSE(model.PasteBlock(model.StringGrid1, 1, 1, ReadTextBlock("1 2 3\n4 5 6\n7 8 9")));
    EXPECT_EQ(model.StatusLine, "Pominięto komórki spoza największego rozmiaru macierzy (2).");
    EXPECT_EQ(model.StringGrid1.Cell(2, 2), "5");
    // Cell is read past the current order on purpose: a text stored there would be hidden on
    // screen but show here.
    EXPECT_EQ(model.StringGrid1.Cell(3, 1), "");
    EXPECT_EQ(model.StringGrid1.Cell(1, 3), "");
    // Raising the largest size later shows nothing of the cut part.
    SetLargest(3);
    model.ScrollBar1.SetPosition(3);
    EXPECT_EQ(model.StringGrid1.Cell(3, 3), "");
}

TEST_F(Paste, ResultGridsRefuseAPaste)
{
    // The refusal is an exception because a false return already means that the block was cut.
    for (CellGrid* grid : {&model.StringGrid3, &model.StringGrid5, &model.StringGrid8})
        EXPECT_THROW(model.PasteBlock(*grid, 1, 1, ReadTextBlock("1")), std::invalid_argument);
}

} // namespace

namespace {

// A text of rows x cols cells "r.c", row 3 one cell short and cell (2, 2) empty.
std::string LargeText(int rows, int cols)
{
    std::string text;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= (r == 3 ? cols - 1 : cols); ++c) {
            if (c > 1)
                text += '\t';
            // The tab is written even when the text is left out, so cell (2, 2) is empty and the
            // cells after it keep their columns.
            if (r != 2 || c != 2)
                text += std::to_string(r) + "." + std::to_string(c);
        }
        text += '\n';
    }
    return text;
}

// A large text is read, and its cells made, behind the progress dialog; what it writes is what
// the same block pasted in place writes, and a cancel writes nothing.
TEST_F(Paste, ALargeTextGoesBehindTheProgressDialogAndWritesWhatAPasteInPlaceDoes)
{
    const std::string text = LargeText(300, 150);
    // Guards the premise: with a text below the threshold the test would not reach the progress
    // dialog.
    ASSERT_GE(text.size(), Workspace::kLongPasteBytes);
    SetLargest(250);
    // With the block's corner at column 2, row 3, this cell receives block cell (2, 2), the empty
    // one, so "old" must vanish. Cell (1, 1) lies outside the block and must stay.
    model.StringGrid1.SetCell(3, 4, "old");
    model.StringGrid1.SetCell(1, 1, "kept");
    FakeDialogs twinDialogs;
    Workspace twin{twinDialogs};
    twin.LayOutAllTabs();
    for (SizeBar* bar : twin.SizeBars())
        bar->SetMax(250);
    twin.StringGrid1.SetCell(3, 4, "old");
    twin.StringGrid1.SetCell(1, 1, "kept");

    const CellGrid::Store before = model.StringGrid1.Texts();
    dialogs.cancelLongWork = true;
    // False comes back from a cancel and from a cut paste alike, so the run count, the texts and
    // the bar below tell the two apart.
    EXPECT_FALSE(model.PasteText(model.StringGrid1, 2, 3, text));
    EXPECT_EQ(dialogs.longRuns, 1);
    EXPECT_TRUE(model.StringGrid1.Texts() == before);
    EXPECT_EQ(model.ScrollBar1.Position(), 2);

    dialogs.cancelLongWork = false;
    EXPECT_FALSE(model.PasteText(model.StringGrid1, 2, 3, text));
    EXPECT_EQ(dialogs.longRuns, 2);
    EXPECT_FALSE(twin.PasteBlock(twin.StringGrid1, 2, 3, ReadTextBlock(text)));
    EXPECT_EQ(twinDialogs.longRuns, 0);
    // From row 3 the 300 rows would reach row 302, so the order stops at 250 and the rest is cut.
    EXPECT_EQ(model.ScrollBar1.Position(), 250);
    EXPECT_EQ(model.StringGrid1.Cell(2, 3), "1.1");
    EXPECT_EQ(model.StringGrid1.Cell(1, 1), "kept");
    EXPECT_TRUE(model.StringGrid1.Texts() == twin.StringGrid1.Texts());
    EXPECT_EQ(model.StatusLine, twin.StatusLine);
    EXPECT_EQ(model.StatusLine, "Pominięto komórki spoza największego rozmiaru macierzy (250).");

    // A short text is pasted in place.
    EXPECT_TRUE(model.PasteText(model.StringGrid1, 1, 1, "5\t6"));
    EXPECT_EQ(dialogs.longRuns, 2);
    EXPECT_EQ(model.StringGrid1.Cell(2, 1), "6");
}

} // namespace
