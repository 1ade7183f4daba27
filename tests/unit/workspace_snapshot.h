#pragma once

#include "workspace.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// Everything a user could see of the main window's state, hidden cells included, so a test can
// say "nothing changed" in one line.
struct GridSnapshot {
    int rows = 0;
    int cols = 0;
    std::vector<std::string> cells; // rows 0..21, columns 0..21, row by row
};

inline GridSnapshot SnapGrid(const CellGrid& grid)
{
    GridSnapshot snap{grid.RowCount(), grid.ColCount(), {}};
    for (int r = 0; r < 22; ++r)
        for (int c = 0; c < 22; ++c)
            snap.cells.push_back(grid.Cell(c, r));
    return snap;
}

inline void ExpectSameGrid(const GridSnapshot& before, const GridSnapshot& after)
{
    EXPECT_EQ(before.rows, after.rows);
    EXPECT_EQ(before.cols, after.cols);
    EXPECT_EQ(before.cells, after.cells);
}

struct WorkspaceSnapshot {
    std::vector<GridSnapshot> grids;
    std::vector<int> bars; // position, smallest, largest of each bar
    std::vector<std::string> texts;
    int page = 0;
};

// The largest values of every bar, in order.
inline std::vector<int> BarMaxima(const Workspace& model)
{
    std::vector<int> result;
    for (const SizeBar* bar : model.SizeBars())
        result.push_back(bar->Max());
    return result;
}

// The maxima every bar has at that largest size: X's columns make room for [A | B].
inline std::vector<int> LargestSizes(int largest)
{
    std::vector<int> sizes(Workspace::kBarCount, largest);
    sizes.back() = 2 * largest;
    return sizes;
}

inline WorkspaceSnapshot SnapWorkspace(const Workspace& model)
{
    WorkspaceSnapshot snap;
    for (const CellGrid* grid : model.Grids())
        snap.grids.push_back(SnapGrid(*grid));
    for (const SizeBar* bar : model.SizeBars()) {
        snap.bars.push_back(bar->Position());
        snap.bars.push_back(bar->Min());
        snap.bars.push_back(bar->Max());
    }
    snap.texts = {model.Label2,         model.Label6,   model.Label7,  model.Label8,
                  model.Label21,        model.Label22,  model.Label23, model.Edit1,
                  model.SystemSizeText, model.RankLabel};
    snap.page = model.ActivePageIndex;
    return snap;
}

inline void ExpectUnchanged(const WorkspaceSnapshot& before, const Workspace& model)
{
    const WorkspaceSnapshot after = SnapWorkspace(model);
    for (std::size_t g = 0; g < before.grids.size(); ++g) {
        SCOPED_TRACE("StringGrid" + std::to_string(g + 1));
        ExpectSameGrid(before.grids[g], after.grids[g]);
    }
    EXPECT_EQ(before.bars, after.bars);
    EXPECT_EQ(before.texts, after.texts);
    EXPECT_EQ(before.page, after.page);
}
