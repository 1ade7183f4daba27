#pragma once

#include "exact_matrix.h"
#include "rational_matrix.h"
#include "row_operation.h"

#include <functional>
#include <vector>

// What a caller may attach to an elimination: an observer told every row operation with the
// matrix right after it, and a checkpoint asked (pivot columns done, pivot columns) before
// every operation, whose false stops the work there.
struct EliminationWatch {
    std::function<void(const RowOperation&, const ExactMatrix& after)> observer;
    RationalMatrix::Checkpoint checkpoint;
};

struct EliminationOptions {
    enum class Form {
        ReducedEchelon, // Gauss–Jordan: each pivot scaled to 1 and its column cleared above and
                        // below
        Echelon,        // row echelon form: entries below each pivot cleared, no scaling
        Triangular,     // square: as Echelon, but a column without a pivot keeps its diagonal
                        // place (a zero there), so the result is upper triangular
    };

    Form form = Form::ReducedEchelon;
    int pivotColumns = -1;           // pivots are sought in the first this many columns; -1: all
    bool stopAtMissingPivot = false; // end as Singular at the first such column without a pivot
    EliminationWatch watch;
};

struct EliminationResult {
    enum class Outcome { Done, Singular, Stopped };

    Outcome outcome = Outcome::Done;
    std::vector<int> pivotColumns; // the pivot of row i is in column pivotColumns[i]
    int swaps = 0;
    int operations = 0;
    int missingPivotColumn = -1; // Singular: the column that had no pivot
};

// Elimination by elementary row operations, in place, exact. The choice of operations is kept
// simple and predictable so that a student can follow it by hand: columns left to right; the
// pivot of a column is the first non-zero entry at or below the current row (not the largest
// or the simplest), swapped up when it is not there already; then, in the reduced form, the
// pivot row is scaled so the pivot is 1; then the other rows are cleared top-down, each by one
// addition of a multiple of the pivot row. No operation that changes nothing is made.
EliminationResult Eliminate(ExactMatrix& matrix, const EliminationOptions& options = {});
