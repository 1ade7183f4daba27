/*
 * Turns the calling thread's sticky floating-point flags into exceptions: clear, compute, then
 * raise. Only the first flag found is reported, and raising clears none of them.
 */
#include "fp_status.h"

#include "errors.h"

#include <cfenv>

void ClearFpErrors()
{
    std::feclearexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
}

void RaiseFpErrors()
{
    const int raised = std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
    if (raised & FE_OVERFLOW)
        throw EOverflow("Floating point overflow");
    if (raised & FE_DIVBYZERO)
        throw EZeroDivide("Floating point division by zero");
    if (raised & FE_INVALID)
        throw EInvalidOp("Invalid floating point operation");
}
