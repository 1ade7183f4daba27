#include "workspace_state.h"

#include "workspace.h"

#include <algorithm>
#include <utility>

namespace {

// Resets `before` when the part is as it was; true when something is left.
template <typename T> bool KeepIfChanged(std::optional<T>& before, const std::optional<T>& after)
{
    if (before == after)
        before.reset();
    return before.has_value();
}

// A string and, when it is too long for the string's own buffer, its heap block.
std::size_t TextBytes(const std::string& text)
{
    return sizeof(std::string) + (text.capacity() > 15 ? text.capacity() + 1 : 0);
}

// A node of std::map: the value, three links and the colour, rounded up by the allocator.
constexpr std::size_t kMapNodeBytes = 48;

// Every grid's patches in the order of the grids: patches of different grids never meet.
template <typename Grids> void OpenJournals(const Grids& grids)
{
    for (CellGrid* grid : grids)
        grid->OpenJournal();
}

} // namespace

WorkspaceState::Parts WorkspaceState::CaptureParts(const Workspace& model)
{
    Parts parts;
    std::array<int, Workspace::kBarCount> bars{};
    const auto sizeBars = model.SizeBars();
    for (std::size_t i = 0; i < bars.size(); ++i)
        bars[i] = sizeBars[i]->Position();
    parts.bars = bars;
    parts.edit1 = model.Edit1;
    parts.rankLabel = model.RankLabel;
    parts.page = model.ActivePageIndex;
    return parts;
}

WorkspaceState WorkspaceState::Start(Workspace& model)
{
    OpenJournals(model.Grids());
    WorkspaceState state;
    state.m_parts = CaptureParts(model);
    return state;
}

std::optional<WorkspaceState> WorkspaceState::Finish(Workspace& model, WorkspaceState started)
{
    const auto grids = model.Grids();
    for (std::size_t i = 0; i < grids.size(); ++i)
        for (CellGrid::Patch& patch : grids[i]->CloseJournal())
            started.m_texts.push_back({i, std::move(patch)});
    const Parts after = CaptureParts(model);
    Parts& before = started.m_parts;
    bool changed = KeepIfChanged(before.bars, after.bars);
    changed = KeepIfChanged(before.edit1, after.edit1) || changed;
    changed = KeepIfChanged(before.rankLabel, after.rankLabel) || changed;
    changed = KeepIfChanged(before.page, after.page) || changed;
    if (!changed && started.Current(model))
        return std::nullopt;
    return started;
}

WorkspaceState WorkspaceState::Restore(Workspace& model) &&
{
    WorkspaceState other;
    const Parts now = CaptureParts(model);
    const auto grids = model.Grids();
    const auto bars = model.SizeBars();
    std::size_t headers = 0; // the first patches of the other side, from the layouts
    const auto closeJournals = [&] {
        for (std::size_t i = 0; i < grids.size(); ++i)
            for (CellGrid::Patch& patch : grids[i]->CloseJournal())
                other.m_texts.push_back({i, std::move(patch)});
        headers = other.m_texts.size();
    };
    try {
        if (m_parts.bars) {
            other.m_parts.bars = now.bars;
            // The layouts the bars run may write headers; the other side keeps what they
            // replace.
            OpenJournals(grids);
            try {
                for (std::size_t i = 0; i < bars.size(); ++i)
                    bars[i]->SetPosition((*m_parts.bars)[i]);
            } catch (...) {
                closeJournals();
                throw;
            }
            closeJournals();
        }
        other.m_texts.reserve(other.m_texts.size() + m_texts.size());
        // Each patch applied gives back what it replaced; the other side applies those from
        // the last to the first, so in the reverse of the order they were applied here.
        for (auto p = m_texts.rbegin(); p != m_texts.rend(); ++p)
            other.m_texts.push_back({p->grid, grids[p->grid]->Apply(std::move(p->patch))});
    } catch (...) {
        // Taken back, so that a restore that fails leaves the workspace and this side as they
        // were: the patches applied give back this side's, then the headers and the bars.
        for (std::size_t j = other.m_texts.size(); j-- > headers;)
            m_texts[m_texts.size() - 1 - (j - headers)].patch =
                grids[other.m_texts[j].grid]->Apply(std::move(other.m_texts[j].patch));
        for (std::size_t j = headers; j-- > 0;)
            grids[other.m_texts[j].grid]->Apply(std::move(other.m_texts[j].patch));
        if (m_parts.bars)
            for (std::size_t i = 0; i < bars.size(); ++i)
                bars[i]->SetPosition((*now.bars)[i]);
        throw;
    }
    // The texts change hands without a copy, so nothing fails after the grids are done.
    if (m_parts.edit1) {
        other.m_parts.edit1 = std::move(model.Edit1);
        model.Edit1 = std::move(*m_parts.edit1);
    }
    if (m_parts.rankLabel) {
        other.m_parts.rankLabel = std::move(model.RankLabel);
        model.RankLabel = std::move(*m_parts.rankLabel);
    }
    if (m_parts.page) {
        other.m_parts.page = now.page;
        model.ActivePageIndex = *m_parts.page;
    }
    return other;
}

