/*
 * Drives a Workspace through its size bars, grids, Transfer and ClearMatrix, then checks cells,
 * headers, labels, bars, the active page and the messages shown. A case usually shapes the source
 * with the bars, fills grids with texts that name their own row and column, runs the command and
 * calls ExpectLaidOut on the grid it changed. Snapshots taken after this preparation and before
 * the command show what must stay as it was. Some bars serve several grids, so shaping one grid
 * can resize another.
 */
#include "fake_dialogs.h"
#include "workspace.h"
#include "workspace_snapshot.h"
#include "workspace_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Numbers run from 1 to 8, one above the array index. The reference is to a member of the model
// and stays good as long as the model does.
CellGrid& Grid(Workspace& model, int number)
{
    CellGrid* grids[] = {&model.StringGrid1, &model.StringGrid2, &model.StringGrid3,
                         &model.StringGrid4, &model.StringGrid5, &model.StringGrid6,
                         &model.StringGrid7, &model.StringGrid8};
    return *grids[number - 1];
}

// Moves the bars that give grid `number` a matrix of rows x cols.
void Shape(Workspace& m, int number, int rows, int cols)
{
    switch (number) {
    case 1:
        m.ScrollBar1.SetPosition(rows);
        break;
    case 2:
        m.ScrollBar3.SetPosition(rows);
        m.ScrollBar2.SetPosition(cols);
        break;
    // Grid 3 holds the transposed matrix, so it uses the two bars of grid 2 with rows and columns
    // swapped.
    case 3:
        m.ScrollBar2.SetPosition(rows);
        m.ScrollBar3.SetPosition(cols);
        break;
    // Grids 4 and 5 are square and share one bar; cols is ignored here, as it is for grid 1.
    case 4:
    case 5:
        m.ScrollBar4.SetPosition(rows);
        break;
    case 6:
        m.ScrollBar6.SetPosition(rows);
        m.ScrollBar5.SetPosition(cols);
        break;
    // The rows of grid 7 are the columns of grid 6, both on ScrollBar5. Grid 8 takes its rows from
    // the bar of grid 6 and its columns from that of grid 7, as a matrix product does.
    case 7:
        m.ScrollBar5.SetPosition(rows);
        m.ScrollBar7.SetPosition(cols);
        break;
    case 8:
        m.ScrollBar6.SetPosition(rows);
        m.ScrollBar7.SetPosition(cols);
        break;
    }
}

std::string Header(int i)
{
    return "(" + std::to_string(i) + ")";
}

// The text expected at column 0, row 0. A transfer must leave the target's own corner there, not
// bring the source's along, such as "A(Tr)" from grid 3.
std::string Corner(int number)
{
    const char* corners[] = {"A", "A", "A(Tr)", "A", "A(-1)", "A", "B", "A*B"};
    return corners[number - 1];
}

// What the user sees of an input grid's tab after it was laid out for rows x cols.
void ExpectLaidOut(Workspace& m, int number, int rows, int cols)
{
    const std::string r = std::to_string(rows);
    const std::string c = std::to_string(cols);
    // Grids 3, 5 and 8 have no branch because they are neither the target of a transfer nor
    // cleared in these tests.
    switch (number) {
    case 1:
        EXPECT_EQ(m.ScrollBar1.Position(), rows);
        EXPECT_EQ(m.Label2, r + "x" + c);
        break;
    case 2:
        EXPECT_EQ(m.ScrollBar3.Position(), rows);
        EXPECT_EQ(m.ScrollBar2.Position(), cols);
        EXPECT_EQ(m.Label7, "Ilość kolumn : " + c);
        EXPECT_EQ(m.Label8, "Ilość wierszy : " + r);
        break;
    case 4:
        EXPECT_EQ(m.ScrollBar4.Position(), rows);
        EXPECT_EQ(m.Label6, r + "x" + c);
        break;
    case 6:
        EXPECT_EQ(m.ScrollBar6.Position(), rows);
        EXPECT_EQ(m.ScrollBar5.Position(), cols);
        EXPECT_EQ(m.Label21, r + " x " + c);
        break;
    case 7:
        EXPECT_EQ(m.ScrollBar5.Position(), rows);
        EXPECT_EQ(m.ScrollBar7.Position(), cols);
        EXPECT_EQ(m.Label22, r + " x " + c);
        break;
    }
    // Both counts include the header line, so a matrix of 3 x 4 has 4 rows and 5 columns. Cell
    // takes the column first.
    CellGrid& grid = Grid(m, number);
    EXPECT_EQ(grid.RowCount(), rows + 1);
    EXPECT_EQ(grid.ColCount(), cols + 1);
    EXPECT_EQ(grid.Cell(0, 0), Corner(number));
    for (int i = 1; i <= cols; ++i)
        EXPECT_EQ(grid.Cell(i, 0), Header(i));
    for (int j = 1; j <= rows; ++j)
        EXPECT_EQ(grid.Cell(0, j), Header(j));
}

