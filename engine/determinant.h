#pragma once

#include "expander.h"
#include "extended.h"

#include <atomic>
#include <cstdint>

// Determinants of an n x n matrix held row by row in elems[0 .. n*n-1]. The caller clears
// and tests the floating-point flags around each call (fp_status.h); on a worker thread the
// worker does so itself, since the flags belong to the thread.

// The permutation expansion exactly as the recursion over swaps writes it: a product per
// leaf, formed left to right. Slow; kept as the reference the fast expansion must match.
Extended LiteralDeterminant(int n, const Extended* elems);

// The same value to the bit, by the fast expansion. Optional cancel (polled) and done (leaves
// finished, updated every few ten thousand leaves). False, result untouched, when cancelled.
bool ExpandDeterminant(int n, const Extended* elems, Extended& result,
                       std::atomic<bool>* cancel = nullptr,
                       std::atomic<std::uint64_t>* done = nullptr);
// The same with a checkpoint callback instead of the two atomics.
bool ExpandDeterminant(int n, const Extended* elems, Extended& result,
                       const Expander::Checkpoint& checkpoint);

// Gaussian elimination with partial pivoting (the first largest magnitude in the column), the
// determinant being the signed product of the pivots taken in order; +0 when a column has no
// non-zero pivot left. No command reaches it: past the orders it expands, the determinant
// command takes FLINT's exact determinant rounded once (ExactDeterminant, rational_matrix.h).
// It stays as the rounded-arithmetic yardstick the exact bench times FLINT against, with a test
// that keeps the yardstick right.
Extended GaussDeterminant(int n, const Extended* elems);
