// libFuzzer target: any bytes as a matrix file, loaded into each of the five input grids at
// sizes taken from the first bytes. Byte 0 picks the load item and byte 1..3 the bar positions;
// the rest is the file. Checks what every load promises: the grids keep the bars' shape, every
// loaded cell is a cell number or "0", no cell holds a line break, and the chunked reader gives
// the same lines as a split of the whole.

#include "files/matrix_file.h"
#include "files/text_block.h"
#include "fuzz_support.h"
#include "grids/grid_roles.h"
#include "numbers/cell_number.h"
#include "workspace.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void CheckChunkedSplit(std::string_view bytes, std::size_t chunk)
{
    CellLineSplitter splitter;
    for (std::size_t at = 0; at < bytes.size(); at += chunk)
        if (!splitter.Feed(bytes.substr(at, chunk)))
            break;
    Require(splitter.Finish() == SplitLinesUntilNul(bytes), "chunked split differs");
}

// The bars' shape, and the first rows x cols value cells as a load writes them.
void CheckGrid(const CellGrid& grid, const SizeBar& rowBar, const SizeBar& colBar, int rows,
               int cols)
{
    Require(grid.RowCount() == rowBar.Position() + 1 && grid.ColCount() == colBar.Position() + 1,
            "grid shape");
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            const std::string text = grid.Cell(c, r);
            Require(text.find_first_of("\r\n") == std::string::npos, "line break in a cell", text);
            Require(text == "0" || IsCellNumber(text), "loaded text is no number", text);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    static MemoryFile file;
    const int item = 1 + data[0] % 5;
    const int a = 1 + data[1] % 20;
    const int b = 1 + data[2] % 20;
    const std::size_t chunk = 1 + data[3] % 7;
    data += 4;
    size -= 4;
    file.Set(data, size);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckChunkedSplit(bytes, chunk);

    SilentDialogs dialogs;
    dialogs.openAnswer = file.Path();
    Workspace model{dialogs};
    model.LayOutAllTabs();
    for (SizeBar* bar : model.SizeBars())
        bar->SetPosition(a);
    model.ScrollBar3.SetPosition(b);
    model.ScrollBar6.SetPosition(b);
    const CellGrid& loaded = model.*RoleOfLoadItem(item).grid;
    const std::size_t lineLimit = model.LoadedLineLimit(loaded);
    model.LoadMatrix(item);
    // Rows of cells (as far as the load reads) load as a paste does, into the grid's shape grown
    // to fit; the checks below are those of a file of one text per line.
    if (ReadCellRows(ReadLines(file.Path(), lineLimit)))
        return 0;

    // The square loads write order x order cells, the order taken from the line count.
    int order = 0;
    while (order < 20 &&
           static_cast<std::size_t>(order + 1) * static_cast<std::size_t>(order + 1) <=
               SplitLinesUntilNul(bytes).size())
        ++order;
    switch (item) {
    case 1:
        CheckGrid(model.StringGrid1, model.ScrollBar1, model.ScrollBar1, order, order);
        Require(model.ScrollBar1.Position() == std::max(order, 2), "square load order");
        break;
    case 2:
        CheckGrid(model.StringGrid2, model.ScrollBar3, model.ScrollBar2, b, a);
        break;
    case 3:
        CheckGrid(model.StringGrid4, model.ScrollBar4, model.ScrollBar4, order, order);
        Require(model.ScrollBar4.Position() == std::max(order, 2), "square load order");
        break;
    case 4:
        CheckGrid(model.StringGrid6, model.ScrollBar6, model.ScrollBar5, b, a);
        break;
    default:
        CheckGrid(model.StringGrid7, model.ScrollBar5, model.ScrollBar7, a, a);
        break;
    }
    return 0;
}
