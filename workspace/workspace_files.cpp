#include "cell_number.h"
#include "matrix_file.h"
#include "number_text.h"
#include "workspace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The order is capped by this fixed number, not by the largest size the bars allow.
constexpr int kLargestLoadedOrder = 20;

// Lays the lines row by row into rows x cols value cells; a line that is not a number, or a
// missing one, gives "0".
void FillCells(CellGrid& grid, int rows, int cols, const std::vector<std::string>& lines)
{
    std::size_t i = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c, ++i)
            grid.SetCell(c, r, LoadedCellText(i < lines.size() ? &lines[i] : nullptr));
}

} // namespace

void Workspace::LoadMatrix(int itemNumber)
{
    CellGrid& grid = this->*RoleOfLoadItem(itemNumber).grid;
    std::string fileName;
    if (m_dialogs.ExecuteOpenDialog(fileName))
        LoadMatrixFile(grid, fileName);
}

void Workspace::LoadMatrixFile(CellGrid& grid, const std::string& fileName)
{
    const GridRole& role = RoleOf(*this, grid);
    if (!role.Input())
        throw std::invalid_argument("result grids take no load");

    // A rectangular grid keeps the shape it shows, and the file is read only as far as the
    // cells it can fill: a huge file costs no more than the grid it goes into.
    if (!role.Square()) {
        const int rows = grid.RowCount() - 1;
        const int cols = grid.ColCount() - 1;
        const std::vector<std::string> lines =
            ReadLines(fileName, static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
        FillCells(grid, rows, cols, lines);
        return;
    }
    // A square grid takes its order from the line count; past order x order lines the order is
    // the fixed limit whatever follows.
    const std::vector<std::string> lines =
        ReadLines(fileName, std::size_t{kLargestLoadedOrder} * kLargestLoadedOrder);
    const double root = std::sqrt(static_cast<double>(lines.size()));
    const int n = std::min(static_cast<int>(root), kLargestLoadedOrder);
    SetShape(grid, {n, n});
    (this->*role.layout)();
    // n, not the bar's position: a bar that clamped still gets every cell of the order.
    FillCells(grid, n, n, lines);
}

void Workspace::SaveMatrix(int itemNumber)
{
    const CellGrid& grid = this->*RoleOfSaveItem(itemNumber).grid;
    std::string fileName;
    if (!m_dialogs.ExecuteSaveDialog(fileName))
        return;
    std::vector<std::string> lines;
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 1; c < grid.ColCount(); ++c)
            lines.push_back(grid.Cell(c, r));
    WriteLines(fileName, lines);
}
