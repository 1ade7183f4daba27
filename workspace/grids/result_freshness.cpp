/*
 * Keeps, per tab, the input record of its last result and compares it with a current one.
 */
#include "grids/result_freshness.h"

#include "workspace.h"

#include <utility>

std::vector<std::string> InputPrint(const Workspace& model, Tab tab)
{
    std::vector<std::string> print;
    for (const GridRole& role : kGridRoles) {
        if (role.tab != tab || !role.Input())
            continue;
        const CellGrid& grid = model.*role.grid;
        const GridShape shape = model.Shape(grid);
        // The size goes in first because 1x4 and 2x2 grids can hold the same four texts.
        print.push_back(std::to_string(shape.rows) + "x" + std::to_string(shape.cols));
        for (std::string& text : grid.Block(1, 1, shape.cols, shape.rows))
            print.push_back(std::move(text));
    }
    return print;
}

void ResultFreshness::Written(Tab tab, std::vector<std::string> inputs)
{
    // Replaces the whole entry, which also clears an earlier unfinished mark.
    m_sources[tab] = Source{std::move(inputs), false};
}

void ResultFreshness::Unfinished(Tab tab)
{
    // Creates the entry if the tab has none, so OutOfDate then returns true.
    m_sources[tab].unfinished = true;
}

bool ResultFreshness::OutOfDate(Tab tab, const std::vector<std::string>& inputs) const
{
    const auto found = m_sources.find(tab);
    if (found == m_sources.end())
        return false;
    return found->second.unfinished || found->second.inputs != inputs;
}
