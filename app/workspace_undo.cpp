#include "workspace_undo.h"

#include "workspace.h"
#include "workspace_state.h"

#include <QUndoCommand>

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

namespace {

// The two ids QUndoStack asks before merging; the exact key decides after that.
enum : int { kCellStep = 1, kBarStep = 2 };

constexpr quint64 kBarKeyFlag = quint64{1} << 63;

// Holds the side of the change not shown now: the state before it until it is undone, the state
// after it until it is redone.
class WorkspaceStep : public QUndoCommand {
public:
    WorkspaceStep(Workspace& model, const std::function<void()>& shown, bool& restoring,
                  WorkspaceState before, WorkspaceUndo::MergeKey key)
        : m_model(model), m_shown(shown), m_restoring(restoring), m_other(std::move(before)),
          m_key(key), m_bytes(m_other.Bytes())
    {
    }

    // The change has already happened when the step is pushed.
    void redo() override
    {
        if (m_done)
            PutBack();
        m_done = true;
    }

    void undo() override { PutBack(); }

    // Counted once each time the side changes: the history sums its steps after every push.
    std::size_t Bytes() const { return m_bytes; }
    // For a step outside the history's floor and ceiling, which is never undone or redone again.
    void Forget()
    {
        m_other = {};
        m_bytes = m_other.Bytes();
    }

    int id() const override
    {
        if (m_key == 0)
            return -1;
        return (m_key & kBarKeyFlag) ? kBarStep : kCellStep;
    }

    bool mergeWith(const QUndoCommand* other) override
    {
        auto* next = const_cast<WorkspaceStep*>(static_cast<const WorkspaceStep*>(other));
        if (next->m_key != m_key)
            return false;
        // The stack deletes the later step once merged.
        m_other.Follow(std::move(next->m_other));
        m_bytes = m_other.Bytes();
        setObsolete(m_other.Current(m_model));
        return true;
    }

private:
    // An editor open on a restored cell writes the restored text back into the grid; that
    // write is no new step.
    void PutBack()
    {
        struct Restoring {
            bool& flag;
            explicit Restoring(bool& f) : flag(f) { flag = true; }
            ~Restoring() { flag = false; }
        } restoring(m_restoring);
        // A restore that fails leaves the step and the workspace as they were, and the
        // stack's index with them.
        m_other = std::move(m_other).Restore(m_model);
        m_bytes = m_other.Bytes();
        m_shown();
    }

    Workspace& m_model;
    const std::function<void()>& m_shown;
    bool& m_restoring;
    WorkspaceState m_other;
    WorkspaceUndo::MergeKey m_key;
    std::size_t m_bytes;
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
    WorkspaceState started = WorkspaceState::Start(m_model);
    m_recording = true;
    const auto before = [&] {
        m_recording = false;
        return WorkspaceState::Finish(m_model, std::move(started));
    };
    const auto push = [&] {
        if (std::optional<WorkspaceState> state = before()) {
            m_stack.push(new WorkspaceStep(m_model, m_shown, m_restoring, std::move(*state), key));
            KeepWithinBudget();
        }
    };
    try {
        change();
    } catch (const std::bad_alloc&) {
        if (std::optional<WorkspaceState> state = before()) {
            m_restoring = true;
            std::move(*state).Restore(m_model);
            m_restoring = false;
        }
        throw;
    } catch (...) {
        push();
        throw;
    }
    push();
}

// A step undone or redone holds the other side of its change, which may be larger.
void WorkspaceUndo::Undo()
{
    if (CanUndo()) {
        m_stack.undo();
        TrimToBudget();
    }
}

void WorkspaceUndo::Redo()
{
    if (CanRedo()) {
        m_stack.redo();
        TrimToBudget();
    }
}

void WorkspaceUndo::Clear()
{
    m_stack.clear();
    m_floor = 0;
    m_ceiling = 0;
}

void WorkspaceUndo::KeepWithinBudget()
{
    // QUndoStack drops the steps above its index on a push, so the floor may now be above it.
    m_floor = std::min(m_floor, m_stack.index());
    m_ceiling = m_stack.count();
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
    TrimToBudget();
}

void WorkspaceUndo::TrimToBudget()
{
    const auto step = [this](int i) {
        return static_cast<WorkspaceStep*>(const_cast<QUndoCommand*>(m_stack.command(i)));
    };
    std::size_t bytes = 0;
    for (int i = m_floor; i < m_ceiling; ++i)
        bytes += step(i)->Bytes();
    // The steps kept are those nearest the state shown: the end of the history farther from it
    // goes first, the oldest step when the two are as far.
    const int index = m_stack.index();
    while (bytes > m_budgetBytes && (m_floor < index || m_ceiling > index)) {
        const bool oldest =
            m_ceiling == index || (m_floor < index && index - m_floor >= m_ceiling - index);
        WorkspaceStep* dropped = step(oldest ? m_floor++ : --m_ceiling);
        bytes -= dropped->Bytes();
        dropped->Forget();
    }
}

WorkspaceUndo::MergeKey WorkspaceUndo::CellKey(int grid, int col, int row)
{
    // Grid 1..8 in the top bits; columns and rows below 2^28 each.
    return (quint64(grid) << 56) | (quint64(col & 0xFFFFFFF) << 28) | quint64(row & 0xFFFFFFF);
}

WorkspaceUndo::MergeKey WorkspaceUndo::NextDragKey(int bar)
{
    ++m_drags;
    return kBarKeyFlag | (quint64(bar) << 56) | (m_drags & 0xFFFFFFFFFFFFFF);
}
