#pragma once

#include <QUndoStack>

#include <functional>

class Workspace;

// The main window's one undo history, unlimited for the life of the program. Every change a
// user makes to cell texts, sizes, the result box or (through a transfer) the active page runs
// through Record, which keeps the Workspace's state before and after it as one QUndoStack step
// (for a cell edit, that cell's text only).
class WorkspaceUndo {
public:
    // Steps with the same key that follow each other directly become one step: keystrokes in
    // one cell, the positions of one drag of a bar's thumb. 0 never merges.
    using MergeKey = quint64;

    // shown: called after every undo and redo, so the window shows the state put back.
    WorkspaceUndo(Workspace& model, std::function<void()> shown);

    QUndoStack& Stack() { return m_stack; }

    // Runs the change; when it altered the workspace, also when it failed half-way, the
    // change becomes one step. A change that runs out of memory is taken back instead, leaving
    // the workspace as it was before it and no step. Errors travel on to the caller.
    void Record(const std::function<void()>& change, MergeKey key = 0);

    // Keys for merging: one per cell of a grid, one per drag of a bar.
    static MergeKey CellKey(int grid, int col, int row);
    MergeKey NextDragKey(int bar);

private:
    Workspace& m_model;
    std::function<void()> m_shown;
    QUndoStack m_stack;
    quint64 m_drags = 0;
    bool m_restoring = false;
    bool m_recording = false;
};
