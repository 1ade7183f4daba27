#include "paste_plan.h"

#include "files/text_block.h"
#include "memory_margin.h"
#include "numbers/cell_number.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Where a bar ends when it grows to hold `needed`: never shrunk, stopped at its largest value.
int Grown(int position, int largest, int needed)
{
    return needed > position ? std::min(needed, largest) : position;
}

// A stored cell is a map node: three links and a colour beside its column and text.
std::size_t StoredCellCost(std::size_t length)
{
    return 4 * sizeof(void*) + sizeof(long) + CellTextCost(length);
}

} // namespace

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
            CellGrid::CutAtLineBreak(text);
            if (text.empty())
                continue;
            SpendMemory(StoredCellCost(text.size()));
            cells.emplace_hint(cells.end(), col + c, std::move(text));
        }
        if (!cells.empty())
            plan.texts.emplace_hint(plan.texts.end(), row + r, std::move(cells));
    }
    return plan;
}