// Each test gets a new fixture, but the cases looped over inside one test share the same model, so
// they have to reset what they depend on.
class TransferTable : public testing::Test {
protected:
    TransferTable()
    {
        model.LayOutAllTabs();
        model.Edit1 = "12";
    }

    // Fills rows and columns 1 to 21 whatever size is shown, leaving the headers alone. With the
    // prefix "old", column 1 of row 2 gets "old2.1", so a cell that was moved or swapped is
    // recognised by its text.
    void FillValueCells(int number, const std::string& prefix)
    {
        for (int r = 1; r < 22; ++r)
            for (int c = 1; c < 22; ++c)
                Grid(model, number)
                    .SetCell(c, r, prefix + std::to_string(r) + "." + std::to_string(c));
    }

    // Declared before the model, which is built with it and is destroyed first.
    FakeDialogs dialogs;
    Workspace model{dialogs};
};

// number is the argument of Transfer, source and target are grid numbers, and page is the
// ActivePageIndex expected afterwards. Grids 6 and 7 are both on page 3.
struct TransferCase {
    int number;
    int source;
    int target;
    int page;
    int rows; // the source matrix
    int cols;
};

// Rectangular sources vary their shape so that a swapped pair of bars shows.
const TransferCase TransferCases[] = {
    {1, 1, 2, 1, 3, 3},  {2, 1, 4, 2, 3, 3},  {3, 1, 6, 3, 3, 3},  {4, 1, 7, 3, 3, 3},
    {5, 2, 1, 0, 3, 3},  {6, 2, 4, 2, 3, 3},  {7, 2, 6, 3, 2, 3},  {8, 2, 7, 3, 3, 2},
    {9, 4, 1, 0, 3, 3},  {10, 4, 2, 1, 3, 3}, {11, 4, 6, 3, 3, 3}, {12, 4, 7, 3, 3, 3},
    {13, 6, 1, 0, 3, 3}, {14, 6, 2, 1, 2, 4}, {15, 6, 4, 2, 3, 3}, {16, 3, 1, 0, 3, 3},
    {17, 3, 4, 2, 3, 3}, {18, 3, 6, 3, 4, 2}, {19, 3, 7, 3, 2, 3}, {20, 5, 1, 0, 3, 3},
    {21, 5, 2, 1, 3, 3}, {22, 5, 6, 3, 3, 3}, {23, 5, 7, 3, 3, 3}, {24, 7, 1, 0, 3, 3},
    {25, 7, 2, 1, 2, 4}, {26, 7, 4, 2, 3, 3}, {27, 8, 1, 0, 3, 3}, {28, 8, 2, 1, 4, 2},
    {29, 8, 4, 2, 3, 3},
};

TEST_F(TransferTable, EveryTransferSizesTheTargetCopiesTheCellsAndSwitchesTab)
{
    for (const TransferCase& c : TransferCases) {
        SCOPED_TRACE("T" + std::to_string(c.number));
        // No side in the table is longer than 4 and no source shares a bar with its target, so the
        // target's bars stand at 5 and have to move in each case.
        for (SizeBar* bar : model.SizeBars())
            bar->SetPosition(5);
        Shape(model, c.source, c.rows, c.cols);
        CellGrid& source = Grid(model, c.source);
        FillValueCells(c.source, "");
        source.SetCell(1, 1, "x?");         // not a number
        // An empty cell has to be copied too, or the target would keep its "old" text there.
        source.SetCell(c.cols, c.rows, ""); // empty
        FillValueCells(c.target, "old");
        // Starts on a page other than the expected one, so that a missing switch shows.
        model.ActivePageIndex = c.page == 0 ? 1 : 0;
        const GridSnapshot sourceBefore = SnapGrid(source);

        model.Transfer(c.number);

        EXPECT_TRUE(dialogs.messages.empty());
        ExpectLaidOut(model, c.target, c.rows, c.cols);
        CellGrid& target = Grid(model, c.target);
        for (int r = 1; r <= c.rows; ++r)
            for (int col = 1; col <= c.cols; ++col)
                EXPECT_EQ(target.Cell(col, r), source.Cell(col, r))
                    << "column " << col << ", row " << r;
        // Checked against literals as well, since the comparison above would also hold if source
        // and target had both been altered.
        EXPECT_EQ(target.Cell(1, 1), "x?");
        EXPECT_EQ(target.Cell(c.cols, c.rows), "");
        EXPECT_EQ(model.ActivePageIndex, c.page);
        EXPECT_EQ(model.Edit1, "12");
        ExpectSameGrid(sourceBefore, SnapGrid(source));
    }
}

