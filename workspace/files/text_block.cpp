#include "files/text_block.h"

#include "grids/cell_grid.h"
#include "memory_margin.h"

#include <algorithm>

namespace {

using Row = std::vector<std::string>;

// A large paste is made of millions of these: each is counted against the memory margin.
void AddCell(Row& cells, std::string_view text)
{
    cells.emplace_back(text);
    SpendMemory(CellTextCost(text.size()));
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsSpace(char c)
{
    return IsBlank(c) || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text, bool (*strip)(char))
{
    while (!text.empty() && strip(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && strip(text.back()))
        text.remove_suffix(1);
    return text;
}

// Lines ending at CR LF, CR or LF; one break at the very end adds no line.
std::vector<std::string_view> SplitRows(std::string_view text)
{
    std::vector<std::string_view> rows;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        rows.push_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise add an empty row.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        rows.push_back(text.substr(start));
    return rows;
}

Row SplitOn(std::string_view row, char separator)
{
    Row cells;
    std::size_t start = 0;
    for (std::size_t at; (at = row.find(separator, start)) != std::string_view::npos;
         start = at + 1)
        AddCell(cells, row.substr(start, at - start));
    AddCell(cells, row.substr(start));
    return cells;
}

Row SplitOnBlankRuns(std::string_view row)
{
    Row cells;
    std::size_t i = 0;
    while (i < row.size()) {
        while (i < row.size() && IsBlank(row[i]))
            ++i;
        const std::size_t start = i;
        while (i < row.size() && !IsBlank(row[i]))
            ++i;
        if (i > start)
            AddCell(cells, row.substr(start, i - start));
    }
    return cells;
}

// Inside brackets: pieces between commas, each split further on blank runs; a piece with
// nothing in it is one empty cell.
Row SplitBracketRow(std::string_view row)
{
    Row cells;
    row = Trim(row, IsSpace);
    // A blank row has to stop here: SplitOn would return one empty piece for it, and AddBracketRow
    // would then keep a row of one empty cell.
    if (row.empty())
        return cells;
    for (const std::string& piece : SplitOn(row, ',')) {
        Row words = SplitOnBlankRuns(piece);
        if (words.empty())
            cells.emplace_back();
        for (std::string& word : words)
            cells.push_back(std::move(word));
    }
    return cells;
}

void AddBracketRow(std::vector<Row>& rows, std::string_view text)
{
    Row cells = SplitBracketRow(text);
    if (!cells.empty())
        rows.push_back(std::move(cells));
}

// "[[1 2]\n [3 4]]": each inner bracket pair is a row; a line break inside one is a blank,
// because numerical tools wrap long rows.
std::vector<Row> ReadNestedRows(std::string_view inner)
{
    std::vector<Row> rows;
    std::size_t open = std::string_view::npos;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        // Each '[' restarts the row, so only the innermost brackets count; whatever stands between
        // a ']' and the next '[' is skipped.
        if (inner[i] == '[') {
            open = i + 1;
        } else if (inner[i] == ']' && open != std::string_view::npos) {
            std::string row(inner.substr(open, i - open));
            std::replace_if(
                row.begin(), row.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
            AddBracketRow(rows, row);
            open = std::string_view::npos;
        }
    }
    return rows;
}

std::vector<Row> ReadBracketed(std::string_view inner)
{
    const std::string_view trimmed = Trim(inner, IsSpace);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']')
        return ReadNestedRows(trimmed);
    std::vector<Row> rows;
    std::size_t start = 0;
    // Runs one step past the end so that the last row is closed like the others. A CR LF makes an
    // empty row between its two characters, which AddBracketRow drops.
    for (std::size_t i = 0; i <= inner.size(); ++i) {
        if (i == inner.size() || inner[i] == ';' || inner[i] == '\r' || inner[i] == '\n') {
            AddBracketRow(rows, inner.substr(start, i - start));
            start = i + 1;
        }
    }
    return rows;
}

std::vector<Row> ReadPlainRows(std::string_view text)
{
    // One separator is chosen for the whole text, not line by line: "a;b\nc\td" holds a tab, so
    // its rows are "a;b" alone, then "c" and "d".
    const bool tabs = text.find('\t') != std::string_view::npos;
    const bool semicolons = !tabs && text.find(';') != std::string_view::npos;
    std::vector<Row> rows;
    for (std::string_view line : SplitRows(text)) {
        if (tabs)
            rows.push_back(SplitOn(line, '\t'));
        else if (semicolons)
            rows.push_back(SplitOn(line, ';'));
        else
            rows.push_back(SplitOnBlankRuns(line));
    }
    return rows;
}

} // namespace

TextBlock::TextBlock(std::vector<std::vector<std::string>> rows) : m_rows(std::move(rows))
{
    for (const Row& row : m_rows)
        m_columnCount = std::max(m_columnCount, static_cast<int>(row.size()));
}

const std::string& TextBlock::Cell(int row, int column) const
{
    // Static, because the returned reference must outlive the call. A row out of range, negative
    // included, throws from at(); a negative column turns into a huge index and gives the empty
    // text.
    static const std::string empty;
    const Row& cells = m_rows.at(static_cast<std::size_t>(row));
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)]
                                                           : empty;
}

