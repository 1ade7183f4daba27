#include "grids/cell_grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

CellGrid GridOf(int cols, int rows)
{
    CellGrid grid;
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    return grid;
}

TEST(CellGrid, ShrinkingHidesCellsAndGrowingShowsThemAgain)
{
    CellGrid grid = GridOf(5, 2);
    grid.SetCell(3, 1, "c3");
    grid.SetCell(4, 1, "c4");
    // Columns 3 and 4 leave the row view, but their texts stay stored, so widening the grid again
    // shows them without a new write.
    grid.SetColCount(3);
    EXPECT_EQ(grid.Rows(1).Count(), 3);
    grid.SetColCount(5);
    EXPECT_EQ(grid.Cell(3, 1), "c3");
    EXPECT_EQ(grid.Rows(1).Item(4), "c4");
}

TEST(CellGrid, CellNeverWrittenReadsEmptyInsideAndOutsideTheSize)
{
    CellGrid grid = GridOf(3, 3);
    grid.SetCell(1, 1, "x");
    grid.SetCell(1, 1, "");
    EXPECT_EQ(grid.Cell(1, 1), "");
    EXPECT_EQ(grid.Cell(2, 2), "");
    EXPECT_EQ(grid.Cell(40, 70), "");
}

TEST(CellGrid, AssignedRowTakesOnlyAsManyItemsAsBothHave)
{
    CellGrid source = GridOf(6, 2);
    CellGrid target = GridOf(4, 2);
    for (int j = 0; j < 6; ++j) {
        source.SetCell(j, 0, "s" + std::to_string(j));
        // For j of 4 and 5 this writes beyond the target's four columns. The assignment takes the
        // smaller of 6 items and 4 columns, so columns 0 to 3 change and column 4 keeps "t4".
        target.SetCell(j, 0, "t" + std::to_string(j));
    }
    target.AssignRow(0, source.Rows(0));
    EXPECT_EQ(target.Cell(3, 0), "s3");
    EXPECT_EQ(target.Cell(4, 0), "t4") << "past the target's columns";

    CellGrid shortList = GridOf(2, 1);
    shortList.SetCell(0, 0, "a");
    target.AssignRow(0, shortList.Rows(0));
    EXPECT_EQ(target.Cell(0, 0), "a");
    EXPECT_EQ(target.Cell(1, 0), "") << "an empty item empties the cell";
    EXPECT_EQ(target.Cell(2, 0), "s2") << "past the list's items";
}

TEST(CellGrid, AssigningAColumnToARowOfAHiddenRowStoresIt)
{
    CellGrid source = GridOf(2, 3);
    source.SetCell(1, 0, "h");
    source.SetCell(1, 2, "v");
    CellGrid target = GridOf(3, 2);
    // Column 1 of the source is a list of three items, "h", an empty one and "v", which fit the
    // target's three columns. Row 5 lies past its two rows and still takes them.
    target.AssignRow(5, source.Cols(1));
    EXPECT_EQ(target.Cell(0, 5), "h");
    EXPECT_EQ(target.Cell(2, 5), "v");
}

TEST(CellGrid, ClearingARowEmptiesItsHeaderAndHiddenCellsOnly)
{
    CellGrid grid = GridOf(6, 3);
    for (int c = 0; c < 6; ++c) {
        grid.SetCell(c, 1, "r1");
        grid.SetCell(c, 2, "r2");
    }
    grid.SetColCount(3);
    // The row is cleared while three columns show, yet columns 3 to 5 must be empty too once the
    // grid is widened.
    grid.ClearRow(1);
    grid.SetColCount(6);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grid.Cell(c, 1), "") << "column " << c;
        EXPECT_EQ(grid.Cell(c, 2), "r2") << "column " << c;
    }
}