void WorkspaceState::Follow(WorkspaceState later)
{
    // Keystrokes in one cell each keep that cell: a patch inside one of this side's puts back
    // nothing this side does not.
    for (GridPatch& patch : later.m_texts) {
        m_texts.push_back(std::move(patch));
        if (Covered(m_texts.size() - 1))
            m_texts.pop_back();
    }
    Parts& parts = m_parts;
    if (!parts.bars)
        parts.bars = later.m_parts.bars;
    if (!parts.edit1)
        parts.edit1 = std::move(later.m_parts.edit1);
    if (!parts.rankLabel)
        parts.rankLabel = std::move(later.m_parts.rankLabel);
    if (!parts.page)
        parts.page = later.m_parts.page;
}

bool WorkspaceState::Covered(std::size_t i) const
{
    constexpr std::size_t kSearched = 64;
    for (std::size_t e = 0; e < i && e < kSearched; ++e)
        if (m_texts[e].grid == m_texts[i].grid &&
            m_texts[e].patch.rect.Contains(m_texts[i].patch.rect))
            return true;
    return false;
}

bool WorkspaceState::Current(const Workspace& model) const
{
    const auto grids = model.Grids();
    for (std::size_t i = 0; i < m_texts.size(); ++i)
        if (!PutsBackCurrent(i, *grids[m_texts[i].grid]))
            return false;
    const Parts now = CaptureParts(model);
    return (!m_parts.bars || m_parts.bars == now.bars) &&
           (!m_parts.edit1 || m_parts.edit1 == now.edit1) &&
           (!m_parts.rankLabel || m_parts.rankLabel == now.rankLabel) &&
           (!m_parts.page || m_parts.page == now.page);
}

bool WorkspaceState::PutsBackCurrent(std::size_t i, const CellGrid& grid) const
{
    // Pairs of patches are compared: a side of more patches than this is taken for a change.
    constexpr std::size_t kCompared = 4096;
    if (i >= kCompared)
        return false;
    const GridPatch& patch = m_texts[i];
    // A cell is put back as the first patch over it holds it: those of an earlier patch are
    // not this one's to compare.
    std::vector<CellRect> earlier;
    for (std::size_t e = 0; e < i; ++e) {
        if (m_texts[e].grid != patch.grid || !m_texts[e].patch.rect.Meets(patch.patch.rect))
            continue;
        if (m_texts[e].patch.rect.Contains(patch.patch.rect))
            return true;
        earlier.push_back(m_texts[e].patch.rect);
    }
    return grid.Holds(patch.patch, [&](int col, int row) {
        const CellRect cell{col, row, 1, 1};
        return grid.HiddenHeader(col, row) ||
               std::any_of(earlier.begin(), earlier.end(),
                           [&](const CellRect& rect) { return rect.Contains(cell); });
    });
}

std::size_t WorkspaceState::Bytes() const
{
    std::size_t bytes = sizeof(WorkspaceState) + m_texts.capacity() * sizeof(GridPatch);
    for (const GridPatch& p : m_texts)
        for (const auto& [row, cells] : p.patch.texts) {
            bytes += kMapNodeBytes + sizeof(cells);
            for (const auto& [col, text] : cells)
                bytes += kMapNodeBytes + TextBytes(text);
        }
    if (m_parts.edit1)
        bytes += TextBytes(*m_parts.edit1);
    if (m_parts.rankLabel)
        bytes += TextBytes(*m_parts.rankLabel);
    return bytes;
}
