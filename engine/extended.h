#pragma once

#include <limits>

// Every matrix element and every intermediate value is the x87 80-bit extended type.
// Results are specified to the last bit, so a platform with another long double is refused.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64, "Extended needs a 64-bit significand");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended needs a 15-bit exponent");
