/*
 * Presses the transposition button of a Workspace with faked dialogs: texts go into StringGrid2,
 * BitBtn2Click runs, and StringGrid3 is read back. The cells are filled before the press, which
 * works on what the grid holds at that moment. Cell and SetCell take the column first and the row
 * second, with index 0 for the headings. The fixture fails a test that leaves a message in the
 * dialogs.
 */
#include "fake_dialogs.h"
#include "workspace.h"
#include "workspace_snapshot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Transposition : public testing::Test {
protected:
    Transposition() { model.LayOutAllTabs(); }
    ~Transposition() override { EXPECT_TRUE(dialogs.messages.empty()); }

    // rows x cols of A
    void ShapeA(int rows, int cols)
    {
        model.ScrollBar3.SetPosition(rows);
        model.ScrollBar2.SetPosition(cols);
    }

    // Declared before model, which is constructed from it: members are built in this order and
    // destroyed in reverse, so dialogs outlives model.
    FakeDialogs dialogs;
    Workspace model{dialogs};
};

TEST_F(Transposition, TwoByThreeBecomesThreeByTwoWithTextsUntouched)
{
    ShapeA(2, 3);
    const char* const a[2][3] = {{"1", "abc", "-2,5"}, {"", " 7 ", "1E5"}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            model.StringGrid2.SetCell(c, r, a[r - 1][c - 1]);
    const GridSnapshot input = SnapGrid(model.StringGrid2);
    const int page = model.ActivePageIndex;

    model.BitBtn2Click();

    // A is 2 x 3, so the result has 3 + 1 rows and 2 + 1 columns, the extra one holding the
    // headings.
    ASSERT_EQ(model.StringGrid3.RowCount(), 4);
    ASSERT_EQ(model.StringGrid3.ColCount(), 3);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(model.StringGrid3.Cell(r, c), a[r - 1][c - 1])
                << "A row " << r << ", column " << c;
    EXPECT_EQ(model.StringGrid3.Cell(0, 0), "A");
    EXPECT_EQ(model.StringGrid3.Cell(0, 3), "(3)");
    EXPECT_EQ(model.StringGrid3.Cell(2, 0), "(2)");
    ExpectSameGrid(input, SnapGrid(model.StringGrid2));
    EXPECT_EQ(model.ActivePageIndex, page);
}

TEST_F(Transposition, PressingTwiceGivesTheSameAsOnce)
{
    ShapeA(3, 2);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c)
            model.StringGrid2.SetCell(c, r, std::to_string(10 * r + c));
    model.BitBtn2Click();
    const WorkspaceSnapshot once = SnapWorkspace(model);
    model.BitBtn2Click();
    ExpectUnchanged(once, model);
}

TEST_F(Transposition, OneByOneKeepsItsTextAndTheNextLayoutRestoresTheCorner)
{
    model.StringGrid2.SetCell(1, 1, "x");
    model.BitBtn2Click();
    EXPECT_EQ(model.StringGrid3.Cell(1, 1), "x");
    EXPECT_EQ(model.StringGrid3.Cell(0, 0), "A");

    // A new shape lays the result grid out again: two columns of A give 2 + 1 rows.
    ShapeA(1, 2);
    EXPECT_EQ(model.StringGrid3.Cell(0, 0), "A(Tr)");
    EXPECT_EQ(model.StringGrid3.RowCount(), 3);
    EXPECT_EQ(model.StringGrid3.Cell(1, 1), "x") << "results stay until the next press";
}

// At the largest size the press costs what A stores: cell by cell it would not end.
TEST_F(Transposition, TheLargestSquareTurnsByItsStoredCells)
{
    constexpr int kOrder = 32767;
    model.SetLargestSize(kOrder);
    ShapeA(kOrder, kOrder);
    model.StringGrid2.SetCell(1, 2, "12");
    model.StringGrid2.SetCell(kOrder, 1, "last");
    // Planted in the result, where A stores nothing, to show that the press also clears old cells.
    model.StringGrid3.SetCell(5, 5, "old");

    model.BitBtn2Click();

    EXPECT_EQ(model.StringGrid3.Cell(2, 1), "12");
    EXPECT_EQ(model.StringGrid3.Cell(1, kOrder), "last");
    EXPECT_EQ(model.StringGrid3.Cell(1, 2), "");
    EXPECT_EQ(model.StringGrid3.Cell(5, 5), "");
    EXPECT_EQ(model.StringGrid3.Cell(0, kOrder), "(" + std::to_string(kOrder) + ")");
}

} // namespace
