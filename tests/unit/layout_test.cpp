/*
 * Moves the size bars of a Workspace and checks that the grids and labels of the same tab follow
 * without a further call. Row 0 and column 0 of a grid hold its headers, so the counts are one
 * above the matrix size. Layout may write only these headers: value cells keep their texts, even
 * while a smaller size hides them. The last test uses a listener to check that a very large layout
 * is told in a few calls.
 */
#include "fake_dialogs.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ws.WriteCornerTexts();
        ws.LayOutAllTabs();
    }

    // Row 0 and column 0 as the user sees them: "(1)" .. "(n)".
    static void ExpectHeaders(const CellGrid& grid, int rows, int cols, const std::string& corner)
    {
        EXPECT_EQ(grid.RowCount(), rows + 1);
        EXPECT_EQ(grid.ColCount(), cols + 1);
        EXPECT_EQ(grid.Cell(0, 0), corner);
        for (int i = 1; i <= cols; ++i)
            EXPECT_EQ(grid.Cell(i, 0), "(" + std::to_string(i) + ")") << "column " << i;
        for (int j = 1; j <= rows; ++j)
            EXPECT_EQ(grid.Cell(0, j), "(" + std::to_string(j) + ")") << "row " << j;
    }

    // Comes before ws, which is constructed with it and destroyed first.
    FakeDialogs dialogs;
    Workspace ws{dialogs};
};

} // namespace

// The determinant and inverse tabs start at order 2, the transposition and product tabs at 1 x 1.
TEST_F(LayoutTest, StartUpShowsTheSmallestMatrixOfEveryTab)
{
    ExpectHeaders(ws.StringGrid1, 2, 2, "A");
    ExpectHeaders(ws.StringGrid2, 1, 1, "A");
    ExpectHeaders(ws.StringGrid3, 1, 1, "A(Tr)");
    ExpectHeaders(ws.StringGrid4, 2, 2, "A");
    ExpectHeaders(ws.StringGrid5, 2, 2, "A(-1)");
    ExpectHeaders(ws.StringGrid6, 1, 1, "A");
    ExpectHeaders(ws.StringGrid7, 1, 1, "B");
    ExpectHeaders(ws.StringGrid8, 1, 1, "A*B");
    EXPECT_EQ(ws.Label2, "2x2");
    EXPECT_EQ(ws.Label6, "2x2");
    EXPECT_EQ(ws.Label7, "Ilość kolumn : 1");
    EXPECT_EQ(ws.Label8, "Ilość wierszy : 1");
    EXPECT_EQ(ws.Label21, "1 x 1");
    EXPECT_EQ(ws.Label22, "1 x 1");
    EXPECT_EQ(ws.Label23, "1 x 1");
    EXPECT_EQ(ws.ScrollBar1.Max(), 20);
    EXPECT_EQ(ws.ScrollBar7.Max(), 20);
}

TEST_F(LayoutTest, MovingABarLaysOutItsTabAtOnce)
{
    ws.ScrollBar1.SetPosition(3);
    ExpectHeaders(ws.StringGrid1, 3, 3, "A");
    EXPECT_EQ(ws.Label2, "3x3");

    ws.ScrollBar3.SetPosition(2); // rows of A
    ws.ScrollBar2.SetPosition(3); // columns of A
    ExpectHeaders(ws.StringGrid2, 2, 3, "A");
    // The transposed grid takes the same two bars the other way round: 2 rows and 3 columns of A
    // give 3 rows and 2 columns here.
    ExpectHeaders(ws.StringGrid3, 3, 2, "A(Tr)");
    EXPECT_EQ(ws.Label7, "Ilość kolumn : 3");
    EXPECT_EQ(ws.Label8, "Ilość wierszy : 2");

    ws.ScrollBar4.SetPosition(12);
    ExpectHeaders(ws.StringGrid4, 12, 12, "A");
    ExpectHeaders(ws.StringGrid5, 12, 12, "A(-1)");
    EXPECT_EQ(ws.Label6, "12x12");
}

// Three different sizes are used so that a grid reading the wrong bar gets a wrong shape: 2 x 3
// times 3 x 4 gives 2 x 4.
TEST_F(LayoutTest, ProductBarsShapeAllThreeGrids)
{
    ws.ScrollBar6.SetPosition(2); // m, rows of A
    ws.ScrollBar5.SetPosition(3); // k, columns of A = rows of B
    ws.ScrollBar7.SetPosition(4); // q, columns of B
    ExpectHeaders(ws.StringGrid6, 2, 3, "A");
    ExpectHeaders(ws.StringGrid7, 3, 4, "B");
    ExpectHeaders(ws.StringGrid8, 2, 4, "A*B");
    EXPECT_EQ(ws.Label21, "2 x 3");
    EXPECT_EQ(ws.Label22, "3 x 4");
    EXPECT_EQ(ws.Label23, "2 x 4");
}

