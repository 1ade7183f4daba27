#pragma once

#include <QScrollBar>

class SizeBar;

// A scroll bar that mirrors a SizeBar. Every user action (arrow, trough, drag, jump to an end)
// goes through the SizeBar, whose change handler lays the tab out at once.
class SizeBarView : public QScrollBar {
    Q_OBJECT

public:
    SizeBarView(SizeBar& bar, Qt::Orientation orientation, QWidget* parent = nullptr);
    SizeBar& Bar() { return m_bar; }

private:
    void Mirror();

    SizeBar& m_bar;
    bool m_mirroring = false;
};
