#include "cell_number.h"
#include "matrix_file.h"
#include "number_text.h"
#include "workspace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class FileKind {
    SquareLoad,      // the order comes from the line count, through the tab's bar
    RectangularLoad, // the lines fill the grid's current shape
    SaveOnly,        // result grids
};

struct FileItem {
    CellGrid Workspace::*grid;
    FileKind kind;
    SizeBar Workspace::*bar;     // square loads only
    void (Workspace::*layout)(); // square loads only
};

// Indexed by menu item number - 1: load items 1..5 and save items 1..5 share a grid; save
// items 6..8 are the result grids.
const std::array<FileItem, 8> kFileItems = {{
    {&Workspace::StringGrid1, FileKind::SquareLoad, &Workspace::ScrollBar1,
     &Workspace::UpdateDeterminantTab},
    {&Workspace::StringGrid2, FileKind::RectangularLoad, nullptr, nullptr},
    {&Workspace::StringGrid4, FileKind::SquareLoad, &Workspace::ScrollBar4,
     &Workspace::UpdateInverseTab},
    {&Workspace::StringGrid6, FileKind::RectangularLoad, nullptr, nullptr},
    {&Workspace::StringGrid7, FileKind::RectangularLoad, nullptr, nullptr},
    {&Workspace::StringGrid3, FileKind::SaveOnly, nullptr, nullptr},
    {&Workspace::StringGrid5, FileKind::SaveOnly, nullptr, nullptr},
    {&Workspace::StringGrid8, FileKind::SaveOnly, nullptr, nullptr},
}};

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
    const FileItem& item = kFileItems.at(itemNumber - 1);
    if (item.kind == FileKind::SaveOnly)
        throw std::out_of_range("result grids have no load item");
    std::string fileName;
    if (m_dialogs.ExecuteOpenDialog(fileName))
        LoadMatrixFile(itemNumber, fileName);
}

void Workspace::LoadMatrixFile(int itemNumber, const std::string& fileName)
{
    const FileItem& item = kFileItems.at(itemNumber - 1);
    if (item.kind == FileKind::SaveOnly)
        throw std::out_of_range("result grids have no load item");
    CellGrid& grid = this->*item.grid;

    // The file is read only as far as the cells it can fill: a huge file costs no more than the
    // grid it goes into.
    if (item.kind == FileKind::RectangularLoad) {
        const int rows = grid.RowCount() - 1;
        const int cols = grid.ColCount() - 1;
        const std::vector<std::string> lines =
            ReadLines(fileName, static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
        FillCells(grid, rows, cols, lines);
        return;
    }
    // Past order x order lines the order is the fixed limit whatever follows.
    const std::vector<std::string> lines =
        ReadLines(fileName, std::size_t{kLargestLoadedOrder} * kLargestLoadedOrder);
    const double root = std::sqrt(static_cast<double>(lines.size()));
    const int n = std::min(static_cast<int>(root), kLargestLoadedOrder);
    (this->*item.bar).SetPosition(n);
    (this->*item.layout)();
    // n, not the bar's position: a bar that clamped still gets every cell of the order.
    FillCells(grid, n, n, lines);
}

void Workspace::SaveMatrix(int itemNumber)
{
    const CellGrid& grid = this->*kFileItems.at(itemNumber - 1).grid;
    std::string fileName;
    if (!m_dialogs.ExecuteSaveDialog(fileName))
        return;
    std::vector<std::string> lines;
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 1; c < grid.ColCount(); ++c)
            lines.push_back(grid.Cell(c, r));
    WriteLines(fileName, lines);
}
