#pragma once

// A measuring instrument for the determinant bench, no part of any command: the expansion with
// its chain of additions taken out, to show what the loads and multiplications cost alone.

#include "expander.h"
#include "extended.h"

// What a leaf does with its term: add it to the sum with its sign, or drop it.
enum class LeafTerms : unsigned char { Summed, Dropped };

// Every load and multiplication of the expansion of the whole n x n matrix, with each finished
// term dropped instead of added.
void ExpandWithoutSum(int n, const Extended* elems);
