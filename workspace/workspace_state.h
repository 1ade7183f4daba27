#pragma once

#include "grids/cell_grid.h"
#include "grids/grid_roles.h"

#include <array>
#include <optional>
#include <string>

class Workspace;

// What the user's commands change in a Workspace: the texts of the grids (headers and
// hidden cells included), the bar positions, the determinant result box, the ranks and the active
// page. An undo step keeps the state before and after its command, trimmed to the parts that
// differ, and puts one of them back.
class WorkspaceState {
public:
    static WorkspaceState Capture(const Workspace& model);
    // Only one cell's text (a row of kGridRoles), for a change that touches nothing else: a cell
    // edit keeps a few bytes in the history, however large the grids are.
    static WorkspaceState CaptureCell(const Workspace& model, int grid, int col, int row);

    // Drops from both states every part they share; true when nothing is left, i.e. the
    // command changed nothing.
    static bool KeepDifferences(WorkspaceState& before, WorkspaceState& after);

    // What the state holds in memory, near enough to budget a history by.
    std::size_t Bytes() const;

    // Takes every part this state lacks from the other one.
    void FillFrom(const WorkspaceState& other);

    // Bars first, so the layouts run and the grids have their sizes; then the texts exactly
    // as recorded, then the result box and the page.
    void Restore(Workspace& model) const;

private:
    struct CellText {
        int grid = 0;
        int col = 0;
        int row = 0;
        std::string text;
        bool operator==(const CellText&) const = default;
    };

    std::optional<CellText> m_cell;
    std::array<std::optional<CellGrid::Store>, kGridCount> m_grids; // by kGridRoles
    std::optional<std::array<int, 12>> m_bars;                      // Workspace::SizeBars()
    std::optional<std::string> m_edit1;
    std::optional<std::string> m_rankLabel;
    std::optional<int> m_page;
};
