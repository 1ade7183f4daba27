#include "workspace.h"

#include <algorithm>
#include <array>

namespace {

using Grid = CellGrid Workspace::*;

using W = Workspace;
constexpr Grid SG1 = &W::StringGrid1, SG2 = &W::StringGrid2, SG3 = &W::StringGrid3,
               SG4 = &W::StringGrid4, SG5 = &W::StringGrid5, SG6 = &W::StringGrid6,
               SG7 = &W::StringGrid7, SG8 = &W::StringGrid8, SG9 = &W::StringGrid9,
               SG10 = &W::StringGrid10, SG11 = &W::StringGrid11;

// The target's bars, its layout and its tab follow from the two grids' roles.
struct TransferRow {
    Grid source;
    Grid target;
};

// Row k is transfer T(k + 1). The first 29 are in the order of the four tabs' context menus'
// items; the linear system's A (SG9), B (SG10) and X (SG11) follow.
const std::array<TransferRow, 64> kTransfers = {{
    {SG1, SG2},
    {SG1, SG4},
    {SG1, SG6},
    {SG1, SG7}, // determinant A
    {SG2, SG1},
    {SG2, SG4},
    {SG2, SG6},
    {SG2, SG7}, // transposition A
    {SG4, SG1},
    {SG4, SG2},
    {SG4, SG6},
    {SG4, SG7}, // inverse A
    {SG6, SG1},
    {SG6, SG2},
    {SG6, SG4}, // product A
    {SG3, SG1},
    {SG3, SG4},
    {SG3, SG6},
    {SG3, SG7}, // transposition A(Tr)
    {SG5, SG1},
    {SG5, SG2},
    {SG5, SG6},
    {SG5, SG7}, // inverse A(-1)
    {SG7, SG1},
    {SG7, SG2},
    {SG7, SG4}, // product B
    {SG8, SG1},
    {SG8, SG2},
    {SG8, SG4}, // product A*B
    // Into the system's A and B, from the other tabs' grids in their menus' order
    {SG1, SG9},
    {SG1, SG10},
    {SG2, SG9},
    {SG2, SG10},
    {SG4, SG9},
    {SG4, SG10},
    {SG6, SG9},
    {SG6, SG10},
    {SG3, SG9},
    {SG3, SG10},
    {SG5, SG9},
    {SG5, SG10},
    {SG7, SG9},
    {SG7, SG10},
    {SG8, SG9},
    {SG8, SG10},
    // Out of the system's A, B and X
    {SG9, SG1},
    {SG9, SG2},
    {SG9, SG4},
    {SG9, SG6},
    {SG9, SG7},
    {SG9, SG10},
    {SG10, SG1},
    {SG10, SG2},
    {SG10, SG4},
    {SG10, SG6},
    {SG10, SG7},
    {SG10, SG9},
    {SG11, SG1},
    {SG11, SG2},
    {SG11, SG4},
    {SG11, SG6},
    {SG11, SG7},
    {SG11, SG9},
    {SG11, SG10},
}};

} // namespace

void Workspace::Transfer(int number)
{
    const TransferRow& row = kTransfers.at(number - 1);
    const CellGrid& source = this->*row.source;
    CellGrid& target = this->*row.target;
    const GridRole& to = RoleOf(*this, target);
    const GridShape shape = Shape(source);
    if (to.Square() && shape.rows != shape.cols) {
        m_dialogs.MessageBox(Tr(to.notSquareText), Dialogs::Icon::Information);
        return;
    }
    // Each bar re-lays the target tab at once, so the copy below meets the new size.
    SetShape(target, shape);
    // The value cells, row by row as far as both grids have columns; costs what the grids
    // store, not the area. The header cells of that rectangle are the layout's below, which
    // writes every one of them: copying the source's there first would leave nothing of it.
    target.CopyRect(
        source, {1, 1, std::min(source.ColCount(), target.ColCount()) - 1, source.RowCount() - 1});
    (this->*to.layout)();
    ActivePageIndex = static_cast<int>(to.tab);
}

void Workspace::ClearMatrix(int number)
{
    const GridRole& role = RoleOfLoadItem(number);
    CellGrid& grid = this->*role.grid;
    grid.ClearRows(0, grid.RowCount());
    (this->*role.layout)();
}
