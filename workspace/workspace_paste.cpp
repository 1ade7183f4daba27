/*
 * Writes a block of texts into an input grid from a 1-based anchor cell, first growing the size
 * bars to make room. A bar stops at its largest value, so the positions are read back afterwards
 * and bound the copy. Cells beyond them are dropped, StatusLine reports it and the result is
 * false.
 */
#include "files/text_block.h"
#include "numbers/cell_number.h"
#include "workspace.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Grows a bar to hold `needed`, never shrinks it, and stops at its largest value.
void Grow(SizeBar& bar, int needed)
{
    if (needed > bar.Position())
        bar.SetPosition(std::min(needed, bar.Max()));
}

} // namespace

bool Workspace::PasteBlock(CellGrid& grid, int col, int row, const TextBlock& block)
{
    const GridRole& role = RoleOf(*this, grid);
    if (!role.Input())
        throw std::invalid_argument("only input grids take a paste");
    if (block.Empty())
        return true;
    // 64-bit: a far anchor plus a long block must not wrap around.
    const auto needed = [](int anchor, int count) {
        // The last row or column the block reaches: anchor 3 with 4 rows gives 3 - 1 + 4 = 6.
        return static_cast<int>(std::min<long long>(static_cast<long long>(anchor) - 1 + count,
                                                    std::numeric_limits<int>::max()));
    };
    const int rowsNeeded = needed(row, block.RowCount());
    const int colsNeeded = needed(col, block.ColumnCount());
    SizeBar& rowBar = this->*role.rowBar;
    SizeBar& colBar = this->*role.colBar;
    if (role.Square()) {
        // One order serves both sides: 2 rows by 5 columns pasted at cell (1, 1) ask for 5.
        Grow(rowBar, std::max(rowsNeeded, colsNeeded));
    } else {
        Grow(rowBar, rowsNeeded);
        Grow(colBar, colsNeeded);
    }
    const int rows = rowBar.Position();
    const int cols = colBar.Position();
    for (int r = 0; r < block.RowCount() && row + r <= rows; ++r)
        for (int c = 0; c < block.ColumnCount() && col + c <= cols; ++c)
            grid.SetCell(col + c, row + r, EnteredCellText(block.Cell(r, c)));
    const bool complete = rowsNeeded <= rows && colsNeeded <= cols;
    StatusLine =
        complete
            ? std::string()
            : Tr(TR_TEXT("Tabulon", "Pominięto komórki spoza największego rozmiaru macierzy (%1)."),
                 {std::to_string(std::max(rowBar.Max(), colBar.Max()))});
    return complete;
}
