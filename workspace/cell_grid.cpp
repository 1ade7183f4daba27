/*
 * Keeps cell texts in nested maps, row first and then column, so a cell without an entry reads as
 * "". Writers change the store before they tell the listener, and a listener that reads back
 * through Cell sees the new text. GridLine gives a row or a column the same indexed view, which
 * AssignRow copies cell by cell.
 */
#include "cell_grid.h"

#include <algorithm>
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
    // Empty text is stored as absence, and a row goes with its last cell, so SetCell leaves no
    // empty row map behind.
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

void CellGrid::SetColCount(int count)
{
    if (count == m_colCount)
        return;
    count = std::max(count, 1);
    // At least one column stays unfixed: with 3 fixed columns, a count of 2 leaves 1 fixed. Texts
    // beyond a smaller count stay in m_rows.
    if (m_fixedCols >= count)
        m_fixedCols = count - 1;
    m_colCount = count;
    if (m_listener)
        m_listener->CountsChanged();
}

void CellGrid::SetRowCount(int count)
{
    if (count == m_rowCount)
        return;
    count = std::max(count, 1);
    if (m_fixedRows >= count)
        m_fixedRows = count - 1;
    m_rowCount = count;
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
    // The row leaves the store before anyone is told, so the listener already reads "" and the
    // loop walks a private copy.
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
    // Old {A:"1", B:"2"} and new {B:"3", C:"4"}: this loop reports A and B, the next one only C,
    // so no cell is reported twice.
    for (const auto& [row, cells] : old)
        for (const auto& [col, text] : cells)
            if (Cell(col, row) != text)
                m_listener->CellChanged(col, row);
    for (const auto& [row, cells] : m_rows)
        for (const auto& [col, text] : cells)
            if (!storedIn(old, col, row))
                m_listener->CellChanged(col, row);
}
