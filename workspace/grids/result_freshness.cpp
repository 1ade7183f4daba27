/*
 * Keeps for each tab a record of the inputs behind its results, and walks the input grids again in
 * the same table order to tell whether they still match.
 */
#include "grids/result_freshness.h"

#include "workspace.h"

#include <utility>

TabInputs InputPrint(const Workspace& model, Tab tab)
{
    TabInputs print;
    for (const GridRole& role : kGridRoles) {
        if (role.tab != tab || !role.Input())
            continue;
        const CellGrid& grid = model.*role.grid;
        const GridShape shape = model.Shape(grid);
        print.shapes.push_back(shape);
        print.texts.push_back(grid.Listed({1, 1, shape.cols, shape.rows}));
    }
    return print;
}

bool InputsAre(const Workspace& model, Tab tab, const TabInputs& print)
{
    std::size_t i = 0;
    for (const GridRole& role : kGridRoles) {
        if (role.tab != tab || !role.Input())
            continue;
        const CellGrid& grid = model.*role.grid;
        const GridShape shape = model.Shape(grid);
        // The bound check comes first because it also guards texts[i], which InputPrint fills in
        // step with shapes. Shapes are compared too, since a grid grown by empty cells lists the
        // same texts.
        if (i >= print.shapes.size() || !(print.shapes[i] == shape) ||
            !grid.Holds({1, 1, shape.cols, shape.rows}, print.texts[i]))
            return false;
        ++i;
    }
    return i == print.shapes.size();
}

void ResultFreshness::Written(Tab tab, TabInputs inputs)
{
    m_sources[tab] = Source{std::move(inputs), false};
}

void ResultFreshness::Unfinished(Tab tab)
{
    // The recorded inputs stay, but putting them back does not lift this flag; only Written does,
    // by replacing the whole entry.
    m_sources[tab].unfinished = true;
}

bool ResultFreshness::OutOfDate(Tab tab, const Workspace& model) const
{
    const auto found = m_sources.find(tab);
    if (found == m_sources.end())
        return false;
    return found->second.unfinished || !InputsAre(model, tab, found->second.inputs);
}
