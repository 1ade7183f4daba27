#pragma once

// What a paste does to a grid, worked out without touching the grid or its bars, so that the
// paste and the load can make the cells off the GUI thread and move them in at once.

#include "grids/cell_grid.h"

class TextBlock;

// A bar's position and largest value, read before the preparation.
struct BarReading {
    int position = 0;
    int largest = 0;
};

// Where the bars go, the part of the block that fits and its texts as the cells store them.
struct PastePlan {
    int rows = 0; // the bars' positions after the paste
    int cols = 0;
    CellRect written;
    CellGrid::Store texts;
    bool complete = true; // nothing left out
};

// A block at (col, row): the bars grow to hold it (a square grid to the larger side), never
// shrink, and stop at their largest value; the texts as typed ones are stored. Any thread.
PastePlan PlanPaste(BarReading rowBar, BarReading colBar, bool square, int col, int row,
                    const TextBlock& block);
