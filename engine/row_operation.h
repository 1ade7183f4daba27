#pragma once

#include "rational.h"

// One elementary row operation of an elimination. Rows count from 0 here; the working writes
// them from 1.
struct RowOperation {
    enum class Kind {
        Swap,        // row <-> other
        Scale,       // row <- factor * row, factor non-zero
        AddMultiple, // row <- row + factor * other, factor non-zero and of either sign
    };

    Kind kind = Kind::Swap;
    int row = 0;
    int other = 0;   // Swap and AddMultiple
    Rational factor; // Scale and AddMultiple
};
