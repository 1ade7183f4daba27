#include "workspace_undo.h"

#include "workspace.h"
#include "workspace_state.h"

#include <QUndoCommand>

#include <algorithm>
#include <new>
#include <utility>

namespace {

// The two ids QUndoStack asks before merging; the exact key decides after that.
enum : int { kCellStep = 1, kBarStep = 2 };

constexpr quint64 kBarKeyFlag = quint64{1} << 63;

// A cell key's change writes that one cell only, so only that cell is kept; any other change
// keeps the whole state, trimmed to what differs.
WorkspaceState CaptureFor(const Workspace& model, WorkspaceUndo::MergeKey key)
{
    if (key == 0 || (key & kBarKeyFlag))
        return WorkspaceState::Capture(model);
    return WorkspaceState::CaptureCell(model, static_cast<int>(key >> 56) - 1,
                                       static_cast<int>((key >> 28) & 0xFFFFFFF),
                                       static_cast<int>(key & 0xFFFFFFF));
}

class WorkspaceStep : public QUndoCommand {
public:
    WorkspaceStep(Workspace& model, const std::function<void()>& shown, bool& restoring,
                  WorkspaceState before, WorkspaceState after, WorkspaceUndo::MergeKey key)
        : m_model(model), m_shown(shown), m_restoring(restoring), m_before(std::move(before)),
          m_after(std::move(after)), m_key(key)
    {
    }

    // The change has already happened when the step is pushed.
    void redo() override
    {
        if (m_done)
            PutBack(m_after);
        m_done = true;
    }

    void undo() override { PutBack(m_before); }

    std::size_t Bytes() const { return m_before.Bytes() + m_after.Bytes(); }
    // For a step below the history's floor, which is never undone again.
    void Forget()
    {
        m_before = {};
        m_after = {};
    }

    int id() const override
    {
        if (m_key == 0)
            return -1;
        return (m_key & kBarKeyFlag) ? kBarStep : kCellStep;
    }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const WorkspaceStep*>(other);
        if (next->m_key != m_key)
            return false;
        // What only the later step changed was, before it, as it was before this one; what
        // only this step changed is, after both, as this one left it.
        m_before.FillFrom(next->m_before);
        WorkspaceState after = next->m_after;
        after.FillFrom(m_after);
        m_after = std::move(after);
        setObsolete(WorkspaceState::KeepDifferences(m_before, m_after));
        return true;
    }

private:
    // An editor open on a restored cell writes the restored text back into the grid; that
    // write is no new step.
    void PutBack(const WorkspaceState& state)
    {
        m_restoring = true;
        state.Restore(m_model);
        m_shown();
        m_restoring = false;
    }

    Workspace& m_model;
    const std::function<void()>& m_shown;
    bool& m_restoring;
    WorkspaceState m_before;
    WorkspaceState m_after;
    WorkspaceUndo::MergeKey m_key;
    bool m_done = false;
};

} // namespace

WorkspaceUndo::WorkspaceUndo(Workspace& model, std::function<void()> shown, std::size_t budgetBytes)
    : m_model(model), m_shown(std::move(shown)), m_budgetBytes(budgetBytes)
{
}

void WorkspaceUndo::Record(const std::function<void()>& change, MergeKey key)
{
    // A change inside another one belongs to the outer step.
    if (m_restoring || m_recording) {
        change();
        return;
    }
    WorkspaceState before = CaptureFor(m_model, key);
    m_recording = true;
    const auto push = [&] {
        m_recording = false;
        WorkspaceState after = CaptureFor(m_model, key);
        if (WorkspaceState::KeepDifferences(before, after))
            return;
        m_stack.push(new WorkspaceStep(m_model, m_shown, m_restoring, std::move(before),
                                       std::move(after), key));
        KeepWithinBudget();
    };
    try {
        change();
    } catch (const std::bad_alloc&) {
        m_recording = false;
        m_restoring = true;
        before.Restore(m_model);
        m_restoring = false;
        throw;
    } catch (...) {
        push();
        throw;
    }
    push();
}

void WorkspaceUndo::Undo()
{
    if (CanUndo())
        m_stack.undo();
}

void WorkspaceUndo::Clear()
{
    m_stack.clear();
    m_floor = 0;
}

void WorkspaceUndo::KeepWithinBudget()
{
    // QUndoStack drops the steps above its index on a push, so the floor may now be above it.
    m_floor = std::min(m_floor, m_stack.index());
    const auto step = [this](int i) {
        return static_cast<WorkspaceStep*>(const_cast<QUndoCommand*>(m_stack.command(i)));
    };
    const int newest = m_stack.count() - 1;
    if (newest >= 0 && step(newest)->Bytes() > m_budgetBytes) {
        Clear();
        m_model.StatusLine = Tr(kTooLargeText);
        m_shown();
        return;
    }
    std::size_t bytes = 0;
    for (int i = m_floor; i < m_stack.count(); ++i)
        bytes += step(i)->Bytes();
    for (; bytes > m_budgetBytes && m_floor < m_stack.index(); ++m_floor) {
        bytes -= step(m_floor)->Bytes();
        step(m_floor)->Forget();
    }
}

WorkspaceUndo::MergeKey WorkspaceUndo::CellKey(int grid, int col, int row)
{
    // Grid 1..8 in the top bits; columns and rows below 2^28 each (CaptureFor reads them).
    return (quint64(grid) << 56) | (quint64(col & 0xFFFFFFF) << 28) | quint64(row & 0xFFFFFFF);
}

WorkspaceUndo::MergeKey WorkspaceUndo::NextDragKey(int bar)
{
    ++m_drags;
    return kBarKeyFlag | (quint64(bar) << 56) | (m_drags & 0xFFFFFFFFFFFFFF);
}
