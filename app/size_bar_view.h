#pragma once

#include <QScrollBar>

#include <functional>

class SizeBar;

// A scroll bar that mirrors a SizeBar. Every user action (arrow, trough, drag, jump to an end)
// goes through the SizeBar, whose change handler lays the tab out at once.
class SizeBarView : public QScrollBar {
    Q_OBJECT

public:
    SizeBarView(SizeBar& bar, Qt::Orientation orientation, QWidget* parent = nullptr);
    SizeBar& Bar() { return m_bar; }

    // Every move the user makes runs through the runner, which the main window uses to record
    // it for undo; without one the move is made directly.
    using MoveRunner = std::function<void(const std::function<void()>& move)>;
    void SetMoveRunner(MoveRunner runner) { m_moveRunner = std::move(runner); }

private:
    void Mirror();

    SizeBar& m_bar;
    bool m_mirroring = false;
    MoveRunner m_moveRunner;
};
