#include "workspace.h"

#include "number_text.h"

#include <utility>

namespace {

std::string HeaderText(int i)
{
    return "(" + std::to_string(i) + ")";
}

// Row 0 gets the column numbers 1..cols, column 0 the row numbers 1..rows.
void SetHeaderCells(CellGrid& grid, int rows, int cols)
{
    for (int i = 1; i <= cols; ++i)
        grid.SetCell(i, 0, HeaderText(i));
    for (int j = 1; j <= rows; ++j)
        grid.SetCell(0, j, HeaderText(j));
}

std::string SquareLabel(int n)
{
    return std::to_string(n) + "x" + std::to_string(n);
}

std::string ShapeLabel(int rows, int cols)
{
    return std::to_string(rows) + " x " + std::to_string(cols);
}

// The name each grid shows in its top-left cell.
using GridMember = CellGrid Workspace::*;
const std::pair<GridMember, const char*> kCornerTexts[] = {
    {&Workspace::StringGrid1, "A"},     {&Workspace::StringGrid2, "A"},
    {&Workspace::StringGrid3, "A(Tr)"}, {&Workspace::StringGrid4, "A"},
    {&Workspace::StringGrid5, "A(-1)"}, {&Workspace::StringGrid6, "A"},
    {&Workspace::StringGrid7, "B"},     {&Workspace::StringGrid8, "A*B"},
};

// Counts one more than the matrix, for the header row and column; then the header numbers and
// the corner name.
void LayOutGrid(Workspace& workspace, GridMember member, int rows, int cols)
{
    CellGrid& grid = workspace.*member;
    grid.SetColCount(cols + 1);
    grid.SetRowCount(rows + 1);
    SetHeaderCells(grid, rows, cols);
    for (const auto& [corner, text] : kCornerTexts)
        if (corner == member)
            grid.SetCell(0, 0, text);
}

} // namespace

Workspace::Workspace(Dialogs& dialogs) : m_dialogs(dialogs) {}

void Workspace::UpdateDeterminantTab()
{
    const int n = ScrollBar1.Position();
    LayOutGrid(*this, &Workspace::StringGrid1, n, n);
    Label2 = SquareLabel(n);
}

void Workspace::UpdateTransposeTab()
{
    const int c = ScrollBar2.Position();
    const int r = ScrollBar3.Position();
    Label7 = "Ilość kolumn : " + std::to_string(c);
    Label8 = "Ilość wierszy : " + std::to_string(r);
    LayOutGrid(*this, &Workspace::StringGrid2, r, c);
    LayOutGrid(*this, &Workspace::StringGrid3, c, r);
}

void Workspace::UpdateInverseTab()
{
    const int n = ScrollBar4.Position();
    Label6 = SquareLabel(n);
    LayOutGrid(*this, &Workspace::StringGrid4, n, n);
    LayOutGrid(*this, &Workspace::StringGrid5, n, n);
}

void Workspace::UpdateProductTab()
{
    const int m = ScrollBar6.Position();
    const int k = ScrollBar5.Position();
    const int p = ScrollBar7.Position();
    Label21 = ShapeLabel(m, k);
    Label22 = ShapeLabel(k, p);
    Label23 = ShapeLabel(m, p);
    LayOutGrid(*this, &Workspace::StringGrid6, m, k);
    LayOutGrid(*this, &Workspace::StringGrid7, k, p);
    LayOutGrid(*this, &Workspace::StringGrid8, m, p);
}

void Workspace::BitBtn2Click()
{
    for (int c = 0; c < StringGrid2.ColCount(); ++c)
        StringGrid3.AssignRow(c, StringGrid2.Cols(c));
}

void Workspace::WriteCornerTexts()
{
    for (const auto& [grid, text] : kCornerTexts)
        (this->*grid).SetCell(0, 0, text);
}

void Workspace::LayOutAllTabs()
{
    UpdateDeterminantTab();
    UpdateTransposeTab();
    UpdateInverseTab();
    UpdateProductTab();
}
