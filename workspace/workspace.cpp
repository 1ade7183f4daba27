/*
 * Keeps grids, size bars and labels in step. The bars hold the sizes: a bar that moves calls its
 * tab's Update routine, which reads the shapes back from the bars, resizes and renumbers that
 * tab's grids through LayOutGrids, then rewrites the size labels. The kGridRoles table ties each
 * grid to its tab, bars and corner text, so most routines here loop over it or look a grid up in
 * it.
 */
#include "workspace.h"

#include "numbers/number_text.h"
#include "texts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace {

std::string HeaderText(int i)
{
    return "(" + std::to_string(i) + ")";
}

// Row 0 gets the column numbers 1..cols, column 0 the row numbers 1..rows.
void SetHeaderCells(CellGrid& grid, int rows, int cols)
{
    // The counts look crossed but are not: the header row has one text per matrix column, the
    // header column one per matrix row.
    grid.SetHeaderTexts(GridLine::Axis::Row, cols, HeaderText);
    grid.SetHeaderTexts(GridLine::Axis::Column, rows, HeaderText);
}

std::string SquareLabel(GridShape shape)
{
    return std::to_string(shape.rows) + "x" + std::to_string(shape.cols);
}

std::string ShapeLabel(GridShape shape)
{
    return std::to_string(shape.rows) + " x " + std::to_string(shape.cols);
}

// Each grid of the tab gets counts one more than its matrix, for the header row and column;
// then the header numbers and its corner name.
void LayOutGrids(Workspace& workspace, Tab tab)
{
    // A 3 x 2 matrix gives a grid of 4 rows and 3 columns. The counts are set before the headers,
    // so that the header cells lie inside the resized grid.
    for (const GridRole& role : kGridRoles) {
        if (role.tab != tab)
            continue;
        CellGrid& grid = workspace.*role.grid;
        const GridShape shape = workspace.Shape(grid);
        grid.SetColCount(shape.cols + 1);
        grid.SetRowCount(shape.rows + 1);
        SetHeaderCells(grid, shape.rows, shape.cols);
        grid.SetCell(0, 0, role.corner);
    }
}

} // namespace

Workspace::Workspace(Dialogs& dialogs) : m_dialogs(dialogs) {}

std::array<CellGrid*, kGridCount> Workspace::Grids()
{
    std::array<CellGrid*, kGridCount> grids{};
    for (std::size_t i = 0; i < grids.size(); ++i)
        grids[i] = &(this->*kGridRoles[i].grid);
    return grids;
}

std::array<const CellGrid*, kGridCount> Workspace::Grids() const
{
    std::array<const CellGrid*, kGridCount> grids{};
    for (std::size_t i = 0; i < grids.size(); ++i)
        grids[i] = &(this->*kGridRoles[i].grid);
    return grids;
}

// Read from the bars, not from the grid's own counts, so the result excludes the headers and is
// already the new size while a layout is still running.
GridShape Workspace::Shape(const CellGrid& grid) const
{
    const GridRole& role = RoleOf(*this, grid);
    return {(this->*role.rowBar).Position(), (this->*role.colBar).Position()};
}

void Workspace::SetShape(const CellGrid& grid, GridShape shape)
{
    const GridRole& role = RoleOf(*this, grid);
    // For a square grid shape.cols is ignored. Otherwise, when both bars move, the tab is laid out
    // twice, the first time with the new columns and the old rows.
    if (!role.Square())
        (this->*role.colBar).SetPosition(shape.cols);
    (this->*role.rowBar).SetPosition(shape.rows);
}

void Workspace::UpdateDeterminantTab()
{
    LayOutGrids(*this, Tab::Determinant);
    Label2 = SquareLabel(Shape(StringGrid1));
}

void Workspace::UpdateTransposeTab()
{
    LayOutGrids(*this, Tab::Transposition);
    const GridShape a = Shape(StringGrid2);
    Label7 = Tr(TR_TEXT("Tabulon", "Ilość kolumn : %1"), {std::to_string(a.cols)});
    Label8 = Tr(TR_TEXT("Tabulon", "Ilość wierszy : %1"), {std::to_string(a.rows)});
}

void Workspace::UpdateInverseTab()
{
    LayOutGrids(*this, Tab::Inverse);
    Label6 = SquareLabel(Shape(StringGrid4));
}

void Workspace::UpdateProductTab()
{
    LayOutGrids(*this, Tab::Product);
    Label21 = ShapeLabel(Shape(StringGrid6));
    Label22 = ShapeLabel(Shape(StringGrid7));
    Label23 = ShapeLabel(Shape(StringGrid8));
}

void Workspace::UpdateSystemTab()
{
    LayOutGrids(*this, Tab::System);
    SystemSizeText =
        Tr(TR_TEXT("Tabulon", "Równania m : %1\nNiewiadome n : %2\nPrawe strony k : %3"),
           {std::to_string(ScrollBar8.Position()), std::to_string(ScrollBar9.Position()),
            std::to_string(ScrollBar10.Position())});
}

void Workspace::SetLargestSize(int largest)
{
    // X can be as wide as A and B side by side, so a largest size of 20 gives its column bar 40. A
    // position above the new limit is clamped, which lays that tab out inside this loop.
    for (SizeBar* bar : SizeBars())
        bar->SetMax(bar == &ScrollBar12 ? 2 * largest : largest);
}

void Workspace::BitBtn2Click()
{
    // Column c of A, as far as the result has columns, becomes row c, header cells included.
    StringGrid3.CopyTransposed(
        StringGrid2,
        {0, 0, StringGrid2.ColCount(), std::min(StringGrid2.RowCount(), StringGrid3.ColCount())});
    // Recorded after the copy, so a copy that throws leaves the earlier record standing.
    m_results.Written(Tab::Transposition, InputPrint(*this, Tab::Transposition));
}

void Workspace::WriteCornerTexts()
{
    for (const GridRole& role : kGridRoles)
        (this->*role.grid).SetCell(0, 0, role.corner);
}

// Needed at start-up because a bar resting at its initial position runs no change handler.
void Workspace::LayOutAllTabs()
{
    UpdateDeterminantTab();
    UpdateTransposeTab();
    UpdateInverseTab();
    UpdateProductTab();
    UpdateSystemTab();
}