struct RefusalCase {
    int number;
    int source;
    int rows;
    int cols;
    const char* message;
};

// Expected for transfers into grid 1.
const char* const NotSquareForDeterminant =
    "Macierz nie jest macierzą kwadratową\nNie można obliczyć jej wyznacznika.";
// Expected for transfers into grid 4.
const char* const NotSquareForInverse =
    "Macierz nie jest macierzą kwadratową\nNie można obliczyć postaci odwrotnej dla niej.";

// These are the transfers into grid 1 or 4 from a grid with separate bars for rows and columns.
// Grids 1, 4 and 5 have one bar, so as sources they cannot be other than square.
const RefusalCase RefusalCases[] = {
    {5, 2, 2, 3, NotSquareForDeterminant},  {6, 2, 3, 2, NotSquareForInverse},
    {13, 6, 2, 3, NotSquareForDeterminant}, {15, 6, 3, 2, NotSquareForInverse},
    {16, 3, 3, 2, NotSquareForDeterminant}, {17, 3, 2, 3, NotSquareForInverse},
    {24, 7, 2, 3, NotSquareForDeterminant}, {26, 7, 3, 2, NotSquareForInverse},
    {27, 8, 2, 3, NotSquareForDeterminant}, {29, 8, 3, 2, NotSquareForInverse},
};

TEST_F(TransferTable, NonSquareSourceIsRefusedWithAMessageAndNothingChanges)
{
    for (const RefusalCase& c : RefusalCases) {
        SCOPED_TRACE("T" + std::to_string(c.number));
        // The dialogs outlive the case, and exactly one message is expected from each.
        dialogs.messages.clear();
        Shape(model, c.source, c.rows, c.cols);
        FillValueCells(c.source, "");
        // Both possible targets get texts of their own, so a write to either before the refusal
        // shows in the snapshot.
        FillValueCells(1, "det");
        FillValueCells(4, "inv");
        const WorkspaceSnapshot before = SnapWorkspace(model);

        model.Transfer(c.number);

        EXPECT_EQ(dialogs.messages, (std::vector<FakeDialogs::Message>{
                                        {c.message, "Informacja", Dialogs::Icon::Information}}));
        ExpectUnchanged(before, model);
    }
}

TEST_F(TransferTable, OneByOneIntoTheDeterminantTabFillsOnlyTheFirstCellOfATwoByTwo)
{
    Shape(model, 3, 1, 1); // the transposition result, corner "A(Tr)"
    model.StringGrid3.SetCell(1, 1, "7");
    // The target starts at 3 and has to come down to 2, its size for a source of 1 x 1.
    model.ScrollBar1.SetPosition(3);
    FillValueCells(1, "old");

    model.Transfer(16);

    ExpectLaidOut(model, 1, 2, 2);
    EXPECT_EQ(model.StringGrid1.Cell(1, 1), "7");
    // Column 2, row 1. The text puts the row first, hence "old1.2".
    EXPECT_EQ(model.StringGrid1.Cell(2, 1), "old1.2");
    EXPECT_EQ(model.StringGrid1.Cell(1, 2), "old2.1");
    EXPECT_EQ(model.StringGrid1.Cell(2, 2), "old2.2");
    EXPECT_EQ(model.ActivePageIndex, 0);
}

