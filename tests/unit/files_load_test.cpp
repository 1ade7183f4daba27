/*
 * Queues file names in a fake dialog, runs the Workspace's matrix load and compares grids, size
 * bars, labels and status line with what the file should give. A square grid takes its order from
 * a file with one number per line, while a rectangular grid keeps the shape its bars already have.
 * Files whose lines hold several cells bring their own shape to either kind. The remaining tests
 * cover cancelled dialogs, a file that cannot be opened and a load long enough for the progress
 * dialog. Most tests first put "old" or "stale" into cells, so that what a load leaves alone can
 * be told from what it writes.
 */
#include "errors.h"
#include "fake_dialogs.h"
#include "settings_temp_folder.h"
#include "workspace.h"
#include "workspace_snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string FixturePath(const std::string& name)
{
    return std::string(TABULON_FIXTURES) + "/matrix_files/" + name;
}

class FilesLoad : public testing::Test {
protected:
    FilesLoad() { model.LayOutAllTabs(); }
    // Runs after every test of the fixture, so a load that shows a message fails its test even
    // where the body does not look for one.
    ~FilesLoad() override { EXPECT_TRUE(dialogs.messages.empty()); }

    // The answer has to be queued before the call, because LoadMatrix asks for the path while it
    // runs. An empty queue afterwards proves that the dialog was really asked.
    void Load(int item, const std::string& path)
    {
        dialogs.openAnswers.push_back(path);
        model.LoadMatrix(item);
        EXPECT_TRUE(dialogs.openAnswers.empty());
    }
    // The lines "1", "2", ... "count".
    std::string Numbered(int count)
    {
        // A count of 0 runs no loop step and gives an empty file.
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += std::to_string(i) + "\r\n";
        folder.Write("numbered.txt", text);
        return folder.Path("numbered.txt");
    }
    static void FillValueCells(CellGrid& grid, const std::string& text)
    {
        // Runs to 21, one past the largest size of 20 used with it, so hidden cells hold the text
        // too and a write outside the matrix shows up.
        for (int r = 1; r < 22; ++r)
            for (int c = 1; c < 22; ++c)
                grid.SetCell(c, r, text);
    }

    SettingsTempFolder folder;
    FakeDialogs dialogs;
    // Declared after dialogs, which it is given on construction: members are built in this order
    // and destroyed in reverse, so the dialogs outlive the model.
    Workspace model{dialogs};
};

struct SquareLoadCase {
    const char* name;
    int item;
    int lines;
    int largestSize; // of the tab's bar
    // The bar's position after the load, which stays between 2 and largestSize even if the file
    // gives another order.
    int shownOrder;
    // The order in which the lines were laid into cells: the largest n with n * n lines present,
    // at most 20. It can be below or above shownOrder.
    int writtenOrder;
};

const SquareLoadCase SquareLoadCases[] = {
    {"NineLinesGiveOrderThree", 1, 9, 20, 3, 3},
    {"FifteenLinesStillOrderThree", 1, 15, 20, 3, 3},
    {"SixteenLinesGiveOrderFour", 1, 16, 20, 4, 4},
    {"ThreeLinesWriteOnlyTheFirstCell", 1, 3, 20, 2, 1},
    {"EmptyFileWritesNoCell", 1, 0, 20, 2, 0},
    {"ThirtySixLinesPastLargestFiveAreStoredHidden", 1, 36, 5, 5, 6},
    {"InverseNineLines", 3, 9, 20, 3, 3},
    {"InverseFiveHundredLinesStopAtTwenty", 3, 500, 20, 20, 20},
};

