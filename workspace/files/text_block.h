#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Rows of cell texts as people copy them between programs: spreadsheet ranges, text-editor
// columns, and the bracketed matrices numerical tools print. The clipboard paste of the main
// window and the command line's grids both read text through ReadTextBlock, so a matrix reads
// the same wherever it comes from.
//
// Reading rules, in this order:
//  1. Bracketed: the text, without surrounding whitespace, starts with '[' and ends with ']'.
//     Inside, rows end at ';' or a line break, and cells are split on ',' or runs of blanks
//     (a comma with blanks around it is one split; two commas in a row hold an empty cell).
//     Rows of nested brackets, "[[1, 2], [3, 4]]" or "[[1 2]\n [3 4]]", are read too: each
//     inner pair of brackets is one row. Rows holding no cell are dropped.
//  2. Otherwise rows end at CR LF, CR or LF; a single line break at the very end adds no row,
//     every other line is a row, an empty one included.
//     Cells split on every tab when the text holds a tab; otherwise on every ';' when it holds
//     one; otherwise on runs of blanks, blanks at either end of a row ignored. A comma never
//     splits a cell outside brackets, since it is the decimal separator in many locales.
// Cell texts are kept byte for byte otherwise: nothing is parsed, trimmed or validated.
class TextBlock {
public:
    TextBlock() = default;
    explicit TextBlock(std::vector<std::vector<std::string>> rows);

    // Rows as read; they may differ in length.
    const std::vector<std::vector<std::string>>& Rows() const { return m_rows; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // The length of the longest row: the width of the rectangle the block covers.
    int ColumnCount() const { return m_columnCount; }
    bool Empty() const { return m_columnCount == 0; }
    // The text at (row, column), counted from 0; empty past the end of a short row.
    const std::string& Cell(int row, int column) const;

private:
    std::vector<std::vector<std::string>> m_rows;
    int m_columnCount = 0;
};

TextBlock ReadTextBlock(std::string_view text);

// What the lines of a matrix text are, one rule for a file, standard input, a paste and a
// drop: a bracketed matrix, or lines that all split into the same number of cells, more than
// one, by the rules above (empty lines after the last row left out), are rows of cells; anything
// else is no grid (nullopt) and each line is one cell text.
std::optional<TextBlock> ReadCellRows(const std::vector<std::string>& lines);

// True for a text that holds a tab or a line break: such a text is always a block of cells,
// never a single cell's text.
bool IsMultiCellText(std::string_view text);

// The copy form: rows joined by LF, cells by tabs, no line break after the last row. One cell
// gives its bare text. ReadTextBlock gives the same rows back when the block is at least two
// columns wide, no text holds a tab or a line break, and the first text does not start with
// '[' while the last ends with ']'.
std::string WriteTextBlock(const std::vector<std::vector<std::string>>& rows);
// The same text for `rows` rows of `cols` cells from (col, row) of which only `stored` holds
// texts (row -> column -> text; every other cell is empty). It is sized first and written in
// one allocation, so a large, mostly empty rectangle costs its text's length and no more.
std::string WriteTextBlock(const std::map<int, std::map<int, std::string>>& stored, int col,
                           int row, int cols, int rows);
