#include "det.h"

#include "expander.h"

det::det(signed char n, Extended* elems, Extended& result)
    : perm(new int[n > 0 ? n : 0]), size(n), elems(elems), sum(0), even(true)
{
    for (int i = 0; i < size; ++i)
        perm[i] = i;
    expand(0);
    result = sum;
}

det::~det()
{
    delete[] perm;
}

// Every permutation keeping perm[0..k-1], in the order of the swap recursion, by the fast
// expansion; it leaves perm and even as it found them, as the recursion does.
void det::expand(int k)
{
    if (size < 1)
        return;
    Expander expander(size, elems);
    expander.Run(perm, k, even, sum, nullptr);
}
