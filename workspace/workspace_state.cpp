#include "workspace_state.h"

#include "workspace.h"

namespace {

// Resets both parts when they hold the same; true when both are empty afterwards.
template <typename T> bool DropShared(std::optional<T>& before, std::optional<T>& after)
{
    if (before == after) {
        before.reset();
        after.reset();
    }
    return !before && !after;
}

} // namespace

WorkspaceState WorkspaceState::Capture(const Workspace& model)
{
    WorkspaceState state;
    const auto grids = model.Grids();
    for (std::size_t i = 0; i < grids.size(); ++i)
        state.m_grids[i] = grids[i]->Texts();
    std::array<int, Workspace::kBarCount> bars{};
    const auto sizeBars = model.SizeBars();
    for (std::size_t i = 0; i < bars.size(); ++i)
        bars[i] = sizeBars[i]->Position();
    state.m_bars = bars;
    state.m_edit1 = model.Edit1;
    state.m_rankLabel = model.RankLabel;
    state.m_page = model.ActivePageIndex;
    return state;
}

WorkspaceState WorkspaceState::CaptureCell(const Workspace& model, int grid, int col, int row)
{
    WorkspaceState state;
    state.m_cell =
        CellText{grid, col, row, model.Grids().at(static_cast<std::size_t>(grid))->Cell(col, row)};
    return state;
}

bool WorkspaceState::KeepDifferences(WorkspaceState& before, WorkspaceState& after)
{
    bool same = DropShared(before.m_cell, after.m_cell);
    for (std::size_t i = 0; i < before.m_grids.size(); ++i)
        same = DropShared(before.m_grids[i], after.m_grids[i]) && same;
    same = DropShared(before.m_bars, after.m_bars) && same;
    same = DropShared(before.m_edit1, after.m_edit1) && same;
    same = DropShared(before.m_rankLabel, after.m_rankLabel) && same;
    same = DropShared(before.m_page, after.m_page) && same;
    return same;
}

namespace {

// A string and, when it is too long for the string's own buffer, its heap block.
std::size_t TextBytes(const std::string& text)
{
    return sizeof(std::string) + (text.capacity() > 15 ? text.capacity() + 1 : 0);
}

// A node of std::map: the value, three links and the colour, rounded up by the allocator.
constexpr std::size_t kMapNodeBytes = 48;

} // namespace

std::size_t WorkspaceState::Bytes() const
{
    std::size_t bytes = sizeof(WorkspaceState);
    if (m_cell)
        bytes += TextBytes(m_cell->text);
    for (const auto& grid : m_grids) {
        if (!grid)
            continue;
        for (const auto& [row, cells] : *grid) {
            bytes += kMapNodeBytes + sizeof(cells);
            for (const auto& [col, text] : cells)
                bytes += kMapNodeBytes + TextBytes(text);
        }
    }
    if (m_edit1)
        bytes += TextBytes(*m_edit1);
    return bytes;
}

void WorkspaceState::FillFrom(const WorkspaceState& other)
{
    if (!m_cell)
        m_cell = other.m_cell;
    for (std::size_t i = 0; i < m_grids.size(); ++i)
        if (!m_grids[i])
            m_grids[i] = other.m_grids[i];
    if (!m_bars)
        m_bars = other.m_bars;
    if (!m_edit1)
        m_edit1 = other.m_edit1;
    if (!m_rankLabel)
        m_rankLabel = other.m_rankLabel;
    if (!m_page)
        m_page = other.m_page;
}

void WorkspaceState::Restore(Workspace& model) const
{
    if (m_bars) {
        const auto bars = model.SizeBars();
        for (std::size_t i = 0; i < bars.size(); ++i)
            bars[i]->SetPosition((*m_bars)[i]);
    }
    const auto grids = model.Grids();
    for (std::size_t i = 0; i < grids.size(); ++i)
        if (m_grids[i])
            grids[i]->SetTexts(*m_grids[i]);
    if (m_cell)
        grids.at(static_cast<std::size_t>(m_cell->grid))
            ->SetCell(m_cell->col, m_cell->row, m_cell->text);
    if (m_edit1)
        model.Edit1 = *m_edit1;
    if (m_rankLabel)
        model.RankLabel = *m_rankLabel;
    if (m_page)
        model.ActivePageIndex = *m_page;
}
