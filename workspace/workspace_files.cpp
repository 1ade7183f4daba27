#include "files/matrix_file.h"
#include "files/text_block.h"
#include "memory_margin.h"
#include "numbers/cell_number.h"
#include "numbers/number_text.h"
#include "workspace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The order is capped by this fixed number, not by the largest size the bars allow.
constexpr int kLargestLoadedOrder = 20;

// Lays the lines row by row into the rectangle of value cells; a line that is not a number, or
// a missing one, gives "0".
void FillCells(CellGrid& grid, CellRect rect, const std::vector<std::string>& lines = {})
{
    if (rect.cols <= 0 || rect.rows <= 0)
        return;
    std::vector<std::string> texts(static_cast<std::size_t>(rect.rows) *
                                   static_cast<std::size_t>(rect.cols));
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = LoadedCellText(i < lines.size() ? &lines[i] : nullptr);
    grid.SetBlock(rect.col, rect.row, rect.cols, rect.rows, std::move(texts));
}

void FillCells(CellGrid& grid, int rows, int cols, const std::vector<std::string>& lines)
{
    FillCells(grid, {1, 1, cols, rows}, lines);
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
    struct Bounds {
        int min;
        int max;
        int Clamped(int size) const { return std::clamp(size, min, max); }
    };
    const Bounds rowBar{(this->*role.rowBar).Min(), (this->*role.rowBar).Max()};
    const Bounds colBar{(this->*role.colBar).Min(), (this->*role.colBar).Max()};
    const bool square = role.Square();
    const std::size_t lineLimit = LoadedLineLimit(grid);
    std::vector<std::string> lines;
    std::optional<TextBlock> block;
    GridShape shape;
    PastePlan plan;
    // Reading the file and making its cells, on the worker for a large file: nothing here reads
    // the grid or a bar, only the bounds taken above.
    const auto read = [&](TaskProgress&) {
        // A huge file costs no more than the grid it goes into.
        lines = ReadLines(fileName, lineLimit);
        const std::optional<TextBlock> rows = ReadCellRows(lines);
        if (!rows)
            return;
        std::vector<std::vector<std::string>> texts;
        for (const auto& row : rows->Rows()) {
            texts.emplace_back();
            for (const std::string& text : row) {
                texts.back().push_back(LoadedCellText(&text));
                SpendMemory(CellTextCost(texts.back().back().size()));
            }
        }
        block.emplace(std::move(texts));
        // Rows of cells take the shape they show, within the largest size, as a paste would.
        const int side = std::max(block->RowCount(), block->ColumnCount());
        shape = square ? GridShape{rowBar.Clamped(side), rowBar.Clamped(side)}
                       : GridShape{rowBar.Clamped(block->RowCount()),
                                   colBar.Clamped(block->ColumnCount())};
        plan = PlanPaste({shape.rows, rowBar.max}, {shape.cols, colBar.max}, square, 1, 1, *block);
        lines.clear();
    };
    std::error_code noSize;
    const std::uintmax_t bytes = std::filesystem::file_size(fileName, noSize);
    if (!noSize && bytes >= kLongPasteBytes) {
        if (!m_dialogs.RunLong(read, kQuietBeforeProgress))
            return;
    } else {
        TaskProgress inPlace;
        read(inPlace);
    }

    if (block) {
        SetShape(grid, shape);
        (this->*role.layout)();
        // The cells of the shape that the block leaves out read "0", as missing lines do; the
        // paste writes the rest, so no cell is written twice.
        const int blockRows = std::min(block->RowCount(), shape.rows);
        const int blockCols = std::min(block->ColumnCount(), shape.cols);
        FillCells(grid, {blockCols + 1, 1, shape.cols - blockCols, blockRows});
        FillCells(grid, {1, blockRows + 1, shape.cols, shape.rows - blockRows});
        WritePaste(grid, std::move(plan));
        return;
    }

    // A rectangular grid keeps the shape it shows.
    if (!role.Square()) {
        FillCells(grid, grid.RowCount() - 1, grid.ColCount() - 1, lines);
        return;
    }
    // A square grid takes its order from the line count; past order x order lines the order is
    // the fixed limit whatever follows.
    const std::size_t squareLines =
        std::min(lines.size(), std::size_t{kLargestLoadedOrder} * kLargestLoadedOrder);
    const double root = std::sqrt(static_cast<double>(squareLines));
    const int n = std::min(static_cast<int>(root), kLargestLoadedOrder);
    SetShape(grid, {n, n});
    (this->*role.layout)();
    // n, not the bar's position: a bar that clamped still gets every cell of the order.
    FillCells(grid, n, n, lines);
}

std::size_t Workspace::LoadedLineLimit(const CellGrid& grid) const
{
    const GridRole& role = RoleOf(*this, grid);
    const std::size_t fillable = role.Square()
                                     ? std::size_t{kLargestLoadedOrder} * kLargestLoadedOrder
                                     : static_cast<std::size_t>(grid.RowCount() - 1) *
                                           static_cast<std::size_t>(grid.ColCount() - 1);
    return std::max(fillable, static_cast<std::size_t>((this->*role.rowBar).Max()) + 1);
}

void Workspace::SaveMatrix(int itemNumber)
{
    const CellGrid& grid = this->*RoleOfSaveItem(itemNumber).grid;
    std::string fileName;
    if (!m_dialogs.ExecuteSaveDialog(fileName))
        return;
    // A line for each value cell, row by row.
    const CellRect values{1, 1, grid.ColCount() - 1, grid.RowCount() - 1};
    const CellGrid::Store stored = grid.Stored(values);
    const auto save = [&](TaskProgress& progress) {
        WriteCellLines(fileName, stored, values.col, values.row, values.cols, values.rows,
                       [&progress] { return progress.Cancelled(); });
    };
    // A file as long as a large paste's text is written off this thread: at the largest size
    // it is two bytes for each of a billion empty cells.
    if (CellLinesBytes(stored, values.col, values.row, values.cols, values.rows) >=
        kLongPasteBytes) {
        m_dialogs.RunLong(save, kQuietBeforeProgress);
        return;
    }
    TaskProgress inPlace;
    save(inPlace);
}
