#pragma once

#include <cfenv>

// The status flags belong to each thread. A helper thread clears its own when it starts and
// hands back what it raised; the calling thread raises the union on itself, so RaiseFpErrors
// there reports a worker's overflow as if the work had run in place.
constexpr int kReportedFpFlags = FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID;

inline int TakenFpFlags()
{
    return std::fetestexcept(kReportedFpFlags);
}

inline void MergeFpFlags(int flags)
{
    if (flags != 0)
        std::feraiseexcept(flags);
}