TEST_F(LayoutTest, ShrinkingKeepsValuesHiddenAndGrowingShowsFreshHeaders)
{
    ws.ScrollBar1.SetPosition(5);
    ws.StringGrid1.SetCell(5, 5, "x");
    ws.StringGrid1.SetCell(1, 1, "7");
    // Cell (5, 5) is now outside the grid, but its text stays stored and must be back when the bar
    // returns to 5.
    ws.ScrollBar1.SetPosition(2);
    ExpectHeaders(ws.StringGrid1, 2, 2, "A");
    ws.ScrollBar1.SetPosition(5);
    ExpectHeaders(ws.StringGrid1, 5, 5, "A");
    EXPECT_EQ(ws.StringGrid1.Cell(5, 5), "x");
    EXPECT_EQ(ws.StringGrid1.Cell(1, 1), "7");
}

TEST_F(LayoutTest, LayoutRoutinesNeverTouchValueCells)
{
    ws.StringGrid6.SetCell(1, 1, "a");
    ws.StringGrid7.SetCell(1, 1, "b");
    ws.StringGrid8.SetCell(1, 1, "c");
    // Layout is run twice, directly here and then through the bar, which changes the shapes of A
    // and B.
    ws.UpdateProductTab();
    ws.ScrollBar5.SetPosition(2);
    EXPECT_EQ(ws.StringGrid6.Cell(1, 1), "a");
    EXPECT_EQ(ws.StringGrid7.Cell(1, 1), "b");
    EXPECT_EQ(ws.StringGrid8.Cell(1, 1), "c");
}

TEST_F(LayoutTest, LoweringTheLargestSizeRelaysOutOnlyTabsWhoseBarMoved)
{
    ws.ScrollBar1.SetPosition(6);
    ws.ScrollBar4.SetPosition(3);
    ws.StringGrid5.SetCell(0, 0, "stale"); // shows whether the inverse tab was laid out again
    // Position 6 no longer fits and drops to 4, which lays the tab out. The other bar stands at 3,
    // within the new limit, so its tab must keep the stale corner.
    ws.ScrollBar1.SetMax(4);
    ws.ScrollBar4.SetMax(4);
    EXPECT_EQ(ws.Label2, "4x4");
    ExpectHeaders(ws.StringGrid1, 4, 4, "A");
    EXPECT_EQ(ws.StringGrid5.Cell(0, 0), "stale");
}

namespace {

// Counts what a view would be told.
struct ToldCount : CellGridListener {
    // A single cell and a whole range each count as one call, so the total shows whether headers
    // are told in bulk. Changes of the row and column counts are not counted.
    void CellChanged(int, int) override { ++calls; }
    void CountsChanged() override {}
    void CellsChanged(int, int, int, int) override { ++calls; }
    int calls = 0;
};

TEST_F(LayoutTest, AtTheLargestSizeEveryHeaderIsNumberedAndOnlyChangedOnesAreTold)
{
    ws.SetLargestSize(32767);
    ToldCount told;
    // Attached after the limit is raised, so that only the layout started by the bar is counted.
    ws.StringGrid1.SetListener(&told);
    ws.ScrollBar1.SetPosition(32767);
    const CellGrid& grid = ws.StringGrid1;
    EXPECT_EQ(grid.ColCount(), 32768);
    EXPECT_EQ(grid.Cell(0, 0), "A");
    // Both ends, the middle and the step from one digit to two; checking all 32767 numbers on both
    // sides is not needed to catch a wrong one there.
    for (int i : {1, 2, 9, 10, 16384, 32766, 32767}) {
        const std::string number = "(" + std::to_string(i) + ")";
        EXPECT_EQ(grid.Cell(i, 0), number) << "column " << i;
        EXPECT_EQ(grid.Cell(0, i), number) << "row " << i;
    }
    // The last column is 32767, as column 0 is the header. Reading one past it gives an empty
    // text.
    EXPECT_EQ(grid.Cell(32768, 0), "");
    // The new headers of each line in one go, not 65530 times.
    EXPECT_LE(told.calls, 4);

    told.calls = 0;
    // The same size again: the numbers already stand, so they must not be told a second time.
    ws.UpdateDeterminantTab();
    EXPECT_LE(told.calls, 1); // the corner
    // Shrinking hides the numbers, growing again shows them as they were.
    ws.ScrollBar1.SetPosition(3);
    ExpectHeaders(grid, 3, 3, "A");
    // Read while the grid is 3 x 3: hidden headers stay stored like hidden values.
    EXPECT_EQ(grid.Cell(32767, 0), "(32767)");
    ws.ScrollBar1.SetPosition(32767);
    EXPECT_EQ(grid.Cell(0, 32767), "(32767)");
    // The listener is a local that ends with this test body, while the grid lives on in the
    // fixture, so it must be detached first.
    ws.StringGrid1.SetListener(nullptr);
}

} // namespace