TEST_F(TransferTable, IntoProductBAlsoSetsTheColumnsOfA)
{
    model.ScrollBar6.SetPosition(3); // A and A*B have 3 rows
    Shape(model, 2, 4, 2);
    FillValueCells(2, "");
    FillValueCells(6, "a");
    FillValueCells(8, "ab");
    const GridSnapshot aBefore = SnapGrid(model.StringGrid6);
    const GridSnapshot productBefore = SnapGrid(model.StringGrid8);

    model.Transfer(8);

    // The source has 4 rows and 2 columns. ScrollBar5 becomes 4, which makes A 3 x 4, and
    // ScrollBar7 becomes 2, which makes the product 3 x 2; the counts below are one higher for the
    // headers.
    ExpectLaidOut(model, 7, 4, 2);
    EXPECT_EQ(model.StringGrid6.ColCount(), 5);
    EXPECT_EQ(model.StringGrid6.RowCount(), 4);
    EXPECT_EQ(model.StringGrid8.RowCount(), 4);
    EXPECT_EQ(model.StringGrid8.ColCount(), 3);
    EXPECT_EQ(model.Label21, "3 x 4");
    EXPECT_EQ(model.Label23, "3 x 2");
    // Only the headers of A and A*B were rewritten.
    const GridSnapshot aAfter = SnapGrid(model.StringGrid6);
    const GridSnapshot productAfter = SnapGrid(model.StringGrid8);
    for (int r = 1; r < 22; ++r)
        for (int c = 1; c < 22; ++c) {
            // The snapshot keeps the cells row by row, 22 to a row, so column 1 of row 1 is at 23.
            // Starting both loops at 1 skips the headers.
            EXPECT_EQ(aAfter.cells[r * 22 + c], aBefore.cells[r * 22 + c]);
            EXPECT_EQ(productAfter.cells[r * 22 + c], productBefore.cells[r * 22 + c]);
        }
}

TEST_F(TransferTable, TargetAlreadyOfTheSourceSizeIsStillCopiedAndLaidOut)
{
    // Source and target are both at 3 beforehand, so the target's bar has no new position to take
    // and the copy cannot depend on its moving.
    model.ScrollBar4.SetPosition(3);
    model.ScrollBar1.SetPosition(3);
    FillValueCells(5, "r");
    FillValueCells(1, "old");

    model.Transfer(20); // from the inverse result, corner "A(-1)"

    ExpectLaidOut(model, 1, 3, 3);
    EXPECT_EQ(model.StringGrid1.Cell(3, 3), "r3.3");
    EXPECT_EQ(model.StringGrid1.Cell(4, 4), "old4.4");
}

using ClearMatrix = TransferTable;

// number is the argument of ClearMatrix; grid and untouched hold grid numbers.
struct ClearCase {
    int number;
    int grid;
    int rows;
    int cols;
    std::vector<int> untouched; // the other grids of the tab
};

const ClearCase ClearCases[] = {
    {1, 1, 3, 3, {}},     {2, 2, 2, 4, {3}},    {3, 4, 3, 3, {5}},
    {4, 6, 3, 2, {7, 8}}, {5, 7, 2, 4, {6, 8}},
};

TEST_F(ClearMatrix, ClearEmptiesEveryCellOfTheShownRowsAndKeepsSizeAndHeaders)
{
    for (const ClearCase& c : ClearCases) {
        SCOPED_TRACE("C" + std::to_string(c.number));
        Shape(model, c.grid, c.rows, c.cols);
        CellGrid& grid = Grid(model, c.grid);
        FillValueCells(c.grid, "v");
        // Column 0, row 1. Clearing must write the headers again, which ExpectLaidOut sees as
        // "(1)" in this cell.
        grid.SetCell(0, 1, "stale header");
        // A column to the right of those shown: with 3 columns it is column 6, holding "v1.6".
        // Clearing has to empty it too, so the assertion first makes sure that there is text to
        // remove.
        const std::string hidden = "v1." + std::to_string(c.cols + 3);
        ASSERT_EQ(grid.Cell(c.cols + 3, 1), hidden);
        for (int other : c.untouched)
            FillValueCells(other, "keep");
        WorkspaceSnapshot before = SnapWorkspace(model);
        model.ActivePageIndex = 2;
        // The snapshot was taken before the page was set, so its page is brought into line;
        // clearing must not switch tabs.
        before.page = 2;

        model.ClearMatrix(c.number);

        EXPECT_TRUE(dialogs.messages.empty());
        ExpectLaidOut(model, c.grid, c.rows, c.cols);
        // Runs to column 21 rather than to c.cols, to take in the hidden columns of the shown
        // rows.
        for (int r = 1; r <= c.rows; ++r)
            for (int col = 1; col < 22; ++col)
                EXPECT_EQ(grid.Cell(col, r), "") << "column " << col << ", row " << r;
        // Rows below the shown size are left alone.
        EXPECT_EQ(grid.Cell(1, c.rows + 1), "v" + std::to_string(c.rows + 1) + ".1");
        const WorkspaceSnapshot after = SnapWorkspace(model);
        for (int other : c.untouched)
            ExpectSameGrid(before.grids[other - 1], after.grids[other - 1]);
        EXPECT_EQ(after.bars, before.bars);
        EXPECT_EQ(after.texts, before.texts);
        EXPECT_EQ(after.page, before.page);
    }
}