TEST_F(FilesLoad, SquareLoadTakesItsOrderFromTheLineCount)
{
    for (const SquareLoadCase& c : SquareLoadCases) {
        SCOPED_TRACE(c.name);
        const bool determinant = c.item == 1;
        CellGrid& grid = determinant ? model.StringGrid1 : model.StringGrid4;
        SizeBar& bar = determinant ? model.ScrollBar1 : model.ScrollBar4;
        std::string& label = determinant ? model.Label2 : model.Label6;
        // The bar starts at 4, so the sixteen-line case leaves it where it is and the layout still
        // has to run.
        bar.SetParams(4, 2, c.largestSize);
        FillValueCells(grid, "old");
        // Stale texts show whether the layout ran, also where the bar does not move.
        label = "stale";
        grid.SetCell(0, 0, "stale");

        Load(c.item, Numbered(c.lines));

        EXPECT_EQ(bar.Position(), c.shownOrder);
        EXPECT_EQ(grid.RowCount(), c.shownOrder + 1);
        EXPECT_EQ(grid.ColCount(), c.shownOrder + 1);
        EXPECT_EQ(label, std::to_string(c.shownOrder) + "x" + std::to_string(c.shownOrder));
        EXPECT_EQ(grid.Cell(0, 0), "A");
        EXPECT_EQ(grid.Cell(c.shownOrder, 0), "(" + std::to_string(c.shownOrder) + ")");
        for (int r = 1; r < 22; ++r)
            for (int col = 1; col < 22; ++col) {
                // With 36 lines the order is 6, so row 2, column 1 expects (2 - 1) * 6 + 1 = 7.
                // This holds although only five columns are shown; cells beyond the written order
                // must still be "old".
                const bool written = r <= c.writtenOrder && col <= c.writtenOrder;
                const std::string expected =
                    written ? std::to_string((r - 1) * c.writtenOrder + col) : "old";
                ASSERT_EQ(grid.Cell(col, r), expected) << "column " << col << ", row " << r;
            }
    }
}

TEST_F(FilesLoad, HiddenCellsOfASquareLoadShowWhenTheLargestSizeGrows)
{
    model.ScrollBar1.SetMax(5);
    Load(1, Numbered(36));
    model.ScrollBar1.SetMax(6);
    model.ScrollBar1.SetPosition(6);
    EXPECT_EQ(model.StringGrid1.RowCount(), 7);
    EXPECT_EQ(model.StringGrid1.Cell(6, 6), "36");
    EXPECT_EQ(model.StringGrid1.Cell(6, 1), "6");
}

struct RectangularCase {
    const char* name;
    int item;
    // A pointer to member, since the table exists before any Workspace; the test applies it to its
    // own model.
    CellGrid Workspace::*grid;
    void (*shapeTwoByThree)(Workspace&);
};

const RectangularCase RectangularCases[] = {
    {"TranspositionA", 2, &Workspace::StringGrid2,
     [](Workspace& m) {
         m.ScrollBar3.SetPosition(2);
         m.ScrollBar2.SetPosition(3);
     }},
    {"ProductA", 4, &Workspace::StringGrid6,
     [](Workspace& m) {
         m.ScrollBar6.SetPosition(2);
         m.ScrollBar5.SetPosition(3);
     }},
    {"ProductB", 5, &Workspace::StringGrid7,
     [](Workspace& m) {
         // This bar sets the rows of B and also the columns of A. The model is shared by all
         // cases, so each one sets both of its bars again.
         m.ScrollBar5.SetPosition(2);
         m.ScrollBar7.SetPosition(3);
     }},
};

TEST_F(FilesLoad, RectangularLoadFillsTheCurrentShapeRowByRow)
{
    for (const RectangularCase& c : RectangularCases) {
        SCOPED_TRACE(c.name);
        CellGrid& grid = model.*c.grid;
        c.shapeTwoByThree(model);
        ASSERT_EQ(grid.RowCount(), 3);
        ASSERT_EQ(grid.ColCount(), 4);
        FillValueCells(grid, "old");
        // Taken after shaping and filling, so that a difference can come only from the load.
        const WorkspaceSnapshot before = SnapWorkspace(model);

        Load(c.item, FixturePath("crlf.txt"));

        // The file has four lines for six cells. The shape stays and the last two cells become
        // "0", where a square grid would have taken a smaller order.
        const std::vector<std::vector<std::string>> expected = {{"1", "2", "3"}, {"4", "0", "0"}};
        for (int r = 1; r <= 2; ++r)
            for (int col = 1; col <= 3; ++col)
                EXPECT_EQ(grid.Cell(col, r), expected[r - 1][col - 1]);
        // Column 4 and row 3 lie just outside the 2 x 3 shape and must keep their texts.
        EXPECT_EQ(grid.Cell(4, 1), "old");
        EXPECT_EQ(grid.Cell(1, 3), "old");
        const WorkspaceSnapshot after = SnapWorkspace(model);
        EXPECT_EQ(after.bars, before.bars);
        EXPECT_EQ(after.texts, before.texts);
        EXPECT_EQ(after.page, before.page);
    }
}