TEST(GridModel, TextIsCutAtItsFirstLineBreak)
{
    struct BreakCase {
        std::string given;
        std::string kept;
    };
    const BreakCase cases[] = {
        {"1\r\n2", "1"}, {"1\n2", "1"},  {"1\r2", "1"},
        {"\r\n2", ""},   {"12\n", "12"}, {"1 2", "1 2"},
    };
    CellGrid grid = GridOf(3, 3);
    grid.SetCell(1, 1, "old");
    grid.SetCell(2, 1, "old");
    for (const BreakCase& c : cases) {
        grid.SetCell(1, 1, c.given);
        grid.SetBlock(2, 1, 1, 1, {c.given});
        EXPECT_EQ(grid.Cell(1, 1), c.kept) << c.given;
        EXPECT_EQ(grid.Cell(2, 1), c.kept) << c.given << " in a block";
    }
}

// Counts the notices a view would get.
class CountingListener : public CellGridListener {
public:
    int cells = 0, blocks = 0;
    void CellChanged(int, int) override { ++cells; }
    void CountsChanged() override {}
    void CellsChanged(int, int, int, int) override { ++blocks; }
};

TEST(CellGrid, BlockWrittenAtOnceReplacesAndEmptiesCellsWithOneNotice)
{
    CellGrid grid = GridOf(4, 4);
    grid.SetCell(1, 1, "keep?");
    grid.SetCell(2, 2, "gone");
    grid.SetCell(3, 2, "outside");
    CountingListener listener;
    grid.SetListener(&listener);
    // The list fills two columns and two rows, row by row: row 1 gets "a" and "b", row 2 gets "c"
    // and an empty text that removes "gone". Column 3 is outside and keeps its text.
    grid.SetBlock(1, 1, 2, 2, {"a", "b", "c", ""});
    EXPECT_EQ(listener.blocks, 1);
    EXPECT_EQ(listener.cells, 0);
    EXPECT_EQ(grid.Block(1, 1, 3, 2), (std::vector<std::string>{"a", "b", "", "c", "", "outside"}));
    EXPECT_EQ(grid.Texts().at(2).count(2), 0u); // an empty text is not stored
    // A rectangle read past the counts sees what is stored there, as Cell does.
    grid.SetCell(9, 9, "far");
    EXPECT_EQ(grid.Block(8, 9, 2, 1), (std::vector<std::string>{"", "far"}));
}

// The texts it stores, hidden ones included, after a few writes of every kind.
CellGrid::Store Written(const std::function<void(CellGrid&)>& writes)
{
    CellGrid grid = GridOf(4, 4);
    // Filled row by row, so column 1 of row 2 is the empty cell. Column 7 below is past the counts
    // and gives the cases a hidden text.
    grid.SetBlock(0, 0, 3, 3, {"c", "h1", "h2", "v1", "a", "b", "v2", "", "d"});
    grid.SetCell(7, 2, "hidden");
    writes(grid);
    return grid.Texts();
}