// At the largest size a transfer writes what it always did: the source's value cells, the
// target's own numbers in its headers and its corner, nothing past the copied rows; its undo puts
// the target back exactly. The target's listener hears of the stored cells, not of each header.
TEST_F(TransferTable, AtTheLargestSizeATransferAndAClearWriteWhatTheyDidAndUndoPutsThemBack)
{
    constexpr int kOrder = 32767;
    model.SetLargestSize(kOrder);
    model.ScrollBar1.SetPosition(kOrder);
    CellGrid& source = model.StringGrid1;
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            source.SetCell(c, r, std::to_string(r) + "." + std::to_string(c));
    // The last cell of the matrix, far from the other texts, shows that the copy reaches the very
    // end.
    source.SetCell(kOrder, kOrder, "far");
    CellGrid& target = model.StringGrid2;
    target.SetCell(1, 1, "old");
    target.SetCell(3, 2, "old");
    // A copy, to compare with after both undos.
    const CellGrid::Store before = target.Texts();
    const int rowsBefore = model.ScrollBar3.Position();
    const int colsBefore = model.ScrollBar2.Position();

    // Holds just the cells with text, row first: the corner, 65534 headers, 25 numbers and "far".
    // A dense comparison would go through more than a thousand million cells.
    CellGrid::Store expected;
    expected[0][0] = "A";
    for (int i = 1; i <= kOrder; ++i) {
        expected[0][i] = Header(i);
        expected[i][0] = Header(i);
    }
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            expected[r][c] = source.Cell(c, r);
    expected[kOrder][kOrder] = "far";

    // Counts reports of single cells and of ranges alike; changes of the row and column counts are
    // not counted.
    struct Told : CellGridListener {
        void CellChanged(int, int) override { ++calls; }
        void CountsChanged() override {}
        void CellsChanged(int, int, int, int) override { ++calls; }
        int calls = 0;
    } told;
    // Attached after the target was filled, so the preparation is not counted.
    target.SetListener(&told);
    WorkspaceState started = WorkspaceState::Start(model);
    model.Transfer(1);
    std::optional<WorkspaceState> undo = WorkspaceState::Finish(model, std::move(started));
    EXPECT_TRUE(target.Texts() == expected);
    EXPECT_EQ(target.RowCount(), kOrder + 1);
    EXPECT_EQ(target.ColCount(), kOrder + 1);
    // One call for each header would be 65534, so the headers have to be reported as ranges.
    EXPECT_LT(told.calls, 100);

    told.calls = 0;
    started = WorkspaceState::Start(model);
    model.ClearMatrix(2);
    std::optional<WorkspaceState> undoClear = WorkspaceState::Finish(model, std::move(started));
    // Clearing takes away "far" as well, since its row is shown at this size, and leaves the
    // corner and the headers.
    CellGrid::Store cleared;
    cleared[0][0] = "A";
    for (int i = 1; i <= kOrder; ++i) {
        cleared[0][i] = Header(i);
        cleared[i][0] = Header(i);
    }
    EXPECT_TRUE(target.Texts() == cleared);
    EXPECT_LT(told.calls, 100);

    ASSERT_TRUE(undoClear && undo);
    // The undos run in reverse order: the first brings back the state after the transfer, the
    // second the state before it. Restore is called on a moved value, so each undo is used once.
    std::move(*undoClear).Restore(model);
    EXPECT_TRUE(target.Texts() == expected);
    std::move(*undo).Restore(model);
    EXPECT_TRUE(target.Texts() == before);
    EXPECT_EQ(model.ScrollBar3.Position(), rowsBefore);
    EXPECT_EQ(model.ScrollBar2.Position(), colsBefore);
    // The listener is local to this test while the grid belongs to the fixture, so the grid must
    // let go of it before it ends.
    target.SetListener(nullptr);
}

} // namespace
