#pragma once

#include "extended.h"

// The determinant by the full permutation expansion. Constructing the object does the whole
// computation and stores the value into the caller's variable; the object has no other use.
// The order comes as a signed byte, so orders above 127 cannot reach it.
class det {
public:
    det(signed char n, Extended* elems, Extended& result);
    ~det();
    det(const det&) = delete;
    det& operator=(const det&) = delete;

private:
    void expand(int k);

    int* perm;       // row used in each column; the identity before and after the expansion
    int size;        // the order n
    Extended* elems; // the caller's n x n block, row by row; not owned
    Extended sum;    // running sum of signed products; the determinant at the end
    bool even;       // parity of perm: its product is added while true
};
