#pragma once

#include "extended.h"

#include <cstdint>

// Whether the exact determinant of the n x n elems (row by row, every element the exact binary
// fraction it holds, all finite), rounded to Extended, is zero: the answer of
// ExactDeterminant(n, elems).Rounded() == 0, with the same side effect on the status flags
// (the overflow flag raised exactly when that rounding overflows; nothing else reported).
// Mostly without the exact value: a non-zero determinant modulo a prime proves the exact one
// non-zero, and bounds on its size then show it neither rounds to zero nor overflows.
struct DeterminantZeroTest {
    bool roundsToZero = false;
    bool exactNeeded = false; // the exact determinant had to be computed
};
DeterminantZeroTest TestDeterminantForZero(int n, const Extended* elems);

// The prime of the modular determinant, the largest below 2^62.
std::uint64_t DeterminantTestPrime();