struct ContentCase {
    const char* fixture;
    std::vector<std::string> cells; // the 2 x 2 value cells, row by row
};

// A line that is no number still uses up its cell, so the lines after it do not move forward. A
// number keeps its text as it stands, blanks included, as " 2 " shows.
const ContentCase ContentCases[] = {
    {"crlf.txt", {"1", "2", "3", "4"}},
    {"lf.txt", {"1", "2", "3", "4"}},
    {"cr.txt", {"1", "2", "3", "4"}},
    {"mixed_no_final_break.txt", {"1", "2", "3", "4"}},
    {"empty_line_in_middle.txt", {"1", "0", "3", "4"}},
    {"lf_cr.txt", {"1", "0", "2", "0"}},
    {"nul.txt", {"1", "2", "3", "0"}},
    {"utf8_bom.txt", {"0", "2", "3", "4"}},
    {"words.txt", {"1", "0", "0", " 2 "}},
};

TEST_F(FilesLoad, LinesThatAreNoNumbersLoadAsZero)
{
    // Set once before the loop, because files with one number per line do not move these bars.
    model.ScrollBar2.SetPosition(2);
    model.ScrollBar3.SetPosition(2);
    for (const ContentCase& c : ContentCases) {
        SCOPED_TRACE(c.fixture);
        FillValueCells(model.StringGrid2, "old");
        Load(2, FixturePath(c.fixture));
        EXPECT_EQ(
            (std::vector<std::string>{model.StringGrid2.Cell(1, 1), model.StringGrid2.Cell(2, 1),
                                      model.StringGrid2.Cell(1, 2), model.StringGrid2.Cell(2, 2)}),
            c.cells);
    }
}

