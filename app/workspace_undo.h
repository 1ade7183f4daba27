#pragma once

#include "texts.h"

#include <QUndoStack>

#include <cstddef>
#include <functional>

class Workspace;

// The main window's one undo history. Every change a user makes to cell texts, sizes, the
// result box or (through a transfer) the active page runs through Record, which keeps what the
// change touched (the texts it replaced, the parts it changed) as one QUndoStack step. The
// history, undo and redo steps alike, holds at most kBudgetBytes: beyond it the steps farthest
// from the state shown are dropped (after a change, the oldest), and a step larger than the
// whole budget starts the history afresh, with a word at the foot.
class WorkspaceUndo {
public:
    // Steps with the same key that follow each other directly become one step: keystrokes in
    // one cell, the positions of one drag of a bar's thumb. 0 never merges.
    using MergeKey = quint64;

    // A paste of 1000 x 1000 one-digit cells into an empty grid keeps next to nothing until it
    // is undone; undone, it keeps the pasted texts, some 80 MB. A paste over such a grid keeps
    // the texts it replaced. The budget holds a few such steps, or millions of cell edits.
    static constexpr std::size_t kBudgetBytes = std::size_t{256} << 20;
    static constexpr char kTooLargeText[] =
        TR_TEXT("Tabulon", "Zmiana była zbyt duża, by ją zapamiętać do cofnięcia; historia zmian "
                           "zaczyna się od nowa.");

    // shown: called after every undo and redo, so the window shows the state put back.
    WorkspaceUndo(Workspace& model, std::function<void()> shown,
                  std::size_t budgetBytes = kBudgetBytes);

    QUndoStack& Stack() { return m_stack; }
    // Within the steps still kept.
    void Undo();
    void Redo();
    bool CanUndo() const { return m_stack.index() > m_floor; }
    bool CanRedo() const { return m_stack.index() < m_ceiling; }
    void Clear();

    // Runs the change; when it altered the workspace, also when it failed half-way, the
    // change becomes one step. A change that runs out of memory is taken back instead, leaving
    // the workspace as it was before it and no step. Errors travel on to the caller.
    void Record(const std::function<void()>& change, MergeKey key = 0);

    // Keys for merging: one per cell of a grid, one per drag of a bar.
    static MergeKey CellKey(int grid, int col, int row);
    MergeKey NextDragKey(int bar);

private:
    // After a push: a step larger than the budget clears the history.
    void KeepWithinBudget();
    // While the history is over the budget: drops the step at its end farther from the index.
    void TrimToBudget();

    Workspace& m_model;
    std::function<void()> m_shown;
    std::size_t m_budgetBytes;
    QUndoStack m_stack;
    quint64 m_drags = 0;
    bool m_restoring = false;
    bool m_recording = false;
    // Steps below the floor and from the ceiling up were dropped for the budget.
    int m_floor = 0;
    int m_ceiling = 0;
};
