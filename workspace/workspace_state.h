#pragma once

#include "grids/cell_grid.h"
#include "grids/grid_roles.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class Workspace;

// One side of a change to a Workspace, as much as the change touched: the texts it replaced in
// the grids (headers and hidden cells included, as rectangles) and, of the bar positions, the
// determinant result box, the ranks and the active page, those that differ from the other side.
// Putting it back hands over the other side, so an undo step holds one side at a time.
class WorkspaceState {
public:
    // From here until Finish every write to a grid keeps the texts it replaces.
    static WorkspaceState Start(Workspace& model);
    // The side before the change that ran since Start; nullopt when the change left the
    // workspace as it was.
    static std::optional<WorkspaceState> Finish(Workspace& model, WorkspaceState started);

    // Puts this side back and returns the side it replaced. Bars first, so the layouts run and
    // the grids have their sizes; then the texts exactly as recorded, then the result box and
    // the page. When it fails, the workspace and this side are left as they were.
    WorkspaceState Restore(Workspace& model) &&;

    // Adds a later change's side before, as taken by Finish, to this one's: the pair puts back
    // the state before both.
    void Follow(WorkspaceState later);
    // Whether putting this side back would change nothing the user can see: a header cell
    // beyond its grid's counts is not compared.
    bool Current(const Workspace& model) const;

    // What the side holds in memory, near enough to budget a history by.
    std::size_t Bytes() const;

private:
    struct GridPatch {
        std::size_t grid = 0; // by kGridRoles
        CellGrid::Patch patch;
    };
    struct Parts {
        std::optional<std::array<int, 12>> bars; // Workspace::SizeBars()
        std::optional<std::string> edit1;
        std::optional<std::string> rankLabel;
        std::optional<int> page;
    };
    static Parts CaptureParts(const Workspace& model);
    // Whether patch i puts back only what its grid holds now.
    bool PutsBackCurrent(std::size_t i, const CellGrid& grid) const;
    // Whether patch i lies inside an earlier one of its grid (only the first few are searched:
    // a long side is taken as it is).
    bool Covered(std::size_t i) const;

    // Applied from the last to the first.
    std::vector<GridPatch> m_texts;
    Parts m_parts;
};
