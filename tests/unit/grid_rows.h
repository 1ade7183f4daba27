#pragma once

// A grid's value cells as rows of texts, for tests that type a matrix and read a result.

#include "grids/cell_grid.h"

#include <string>
#include <vector>

using Rows = std::vector<std::vector<std::string>>;

// Writes the rows into the value cells from (1, 1); cells past them keep their texts.
inline void FillRows(CellGrid& grid, const Rows& rows)
{
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.SetCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
}

// Every value cell of the grid, row by row.
inline Rows RowsOf(const CellGrid& grid)
{
    Rows rows(grid.RowCount() - 1);
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 1; c < grid.ColCount(); ++c)
            rows[r - 1].push_back(grid.Cell(c, r));
    return rows;
}