TEST(CellGrid, AJournalAppliedBackwardsPutsTheGridBackAndItsAnswerForward)
{
    const struct {
        const char* what;
        std::function<void(CellGrid&)> writes;
    } cases[] = {
        {"one cell, twice",
         [](CellGrid& g) {
             g.SetCell(1, 1, "x");
             g.SetCell(1, 1, "y");
         }},
        {"cells along a row and down a column",
         [](CellGrid& g) {
             for (int c = 0; c < 6; ++c)
                 g.SetCell(c, 0, "r" + std::to_string(c));
             for (int r = 1; r < 6; ++r)
                 g.SetCell(0, r, "k" + std::to_string(r));
         }},
        {"overlapping blocks and cells",
         [](CellGrid& g) {
             g.SetBlock(1, 1, 3, 3, std::vector<std::string>(9, "z"));
             g.SetCell(2, 2, "");
             g.SetBlock(2, 0, 2, 2, {"p", "", "q", "r"});
         }},
        {"rows cleared, a row written again",
         [](CellGrid& g) {
             g.ClearRows(0, 3);
             g.SetCell(1, 1, "new");
             g.ClearRow(1);
         }},
        {"a rectangle copied over another grid's",
         [](CellGrid& g) {
             CellGrid other = GridOf(3, 3);
             other.SetCell(1, 1, "o");
             other.SetCell(9, 0, "far");
             g.CopyRect(other, {0, 0, 3, CellRect::kToEnd});
         }},
        {"a long row written over beside its header cell and a far cell",
         [](CellGrid& g) {
             g.SetCell(0, 1, "h");
             g.SetCell(30, 1, "far");
             g.SetBlock(1, 1, 10, 1, std::vector<std::string>(10, "a"));
             g.SetBlock(1, 1, 10, 1, std::vector<std::string>(10, "b"));
             g.SetBlock(2, 1, 3, 1, {"", "c", ""});
         }},
        {"a rectangle cleared beside its header cells",
         [](CellGrid& g) {
             g.ClearRect({1, 1, 2, 3});
         }},
        {"a rectangle copied turned over its diagonal",
         [](CellGrid& g) {
             CellGrid other = GridOf(3, 3);
             other.SetCell(0, 2, "h");
             other.SetCell(2, 1, "o");
             other.SetCell(9, 1, "far");
             g.CopyTransposed(other, {0, 0, 3, 3});
         }},
        {"everything replaced",
         [](CellGrid& g) {
             g.SetTexts({{5, {{5, "only"}}}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CellGrid::Store start = Written([](CellGrid&) {});
        const CellGrid::Store end = Written(c.writes);
        ASSERT_NE(start, end);

        CellGrid grid = GridOf(4, 4);
        grid.SetTexts(start);
        grid.OpenJournal();
        c.writes(grid);
        std::vector<CellGrid::Patch> journal = grid.CloseJournal();
        EXPECT_EQ(grid.Texts(), end);
        std::vector<CellGrid::Patch> answers;
        for (auto p = journal.rbegin(); p != journal.rend(); ++p)
            answers.push_back(grid.Apply(std::move(*p)));
        EXPECT_EQ(grid.Texts(), start);
        for (auto p = answers.rbegin(); p != answers.rend(); ++p)
            grid.Apply(std::move(*p));
        EXPECT_EQ(grid.Texts(), end);
    }
}

TEST(CellGrid, ARectangleHoldsAPatchOnlyWithTheSameTexts)
{
    CellGrid grid = GridOf(4, 4);
    grid.SetBlock(1, 1, 2, 2, {"a", "", "c", "d"});
    grid.SetCell(3, 1, "outside");
    // Covers columns 1 and 2 of rows 1 and 2. The empty cell is described by leaving it out of the
    // patch; a missing "d", an extra "b" or "A" for "a" makes the answer false, while "outside" in
    // column 3 plays no part.
    const CellRect rect{1, 1, 2, 2};
    EXPECT_TRUE(grid.Holds({rect, {{1, {{1, "a"}}}, {2, {{1, "c"}, {2, "d"}}}}}));
    EXPECT_FALSE(grid.Holds({rect, {{1, {{1, "a"}}}, {2, {{1, "c"}}}}}));
    EXPECT_FALSE(grid.Holds({rect, {{1, {{1, "a"}, {2, "b"}}}, {2, {{1, "c"}, {2, "d"}}}}}));
    EXPECT_FALSE(grid.Holds({rect, {{1, {{1, "A"}}}, {2, {{1, "c"}, {2, "d"}}}}}));
    EXPECT_TRUE(grid.Holds({{5, 5, 3, 3}, {}}));
}

// The flat record a result keeps of its inputs: the same texts at the same places, no more.
TEST(CellGrid, ARectangleHoldsItsListingOnlyWithTheSameTexts)
{
    CellGrid grid = GridOf(4, 4);
    grid.SetBlock(1, 1, 2, 2, {"a", "", "c", "d"});
    grid.SetCell(3, 1, "outside");
    const CellRect rect{1, 1, 2, 2};
    using L = std::vector<CellGrid::StoredText>;
    const L listed = grid.Listed(rect);
    EXPECT_EQ(listed, (L{{1, 1, "a"}, {2, 1, "c"}, {2, 2, "d"}}));
    EXPECT_TRUE(grid.Holds(rect, listed));
    EXPECT_FALSE(grid.Holds(rect, L{{1, 1, "a"}, {2, 1, "c"}}));
    EXPECT_FALSE(grid.Holds(rect, L{{1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}, {2, 2, "d"}}));
    EXPECT_FALSE(grid.Holds(rect, L{{1, 1, "A"}, {2, 1, "c"}, {2, 2, "d"}}));
    EXPECT_FALSE(grid.Holds(rect, L{{1, 2, "a"}, {2, 1, "c"}, {2, 2, "d"}}));
    grid.SetCell(4, 4, "elsewhere");
    EXPECT_TRUE(grid.Holds(rect, listed));
}

// A copy between two large, nearly empty grids tells a view of the cells stored, not of every
// cell of the square.
TEST(CellGrid, ACopyCostsWhatTheGridsStoreNotTheArea)
{
    // The square has 1,073,741,824 cells, so a notice for each would be far too many. The three
    // expected are for the two texts copied in and for "gone", which is emptied.
    constexpr int kOrder = 32768;
    CellGrid source = GridOf(kOrder, kOrder);
    CellGrid target = GridOf(kOrder, kOrder);
    source.SetCell(1, 1, "1");
    source.SetCell(kOrder - 1, kOrder - 1, "2");
    source.SetCell(kOrder + 5, 1, "past the rectangle");
    target.SetCell(2, 2, "gone");
    target.SetCell(kOrder + 5, 2, "kept");
    CountingListener listener;
    target.SetListener(&listener);
    target.OpenJournal();

    target.CopyRect(source, {0, 0, kOrder, kOrder});

    EXPECT_EQ(listener.blocks, 0);
    EXPECT_EQ(listener.cells, 3);
    EXPECT_EQ(target.Cell(1, 1), "1");
    EXPECT_EQ(target.Cell(kOrder - 1, kOrder - 1), "2");
    EXPECT_EQ(target.Cell(2, 2), "");
    EXPECT_EQ(target.Cell(kOrder + 5, 1), "");
    EXPECT_EQ(target.Cell(kOrder + 5, 2), "kept");
    const std::vector<CellGrid::Patch> journal = target.CloseJournal();
    ASSERT_EQ(journal.size(), 1u);
    // The rectangle held one text before the copy, so the patch lists that one; the two places
    // that were empty need no entry.
    EXPECT_EQ(journal[0].texts, (CellGrid::Store{{2, {{2, "gone"}}}}));
}

// Delete on the whole of such a grid likewise: the stored cells of the rectangle go, in one
// patch of the journal, and those outside it stay.
TEST(CellGrid, AClearCostsWhatTheGridStoresNotTheArea)
{
    constexpr int kOrder = 32767;
    CellGrid grid = GridOf(kOrder + 1, kOrder + 1);
    grid.SetCell(0, 1, "header");
    grid.SetCell(1, 1, "1");
    grid.SetCell(kOrder, kOrder, "2");
    CountingListener listener;
    grid.SetListener(&listener);
    grid.OpenJournal();

    grid.ClearRect({1, 1, kOrder, kOrder});

    EXPECT_EQ(listener.blocks + listener.cells, 2);
    EXPECT_EQ(grid.Texts(), (CellGrid::Store{{1, {{0, "header"}}}}));
    const std::vector<CellGrid::Patch> journal = grid.CloseJournal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].texts, (CellGrid::Store{{1, {{1, "1"}}}, {kOrder, {{kOrder, "2"}}}}));
}

TEST(CellGrid, CountsBelowOneBecomeOne)
{
    CellGrid grid = GridOf(0, -3);
    EXPECT_EQ(grid.ColCount(), 1);
    EXPECT_EQ(grid.RowCount(), 1);
}

} // namespace
