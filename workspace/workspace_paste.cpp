#include "files/text_block.h"
#include "numbers/cell_number.h"
#include "workspace.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Where a bar ends when it grows to hold `needed`: never shrunk, stopped at its largest value.
int Grown(int position, int largest, int needed)
{
    return needed > position ? std::min(needed, largest) : position;
}

// A bar's position and largest value, read before a paste's texts are prepared off the GUI
// thread, so that the preparation reads no bar.
struct BarReading {
    int position = 0;
    int largest = 0;
};

// What a paste does to a grid, worked out from its bars without changing anything: where the
// bars go, the part of the block that fits and its texts as the cells store them.
struct PastePlan {
    int rows = 0; // the bars' positions after the paste
    int cols = 0;
    CellRect written;
    CellGrid::Store texts;
    bool complete = true;
};

PastePlan PlanPaste(BarReading rowBar, BarReading colBar, bool square, int col, int row,
                    const TextBlock& block)
{
    PastePlan plan;
    // 64-bit: a far anchor plus a long block must not wrap around.
    const auto needed = [](int anchor, int count) {
        return static_cast<int>(std::min<long long>(static_cast<long long>(anchor) - 1 + count,
                                                    std::numeric_limits<int>::max()));
    };
    const int rowsNeeded = needed(row, block.RowCount());
    const int colsNeeded = needed(col, block.ColumnCount());
    if (square) {
        plan.rows = plan.cols =
            Grown(rowBar.position, rowBar.largest, std::max(rowsNeeded, colsNeeded));
    } else {
        plan.rows = Grown(rowBar.position, rowBar.largest, rowsNeeded);
        plan.cols = Grown(colBar.position, colBar.largest, colsNeeded);
    }
    plan.complete = rowsNeeded <= plan.rows && colsNeeded <= plan.cols;
    // What fits within the sizes, as one rectangle; its empty cells are stored as nothing.
    plan.written = {col, row, std::clamp(plan.cols - col + 1, 0, block.ColumnCount()),
                    std::clamp(plan.rows - row + 1, 0, block.RowCount())};
    for (int r = 0; r < plan.written.rows; ++r) {
        const std::vector<std::string>& line = block.Rows()[static_cast<std::size_t>(r)];
        const int shown = std::min(plan.written.cols, static_cast<int>(line.size()));
        std::map<int, std::string> cells;
        for (int c = 0; c < shown; ++c) {
            std::string text = EnteredCellText(line[static_cast<std::size_t>(c)]);
            // A cell holds one line, as SetCell keeps it.
            if (const std::size_t lineBreak = text.find_first_of("\r\n");
                lineBreak != std::string::npos)
                text.resize(lineBreak);
            if (!text.empty())
                cells.emplace_hint(cells.end(), col + c, std::move(text));
        }
        if (!cells.empty())
            plan.texts.emplace_hint(plan.texts.end(), row + r, std::move(cells));
    }
    return plan;
}

// Moves the bars and the texts in; false when something was left out.
bool WritePaste(Workspace& model, CellGrid& grid, PastePlan plan)
{
    const GridRole& role = RoleOf(model, grid);
    SizeBar& rowBar = model.*role.rowBar;
    SizeBar& colBar = model.*role.colBar;
    rowBar.SetPosition(plan.rows);
    colBar.SetPosition(plan.cols);
    if (plan.written.cols > 0 && plan.written.rows > 0)
        grid.Apply({plan.written, std::move(plan.texts)});
    model.StatusLine =
        plan.complete
            ? std::string()
            : Tr(TR_TEXT("Tabulon", "Pominięto komórki spoza największego rozmiaru macierzy (%1)."),
                 {std::to_string(std::max(rowBar.Max(), colBar.Max()))});
    return plan.complete;
}

} // namespace

bool Workspace::PasteBlock(CellGrid& grid, int col, int row, const TextBlock& block)
{
    const GridRole& role = RoleOf(*this, grid);
    if (!role.Input())
        throw std::invalid_argument("only input grids take a paste");
    if (block.Empty())
        return true;
    SizeBar& rowBar = this->*role.rowBar;
    SizeBar& colBar = this->*role.colBar;
    return WritePaste(*this, grid,
                      PlanPaste({rowBar.Position(), rowBar.Max()},
                                {colBar.Position(), colBar.Max()}, role.Square(), col, row, block));
}

bool Workspace::PasteText(CellGrid& grid, int col, int row, const std::string& text)
{
    const GridRole& role = RoleOf(*this, grid);
    if (!role.Input())
        throw std::invalid_argument("only input grids take a paste");
    const SizeBar& rowBar = this->*role.rowBar;
    const SizeBar& colBar = this->*role.colBar;
    const BarReading rows{rowBar.Position(), rowBar.Max()};
    const BarReading cols{colBar.Position(), colBar.Max()};
    const bool square = role.Square();
    bool empty = true;
    PastePlan plan;
    const auto prepare = [&](TaskProgress&) {
        const TextBlock block = ReadTextBlock(text);
        empty = block.Empty();
        if (!empty)
            plan = PlanPaste(rows, cols, square, col, row, block);
    };
    // Reading the text and making its cells costs what the text holds; only moving them into
    // the grid is left for this thread.
    if (text.size() >= kLongPasteBytes) {
        if (!m_dialogs.RunLong(prepare, kQuietBeforeProgress))
            return false;
    } else {
        TaskProgress inPlace;
        prepare(inPlace);
    }
    return empty || WritePaste(*this, grid, std::move(plan));
}