TextBlock ReadTextBlock(std::string_view text)
{
    const std::string_view trimmed = Trim(text, IsSpace);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']')
        return TextBlock(ReadBracketed(trimmed.substr(1, trimmed.size() - 2)));
    // Trimming would lose cells here, since a leading tab stands for an empty first cell: "\ta" is
    // "" and "a".
    return TextBlock(ReadPlainRows(text));
}

bool IsMultiCellText(std::string_view text)
{
    return text.find_first_of("\t\r\n") != std::string_view::npos;
}

std::string WriteTextBlock(const std::vector<std::vector<std::string>>& rows)
{
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += '\n';
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0)
                text += '\t';
            text += rows[r][c];
        }
    }
    return text;
}

std::string WriteTextBlock(const std::map<int, std::map<int, std::string>>& stored, int col,
                           int row, int cols, int rows)
{
    if (cols <= 0 || rows <= 0)
        return {};
    const long long colEnd = static_cast<long long>(col) + cols;
    const long long rowEnd = static_cast<long long>(row) + rows;
    const auto eachStored = [&](const auto& told) {
        ForEachStoredIn(stored, {col, row, cols, rows}, told);
    };
    // Every row has cols - 1 tabs, every row but the last a line break.
    std::size_t length = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) - 1;
    eachStored([&length](int, int, const std::string& text) { length += text.size(); });
    std::string text;
    text.reserve(length);
    // Written up to the start of cell atCol of row atRow.
    int atRow = row;
    long long atCol = col;
    const auto advanceTo = [&](int r, long long c) {
        if (r > atRow) {
            text.append(static_cast<std::size_t>(colEnd - 1 - atCol), '\t');
            for (int empty = atRow + 1; empty < r; ++empty)
                text.append(1, '\n').append(static_cast<std::size_t>(cols - 1), '\t');
            text += '\n';
            atRow = r;
            atCol = col;
        }
        text.append(static_cast<std::size_t>(c - atCol), '\t');
        atCol = c;
    };
    eachStored([&](int r, int c, const std::string& cell) {
        advanceTo(r, c);
        text += cell;
    });
    advanceTo(static_cast<int>(rowEnd - 1), colEnd - 1);
    return text;
}

std::optional<TextBlock> ReadCellRows(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    const bool bracketed = first != std::string::npos && text[first] == '[' && text[last] == ']';
    const TextBlock block = ReadTextBlock(text);
    auto rows = block.Rows();
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    // Brackets alone settle it: uneven rows, a single cell as in "[5]" and even "[]" with no rows
    // are returned.
    if (bracketed)
        return TextBlock(std::move(rows));
    // One column is no grid: lines "1 2" and "3 4" pass as two by two, while "1" and "2" give
    // nullopt here and "1 2" and "3" give it in the loop below.
    if (rows.empty() || rows.front().size() < 2)
        return std::nullopt;
    for (const Row& row : rows)
        if (row.size() != rows.front().size())
            return std::nullopt;
    return TextBlock(std::move(rows));
}
