#pragma once

#include "grids/size_bar.h"

#include <QScrollBar>

#include <functional>

// A scroll bar that mirrors a SizeBar. Every user action (arrow, trough, drag, jump to an end)
// goes through the SizeBar, whose change handler lays the tab out at once.
class SizeBarView : public QScrollBar, private SizeBarListener {
    Q_OBJECT

public:
    // Every move the user makes runs through the runner, which guards it and records it for
    // undo; `dragging` while the thumb is held.
    using MoveRunner = std::function<void(const std::function<void()>& move, bool dragging)>;

    SizeBarView(SizeBar& bar, Qt::Orientation orientation, MoveRunner runner,
                QWidget* parent = nullptr);
    ~SizeBarView() override;

protected:
    // Under the window's guard (handler_guard.h), as every user's event.
    bool event(QEvent* event) override;
    // A focused bar is framed, so the keyboard user sees which size the arrow keys change.
    void paintEvent(QPaintEvent* event) override;

private:
    void BarChanged(bool moved) override;
    void Mirror();

    SizeBar& m_bar;
    bool m_mirroring = false;
    MoveRunner m_moveRunner;
};
