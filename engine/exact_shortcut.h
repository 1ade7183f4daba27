#pragma once

#include "extended.h"

// The determinant expansion is exact on some matrices: then every product and every sum it
// forms is representable, no rounding happens, and its value is the exact determinant, which
// an exact method finds without visiting the n! terms. The test (see the proof in the .cpp)
// needs only integer work on the elements' bits and raises no floating-point flag.

// True when every operation of the expansion of this n x n matrix (row by row) is exact.
bool ExpansionIsExact(int n, const Extended* elems);

// When ExpansionIsExact: true and the expansion's value, to the bit (+0 for zero), computed
// exactly without the expansion. Otherwise false, result untouched.
bool ExactExpansionValue(int n, const Extended* elems, Extended& result);
