#pragma once

// The program computes with floating-point exceptions masked and looks at the sticky status
// flags wherever a trapping machine would have stopped. These two calls are that protocol.

// Clears the overflow, division-by-zero and invalid-operation flags before a computation.
void ClearFpErrors();

// Throws EOverflow, EZeroDivide or EInvalidOp (checked in that order) when its flag is set.
void RaiseFpErrors();