// Files of rows, as Ctrl+C writes them or people type them, load as the rows they show.
TEST_F(FilesLoad, RowFilesTakeTheirShape)
{
    struct Case {
        const char* what;
        int item;
        const char* text;
        int largest;
        std::vector<std::vector<std::string>> cells; // the value cells after the load
        const char* statusLine;
    };
    const std::vector<std::vector<std::string>> nine = {
        {"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "10"}};
    // In a square grid the longer side decides: two rows of three give order 3, with zeros in row
    // 3. In the last case the tab only leads its line, so the file still counts as one number per
    // line: four lines give order 2 and the third loads as "0".
    const Case cases[] = {
        {"tab rows", 1, "1\t2\t3\r\n4\t5\t6\r\n7\t8\t10\r\n", 20, nine, ""},
        {"blank rows", 1, "1 2 3\n 4 5 6\n7  8 10\n\n", 20, nine, ""},
        {"bracketed", 1, "[1 2 3; 4 5 6; 7 8 10]", 20, nine, ""},
        {"words in rows load as 0", 3, "1\tx\n3\t4\n", 20, {{"1", "0"}, {"3", "4"}}, ""},
        {"a wide block in a square grid",
         1,
         "1 2 3\n4 5 6\n",
         20,
         {{"1", "2", "3"}, {"4", "5", "6"}, {"0", "0", "0"}},
         ""},
        {"rows past the largest size",
         1,
         "1 2 3\n4 5 6\n7 8 9\n",
         2,
         {{"1", "2"}, {"4", "5"}},
         "Pominięto komórki spoza największego rozmiaru macierzy (2)."},
        {"rectangular", 2, "1 2 3\n4 5 6\n", 20, {{"1", "2", "3"}, {"4", "5", "6"}}, ""},
        {"one per line with a tab", 1, "1\n2\n\t3\n4\n", 20, {{"1", "2"}, {"0", "4"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellGrid& grid = c.item == 1   ? model.StringGrid1
                         : c.item == 2 ? model.StringGrid2
                                       : model.StringGrid4;
        for (SizeBar* bar : model.SizeBars())
            bar->SetParams(5, 2, c.largest);
        FillValueCells(grid, "old");
        // Cleared for each case, or the text about omitted cells would carry over into the next
        // one.
        model.StatusLine.clear();
        folder.Write("rows.txt", c.text);
        Load(c.item, folder.Path("rows.txt"));
        // Row 0 and column 0 hold headers and are left out. Comparing the nested vectors checks
        // the shape together with the texts.
        std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(grid.RowCount() - 1));
        for (int r = 1; r < grid.RowCount(); ++r)
            for (int col = 1; col < grid.ColCount(); ++col)
                cells[static_cast<std::size_t>(r - 1)].push_back(grid.Cell(col, r));
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(model.StatusLine, c.statusLine);
    }
}

TEST_F(FilesLoad, CancelledDialogChangesNothing)
{
    FillValueCells(model.StringGrid1, "old");
    const WorkspaceSnapshot before = SnapWorkspace(model);
    for (int item = 1; item <= 5; ++item) {
        // An empty path is how the fake dialog reports a cancel.
        dialogs.openAnswers.push_back("");
        model.LoadMatrix(item);
    }
    ExpectUnchanged(before, model);
}

TEST_F(FilesLoad, MissingFileRaisesTheOpenErrorBeforeAnythingChanges)
{
    FillValueCells(model.StringGrid1, "old");
    model.ScrollBar1.SetPosition(5);
    const WorkspaceSnapshot before = SnapWorkspace(model);
    const std::string path = folder.Path("no-such-file.txt");
    // Queued here and not through Load, whose check after the call would be skipped by the
    // exception.
    dialogs.openAnswers.push_back(path);
    try {
        model.LoadMatrix(1);
        ADD_FAILURE() << "no error raised";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.Message(), "Cannot open file \"" + path + "\". No such file or directory");
    }
    ExpectUnchanged(before, model);
}

// A large file is read, and its cells made, behind the progress dialog; a cancel loads nothing.
TEST_F(FilesLoad, ALargeRowFileLoadsBehindTheProgressDialog)
{
    std::string text;
    // Each row takes 380 digits, 379 tabs and a line feed, 760 bytes, which makes 288800 bytes in
    // all.
    for (int r = 1; r <= 380; ++r) {
        for (int c = 1; c <= 380; ++c)
            text += (c > 1 ? "\t" : "") + std::to_string((r * c) % 10);
        text += '\n';
    }
    ASSERT_GE(text.size(), Workspace::kLongPasteBytes);
    folder.Write("large.txt", text);
    // Without the higher limit the bar could not reach 380 and the cells past it would be dropped.
    model.SetLargestSize(400);
    model.StringGrid1.SetCell(1, 1, "old");
    const CellGrid::Store before = model.StringGrid1.Texts();

    dialogs.cancelLongWork = true;
    model.LoadMatrixFile(model.StringGrid1, folder.Path("large.txt"));
    EXPECT_EQ(dialogs.longRuns, 1);
    EXPECT_TRUE(model.StringGrid1.Texts() == before);

    dialogs.cancelLongWork = false;
    model.LoadMatrixFile(model.StringGrid1, folder.Path("large.txt"));
    // The counter runs on from the cancelled load, so 2 means one more run.
    EXPECT_EQ(dialogs.longRuns, 2);
    EXPECT_EQ(model.ScrollBar1.Position(), 380);
    EXPECT_EQ(model.StringGrid1.Cell(1, 1), "1");
    // Row 379, column 380: 379 * 380 = 144020, whose last digit is 0. Likewise 3 * 7 = 21 gives
    // "1" and 3 * 9 = 27 gives "7".
    EXPECT_EQ(model.StringGrid1.Cell(380, 379), "0");
    EXPECT_EQ(model.StringGrid1.Cell(7, 3), "1");
    EXPECT_EQ(model.StringGrid1.Cell(9, 3), "7");
    EXPECT_EQ(model.StringGrid1.Cell(0, 380), "(380)");
}

} // namespace
