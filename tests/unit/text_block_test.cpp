/*
 * Feeds short texts to the reader, writer and classifier of cell blocks and compares what comes
 * back as rows of strings. ReadTextBlock is driven by a table in which the text itself decides how
 * it is split, and its blocks are also probed cell by cell. WriteTextBlock is checked for its
 * exact output, by reading that output back, and by comparing its overload for sparse texts with
 * the dense one. ReadCellRows decides whether a list of lines is a matrix at all. The tests share
 * no changing state, so their order does not matter.
 */
#include "files/text_block.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct ReadCase {
    const char* what;
    std::string text;
    Rows rows;
};

// An expected row {} has no cells while {""} has one empty cell, and the comparison tells them
// apart. Splitting on tabs turns an empty line into {""}, as in "1\t2\n\n3\t4"; splitting on
// blanks finds nothing there and gives {}, as in "1\n\r2".
const ReadCase kReadCases[] = {
    // Spreadsheet ranges: tabs split every cell, empty cells kept, one final break dropped.
    {"tabs, CR LF rows and a final break", "1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
    {"tabs with LF rows", "1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
    {"tabs with CR rows", "1\t2\r3\t4\r", {{"1", "2"}, {"3", "4"}}},
    {"mixed line ends", "1\r\n2\r3\n4", {{"1"}, {"2"}, {"3"}, {"4"}}},
    {"LF CR is two breaks", "1\n\r2", {{"1"}, {}, {"2"}}},
    {"empty cells between and at the ends", "\t1\t\t2\t", {{"", "1", "", "2", ""}}},
    {"two final breaks leave an empty last row", "1\t2\n\n", {{"1", "2"}, {""}}},
    {"an empty line inside is a row", "1\t2\n\n3\t4", {{"1", "2"}, {""}, {"3", "4"}}},
    {"ragged rows", "1\t2\t3\n4\n5\t6", {{"1", "2", "3"}, {"4"}, {"5", "6"}}},
    {"blanks stay inside tab cells", " 1 \t2 5", {{" 1 ", "2 5"}}},
    {"a tab anywhere wins over semicolons", "1;2\t3\n4;5", {{"1;2", "3"}, {"4;5"}}},
    // Semicolons when there is no tab.
    {"semicolons", "1;2\n3;4\n", {{"1", "2"}, {"3", "4"}}},
    {"semicolons keep blanks and empty cells", "1; 2;;\n", {{"1", " 2", "", ""}}},
    // Runs of blanks otherwise.
    {"runs of blanks", "  1   2 \n3 4", {{"1", "2"}, {"3", "4"}}},
    {"blank line in blank mode has no cells", "1 2\n   \n3", {{"1", "2"}, {}, {"3"}}},
    // Commas are decimal separators outside brackets.
    {"decimal commas with tabs", "1,5\t-2,25\n", {{"1,5", "-2,25"}}},
    {"decimal commas with blanks", "1,5 2,5\n3,5 4", {{"1,5", "2,5"}, {"3,5", "4"}}},
    {"decimal commas with semicolons", "1,5;2", {{"1,5", "2"}}},
    {"one bare cell", "3,14", {{"3,14"}}},
    {"one cell with a final break", "7\n", {{"7"}}},
    {"texts that are not numbers are kept", "abc\tx y\n", {{"abc", "x y"}}},
    {"nothing", "", {}},
    {"a lone break is one empty row", "\n", {{}}},
    // Bracketed matrices.
    {"brackets: semicolon rows, blank cells", "[1 2; 3 4]", {{"1", "2"}, {"3", "4"}}},
    {"brackets: comma cells", "[1, 2; 3,4]", {{"1", "2"}, {"3", "4"}}},
    {"brackets: line-break rows", "[1 2\n 3 4]", {{"1", "2"}, {"3", "4"}}},
    {"brackets: semicolon and break make one row end",
     "[1 2;\r\n 3 4;\n]",
     {{"1", "2"}, {"3", "4"}}},
    {"brackets: surrounded by whitespace", "  \n[1\t2]\n", {{"1", "2"}}},
    {"brackets: two commas hold an empty cell", "[1,,2]", {{"1", "", "2"}}},
    {"brackets: ragged rows", "[1 2 3; 4]", {{"1", "2", "3"}, {"4"}}},
    {"nested brackets with commas", "[[1, 2], [3, 4]]", {{"1", "2"}, {"3", "4"}}},
    {"nested brackets over lines", "[[1. 2.]\n [3. 4.]]", {{"1.", "2."}, {"3.", "4."}}},
    {"nested row wrapped over two lines",
     "[[1 2\n  3]\n [4 5 6]]",
     {{"1", "2", "3"}, {"4", "5", "6"}}},
    {"empty brackets", "[]", {}},
    {"a bracket only at one end is text", "[1 2\n3 4", {{"[1", "2"}, {"3", "4"}}},
};

TEST(TextBlockRead, RowsAndCellsFollowTheSeparatorsOfTheText)
{
    for (const ReadCase& c : kReadCases) {
        const TextBlock block = ReadTextBlock(c.text);
        EXPECT_EQ(block.Rows(), c.rows) << c.what;
    }
}

TEST(TextBlockRead, RaggedRowsCoverTheWidestRowAndReadEmptyPastTheirEnd)
{
    // The last break is dropped and the one before it leaves an empty third row, so the rows have
    // 3, 1 and 1 cells. Cell takes the row first here, unlike the grids of the workspace, which
    // take the column first.
    const TextBlock block = ReadTextBlock("1\t2\t3\n4\n\n");
    EXPECT_EQ(block.RowCount(), 3);
    EXPECT_EQ(block.ColumnCount(), 3);
    EXPECT_FALSE(block.Empty());
    EXPECT_EQ(block.Cell(0, 2), "3");
    EXPECT_EQ(block.Cell(1, 0), "4");
    EXPECT_EQ(block.Cell(1, 2), "");
    EXPECT_EQ(block.Cell(2, 0), "");

    EXPECT_TRUE(ReadTextBlock("").Empty());
    // Lines of blanks give no cells, and a block without cells counts as empty even when its text
    // had line breaks.
    EXPECT_TRUE(ReadTextBlock(" \n  \n").Empty());
}

TEST(TextBlockRead, OnlyTabsAndLineBreaksMakeATextMoreThanOneCell)
{
    // This question is narrower than how ReadTextBlock splits. "1 2" and "[1 2]" are false
    // although they read as two cells, while "1\n" is true although a number with one final break
    // reads as a single cell.
    const struct {
        const char* text;
        bool multi;
    } cases[] = {{"1\t2", true}, {"1\n", true},    {"1\r", true}, {"1 2", false},
                 {"1;2", false}, {"[1 2]", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsMultiCellText(c.text), c.multi) << c.text;
}

TEST(TextBlockWrite, RowsOnLinesCellsOnTabsAndOneCellBare)
{
    // No break follows the last row, and an empty first cell still leaves its tab, which keeps "x
    // y" in the second column.
    EXPECT_EQ(WriteTextBlock({{"1", "2,5"}, {"", "x y"}}), "1\t2,5\n\tx y");
    EXPECT_EQ(WriteTextBlock({{"-0,333333333333333"}}), "-0,333333333333333");
    EXPECT_EQ(WriteTextBlock({{"1"}, {"2"}}), "1\n2");
    EXPECT_EQ(WriteTextBlock({}), "");
}

TEST(TextBlockWrite, ReadingACopiedBlockGivesItsCellsBack)
{
    // Each block has several columns, so its text holds tabs, and those win over the blanks in " 2
    // " and the semicolon in "a;b". The third starts with a bracket but ends in "4", so it is not
    // read as a bracketed matrix. The row of three empty cells survives as two tabs.
    const Rows copied[] = {
        {{"1", "2", "3"}, {"4", "", "6"}, {"", "", ""}},
        {{"1,5", " 2 ", "a;b"}},
        {{"[1", "2]"}, {"3", "4"}},
    };
    for (const Rows& rows : copied)
        EXPECT_EQ(ReadTextBlock(WriteTextBlock(rows)).Rows(), rows) << WriteTextBlock(rows);
}

// The copy of a grid's selection writes from its stored texts only: it gives the text the
// dense rows give, whatever rows or cells of the rectangle are empty or lie outside it.
TEST(TextBlockWrite, FromStoredTextsAsFromEveryCell)
{
    // The outer key is the row and the inner key the column: "a" stands in row 2, column 1.
    const std::map<int, std::map<int, std::string>> stored = {{0, {{0, "h"}, {3, "x"}}},
                                                              {2, {{1, "a"}, {2, "b"}, {5, "out"}}},
                                                              {3, {{4, "c"}}},
                                                              {6, {{2, "d"}}}};
    struct Rect {
        int col, row, cols, rows;
    };
    // The rectangles cover empty rows inside, texts just outside and no text at all. Rect{1, 4, 3,
    // 2} takes rows 4 and 5, where nothing is stored, and must still give two lines of two tabs.
    for (const Rect r : {Rect{1, 1, 4, 6}, Rect{0, 0, 7, 8}, Rect{2, 2, 1, 1}, Rect{1, 4, 3, 2},
                         Rect{3, 0, 1, 7}, Rect{1, 6, 5, 1}, Rect{6, 6, 2, 3}}) {
        Rows rows;
        for (int row = r.row; row < r.row + r.rows; ++row) {
            rows.emplace_back();
            for (int col = r.col; col < r.col + r.cols; ++col) {
                // The map is const, so a missing row or column has to be looked up before it is
                // read; either one gives an empty cell.
                const auto at = stored.find(row);
                const bool here = at != stored.end() && at->second.count(col) > 0;
                rows.back().push_back(here ? at->second.at(col) : std::string());
            }
        }
        EXPECT_EQ(WriteTextBlock(stored, r.col, r.row, r.cols, r.rows), WriteTextBlock(rows))
            << r.col << "," << r.row << " " << r.cols << "x" << r.rows;
    }
}

} // namespace

// What a matrix text is, by the kinds of file people have: rows of cells only where every line
// has the same number of cells, more than one, or the text is bracketed; else one per line.
TEST(TextBlockRead, MatrixTextsAreRowsOnlyWhenEveryLineHasTheSameCells)
{
    using Rows = std::vector<std::vector<std::string>>;
    // When isRows is false the rows stay empty and are not compared.
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool isRows;
        Rows rows;
    };
    // Under the tab rule "\t3" has two cells and its neighbours one, so that text is not rows.
    // Empty lines at the end are ignored, but one between rows counts as a line with a different
    // number of cells.
    const Case cases[] = {
        {"tab rows",
         {"1\t2\t3", "4\t5\t6", "7\t8\t10"},
         true,
         Rows{{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "10"}}},
        {"blank rows, empty lines after them",
         {"1  2", " 3 4 ", "", ""},
         true,
         Rows{{"1", "2"}, {"3", "4"}}},
        {"semicolon rows", {"1,5;2", "3;4"}, true, Rows{{"1,5", "2"}, {"3", "4"}}},
        {"bracketed",
         {"[1 2 3; 4 5 6; 7 8 10]"},
         true,
         Rows{{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "10"}}},
        {"bracketed over lines", {"[1, 2", " 3, 4]"}, true, Rows{{"1", "2"}, {"3", "4"}}},
        {"one per line", {"1", "2", "3", "4"}, false, {}},
        {"one per line, one of them after a tab", {"1", "2", "\t3", "4"}, false, {}},
        {"ragged rows", {"1 2", "3"}, false, {}},
        {"an empty line between rows", {"1 2", "", "3 4"}, false, {}},
        {"one row of one cell", {"5"}, false, {}},
        {"nothing", {}, false, {}},
    };
    for (const Case& c : cases) {
        const std::optional<TextBlock> block = ReadCellRows(c.lines);
        // A wrong verdict ends the test here, before any rows are compared.
        ASSERT_EQ(block.has_value(), c.isRows) << c.what;
        if (block) {
            EXPECT_EQ(block->Rows(), c.rows) << c.what;
        }
    }
}
