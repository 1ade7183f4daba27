#pragma once

#include "extended.h"

#include <functional>

enum class InverseOutcome { Inverted, NoPivot, Stopped };

// Gauss-Jordan on the augmented block M (at least n rows of 2n columns) whose left half holds
// A: fills the right half with the identity, then for each pivot column repairs an exactly
// zero pivot with the first row below whose element is not exactly zero, divides the pivot
// row from its last column down, and eliminates every other row with the factor taken once.
// NoPivot when a column has no non-zero element from the pivot row down; M is then partly
// reduced. For large orders the rows of each elimination step are split over up to `threads`
// threads, each row having one owner, so the bits do not depend on the split. Flags raised by
// helper threads are raised on the calling thread before returning. An optional step, called
// on the calling thread after each pivot column with the number of columns done, stops the
// work when it returns false (Stopped; M is then partly reduced).
InverseOutcome GaussJordanInvert(Extended* const* M, int n, int threads,
                                 const std::function<bool(int columnsDone)>& step = {});

// Below this order the per-step hand-over between threads costs more than it saves.
constexpr int kParallelInverseOrder = 96;
