#pragma once

#include "extended.h"

// Scaling by a power of ten with a fixed table of factors, shared by the parser and the
// decimal form so that a value read and a value written see the same rounding.

// Each factor is the Extended nearest to its exact power of ten; products of table entries
// are never used as factors, because each product would add a rounding of its own.
extern const Extended kTenToThe[32];         // 10^k, k = 0 .. 31
extern const Extended kTenToThe32Times[16];  // 10^(32 i), i = 1 .. 15; entry 0 is unused
extern const Extended kTenToThe512Times[10]; // 10^(512 i), i = 1 .. 9; entry 0 is unused

// x times 10^k for k > 0, x divided by 10^-k for k < 0, one table factor at a time, smallest
// first, each step rounded. k >= 5120 gives +inf and k <= -5120 gives 0, whatever x is.
// Computes in the caller's floating-point environment.
Extended ScaleByPowerOfTen(Extended x, int k);
