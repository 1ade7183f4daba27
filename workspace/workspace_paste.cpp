/*
 * Puts pasted text or a ready block of cells into an input grid. Both entry points reject other
 * grids, have PlanPaste build a plan from the bars' positions and maxima, and end in WritePaste,
 * which alone changes the bars, cells and status line. Long text is read and planned through the
 * progress dialog first.
 */
#include "files/text_block.h"
#include "paste_plan.h"
#include "workspace.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

bool Workspace::WritePaste(CellGrid& grid, PastePlan plan)
{
    const GridRole& role = RoleOf(*this, grid);
    SizeBar& rowBar = this->*role.rowBar;
    SizeBar& colBar = this->*role.colBar;
    // The bars go first, as the planned rectangle may reach past the shape the grid had.
    rowBar.SetPosition(plan.rows);
    colBar.SetPosition(plan.cols);
    if (plan.written.cols > 0 && plan.written.rows > 0)
        grid.Apply({plan.written, std::move(plan.texts)});
    // A complete paste clears any earlier message; otherwise the larger maximum is named, so 20
    // rows and 30 columns give 30.
    StatusLine =
        plan.complete
            ? std::string()
            : Tr(TR_TEXT("Tabulon", "Pominięto komórki spoza największego rozmiaru macierzy (%1)."),
                 {std::to_string(std::max(rowBar.Max(), colBar.Max()))});
    return plan.complete;
}

bool Workspace::PasteBlock(CellGrid& grid, int col, int row, const TextBlock& block)
{
    const GridRole& role = RoleOf(*this, grid);
    if (!role.Input())
        throw std::invalid_argument("only input grids take a paste");
    // An empty block counts as success and leaves the status line as it was.
    if (block.Empty())
        return true;
    SizeBar& rowBar = this->*role.rowBar;
    SizeBar& colBar = this->*role.colBar;
    return WritePaste(grid,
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
    // Copied here so that prepare, which may run off this thread, reads no bar.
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
        // Stopping here leaves the grid and bars untouched, since prepare fills only locals.
        if (!m_dialogs.RunLong(prepare, kQuietBeforeProgress))
            return false;
    } else {
        TaskProgress inPlace;
        prepare(inPlace);
    }
    return empty || WritePaste(grid, std::move(plan));
}
