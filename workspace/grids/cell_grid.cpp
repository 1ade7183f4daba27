#include "grids/cell_grid.h"

#include <algorithm>
#include <iterator>
#include <utility>

int GridLine::Count() const
{
    return m_axis == Axis::Row ? m_grid.ColCount() : m_grid.RowCount();
}

std::string GridLine::Item(int j) const
{
    return m_axis == Axis::Row ? m_grid.Cell(j, m_index) : m_grid.Cell(m_index, j);
}

std::string CellGrid::Cell(int col, int row) const
{
    const auto r = m_rows.find(row);
    if (r == m_rows.end())
        return {};
    const auto c = r->second.find(col);
    return c == r->second.end() ? std::string() : c->second;
}

void CellGrid::SetCell(int col, int row, const std::string& text)
{
    // A line break in a cell would split it in two in a saved file.
    if (const std::size_t lineBreak = text.find_first_of("\r\n"); lineBreak != std::string::npos)
        return SetCell(col, row, text.substr(0, lineBreak));
    if (text.empty()) {
        const auto r = m_rows.find(row);
        if (r != m_rows.end()) {
            r->second.erase(col);
            if (r->second.empty())
                m_rows.erase(r);
        }
    } else {
        m_rows[row][col] = text;
    }
    if (m_listener)
        m_listener->CellChanged(col, row);
}

void CellGridListener::CellsChanged(int col, int row, int cols, int rows)
{
    for (int r = row; r < row + rows; ++r)
        for (int c = col; c < col + cols; ++c)
            CellChanged(c, r);
}

// One pass along each stored row instead of a search per cell.
std::vector<std::string> CellGrid::Block(int col, int row, int cols, int rows) const
{
    std::vector<std::string> texts(static_cast<std::size_t>(cols) * rows);
    for (int r = 0; r < rows; ++r) {
        const auto stored = m_rows.find(row + r);
        if (stored == m_rows.end())
            continue;
        std::string* line = texts.data() + static_cast<std::size_t>(r) * cols;
        for (auto c = stored->second.lower_bound(col);
             c != stored->second.end() && c->first < col + cols; ++c)
            line[c->first - col] = c->second;
    }
    return texts;
}

void CellGrid::SetBlock(int col, int row, int cols, int rows, std::vector<std::string> texts)
{
    for (int r = 0; r < rows; ++r) {
        std::map<int, std::string>& stored = m_rows[row + r];
        std::string* line = texts.data() + static_cast<std::size_t>(r) * cols;
        auto at = stored.lower_bound(col);
        for (int c = 0; c < cols; ++c) {
            if (const std::size_t lineBreak = line[c].find_first_of("\r\n");
                lineBreak != std::string::npos)
                line[c].resize(lineBreak);
            if (line[c].empty()) {
                at = stored.lower_bound(col + c);
                if (at != stored.end() && at->first == col + c)
                    at = stored.erase(at);
            } else {
                at = std::next(stored.insert_or_assign(at, col + c, std::move(line[c])));
            }
        }
        if (stored.empty())
            m_rows.erase(row + r);
    }
    if (m_listener)
        m_listener->CellsChanged(col, row, cols, rows);
}

void CellGrid::SetColCount(int count)
{
    SetCount(m_colCount, count);
}

void CellGrid::SetRowCount(int count)
{
    SetCount(m_rowCount, count);
}

void CellGrid::SetCount(int& current, int count)
{
    count = std::max(count, 1);
    if (count == current)
        return;
    current = count;
    if (m_listener)
        m_listener->CountsChanged();
}

void CellGrid::AssignRow(int i, const GridLine& list)
{
    const int m = std::min(list.Count(), ColCount());
    for (int j = 0; j < m; ++j)
        SetCell(j, i, list.Item(j));
}

void CellGrid::ClearRow(int i)
{
    const auto r = m_rows.find(i);
    if (r == m_rows.end())
        return;
    std::map<int, std::string> cleared;
    cleared.swap(r->second);
    m_rows.erase(r);
    if (m_listener)
        for (const auto& [col, text] : cleared)
            m_listener->CellChanged(col, i);
}

void CellGrid::SetTexts(const Store& texts)
{
    const Store old = std::exchange(m_rows, texts);
    if (!m_listener)
        return;
    const auto storedIn = [](const Store& store, int col, int row) {
        const auto r = store.find(row);
        return r != store.end() && r->second.count(col) > 0;
    };
    for (const auto& [row, cells] : old)
        for (const auto& [col, text] : cells)
            if (Cell(col, row) != text)
                m_listener->CellChanged(col, row);
    for (const auto& [row, cells] : m_rows)
        for (const auto& [col, text] : cells)
            if (!storedIn(old, col, row))
                m_listener->CellChanged(col, row);
}
