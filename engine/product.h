#pragma once

#include "extended.h"

// R[i][j] = sum over t < k of A[i][t] * B[t][j] for i < m, j < q: each sum starts at +0 and
// takes its terms in increasing t, every product and partial sum rounded on its own. Large
// products are split by rows of R over up to `threads` threads; every element has one owner
// and one order, so the bits do not depend on the split. Flags raised by helper threads are
// raised on the calling thread before returning.
void MultiplyMatrices(const Extended* const* A, const Extended* const* B, Extended* const* R, int m,
                      int k, int q, int threads);

// Below this many multiply-adds a second thread costs more than it saves.
constexpr double kParallelProductWork = 1e6;
