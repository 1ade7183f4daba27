#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

// Where each control of a window goes when the window is larger than designed. Every control
// keeps its designed place at the designed size; the extra width and height are handed out in
// shares: a grid that takes half of the extra width grows by half of it, and a control beside
// it moves by the same half, so it keeps its place relative to the grid.
class GrowthTable {
public:
    // Shares of the extra room, each from 0 to 1.
    struct Growth {
        double moveX = 0;
        double moveY = 0;
        double growWidth = 0;
        double growHeight = 0;
    };

    // Takes the control's present geometry as its designed place.
    void Add(QWidget* control, Growth growth);
    // Places every control for a window that is `extra` larger than designed.
    void Apply(QSize extra) const;

private:
    struct Entry {
        QPointer<QWidget> control;
        QRect designed;
        Growth growth;
    };
    std::vector<Entry> m_entries;
};
