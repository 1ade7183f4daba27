#pragma once

// Room commands/: a word on the foot line when a result computed in 80-bit arithmetic is far
// from the exact result of the entered values, found with FLINT after the result itself.

#include "extended.h"
#include "rational.h"
#include "rational_matrix.h"

#include <chrono>
#include <string>

class TaskProgress;
struct DisplayFormat;

// A result is far from the exact one when its relative error passes this, or when exactly one
// of the two is zero. The automatic format shows 15 significant figures: a silent result can be
// trusted to at least 12 of them. Ordinary 80-bit rounding on the matrices users enter stays
// several orders below it (measured: 1e-18 on well-conditioned decimals, 1e-13 on Hilbert's
// matrix of order 6), while Hilbert's inverses of orders 8 to 12 are off by 5e-11 to 5e-5.
inline constexpr double kFarRelativeError = 1e-12;

// The check may take this share of the time the 80-bit work took, and never less than the floor,
// below which no user tells the wait; it stops at the first step of FLINT's work past that.
inline constexpr double kExactCheckShare = 0.25;
inline constexpr std::chrono::milliseconds kExactCheckFloor{20};

// Work larger than this is not checked at all, since one uninterrupted FLINT step would already
// pass the budget: the inverse above this order, the product with more exact multiply-adds
// than this in one step of its rows.
inline constexpr int kCheckedInverseOrder = 32;
inline constexpr double kCheckedProductStepOps = 1e5;

// Started with the 80-bit work; its checkpoint, taken when the 80-bit result is ready, allows
// the check its share of the time so far and stops it at a cancel too.
class ExactCheckBudget {
public:
    ExactCheckBudget() : m_start(std::chrono::steady_clock::now()) {}
    RationalMatrix::Checkpoint Checkpoint(TaskProgress& progress) const;

private:
    std::chrono::steady_clock::time_point m_start;
};

// The notice when `computed` is far from `exact` and `display` shows the two apart, else "".
std::string FarFromExactNote(Extended computed, const Rational& exact,
                             const DisplayFormat& display);
// The same for a grid of results, rows[r][firstCol + c] against exact.At(r, c): the notice
// names the entry farthest from its exact value.
std::string FarFromExactNote(const Extended* const* rows, int firstCol, const RationalMatrix& exact,
                             const DisplayFormat& display);
// The notice for an inverse of a matrix whose exact determinant is 0.
std::string NoExactInverseNote();
