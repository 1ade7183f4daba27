#pragma once

// Measuring instruments for the determinant benches, no part of any command: the expansion with
// its chain of additions taken out, to show what the loads and multiplications cost alone, and
// the expansion with a helper thread, to show what a second core gains.

#include "expander.h"
#include "extended.h"

// Every load and multiplication of the expansion of the whole n x n matrix, with each finished
// term dropped instead of added.
void ExpandWithoutSum(int n, const Extended* elems);

// The expansion of the whole n x n matrix with a helper thread forming the terms of
// plan.helperPercent of the chunks ahead, with the expansion's own kernel, for the first thread
// to add in their place: the same bits and flags as ExpandDeterminant, checkpoints included.
// False, result untouched, when the checkpoint stopped it; the helper stops at its next chunk
// and is joined before this returns.
bool ExpandOnTwoThreads(int n, const Extended* elems, Extended& result, const TwoThreadPlan& plan,
                        const Expander::Checkpoint& checkpoint = {});
