#pragma once

#include <string>
#include <vector>

class CellGrid;

// A cell that a compute command found without a number and rewrote to "0" (col and row as the
// grid counts them, value cells from 1).
struct ZeroedCell {
    const CellGrid* grid;
    int col;
    int row;

    bool operator==(const ZeroedCell&) const = default;
};

// What the status line says of those cells, in the order they were read: each named by its
// matrix (the grid's corner text) and its place, row first, as in "A(2,1)". Two are named;
// of more, the first and how many others. Empty when there are none.
std::string ZeroedCellsText(const std::vector<ZeroedCell>& cells);
