#include "exact_shortcut.h"

#include "rational_matrix.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

// Why the expansion is exact when ExpansionIsExact holds.
//  Let 2^e be the largest power of two of which every element is an integer multiple, so
//  a(r, c) = m(r, c) * 2^e with integers m. A term's partial product over its first j
//  columns is (the product of j of the m) * 2^(j e), and a partial sum of signed terms is an
//  integer * 2^(n e). Take C = the product over the columns of max(1, largest |m| in the
//  column) and P = an upper bound of the permanent of |m|, the sum over all permutations of
//  the products of |m|. Every partial product has magnitude at most C * 2^(j e) (each factor
//  is at most its column's largest, and the columns not yet used contribute factors >= 1),
//  and every partial sum, in whatever order, at most P * 2^(n e) (it sums a subset of the
//  terms whose magnitudes P bounds together). With C < 2^64 and P < 2^64 each such value is
//  an integer below 2^64 times a power of two, which a 64-bit significand holds exactly as
//  long as that power stays within the format: 2^(j e) no finer than the smallest subnormal
//  2^-16445 and the value below 2^16384, for j = 1 .. n. Then no operation rounds, the
//  expansion's value is the exact determinant, and its zero is +0, because a running sum
//  that starts at +0 never becomes -0 under rounding to nearest. No flag is raised either:
//  nothing overflows, and exact results are not reported as underflows.

namespace {

using U128 = unsigned __int128;
constexpr U128 kTwoTo64 = U128{1} << 64;
// Ryser's formula visits 2^n subsets of the columns with n products each.
constexpr int kRyserOrder = 20;

// An element as m * 2^low with m odd (or zero), read from its bits.
struct Binary {
    std::uint64_t odd = 0; // 0 for zero
    int low = 0;
};

Binary Decompose(Extended value)
{
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &value, sizeof value);
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes, 8);
    const int exponentField = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    if (significand == 0)
        return {};
    const int zeros = std::countr_zero(significand);
    // A subnormal has the exponent of the smallest normal; the significand counts 2^-63 steps.
    const int scale = (exponentField == 0 ? 1 : exponentField) - 16383 - 63;
    return {significand >> zeros, scale + zeros};
}

// a * b, or false when it would pass `limit`.
bool MultiplyBelow(U128 a, U128 b, U128 limit, U128& product)
{
    if (a != 0 && b > limit / a)
        return false;
    product = a * b;
    return product < limit;
}

// The product of the given sums, or false once it reaches limit.
bool ProductBelow(const std::vector<U128>& sums, U128 limit)
{
    U128 product = 1;
    for (U128 s : sums)
        if (!MultiplyBelow(product, s, limit, product))
            return false;
    return true;
}

// The permanent of the non-negative matrix m by Ryser's formula with the subsets in Gray-code
// order, when every product of row sums stays below 2^(127 - n) so that no partial sum of
// the 2^n signed terms can pass the signed 128-bit range. False when it cannot be computed so.
bool RyserPermanent(int n, const std::vector<std::uint64_t>& m, U128& permanent)
{
    if (n > kRyserOrder)
        return false;
    std::vector<U128> rowSums(n, 0);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            rowSums[r] += m[r * n + c];
    if (!ProductBelow(rowSums, U128{1} << (127 - n)))
        return false;

    std::vector<U128> partial(n, 0); // row sums over the current subset
    __int128 total = 0;
    std::uint32_t subset = 0;
    for (std::uint32_t k = 1; k < (std::uint32_t{1} << n); ++k) {
        const int column = std::countr_zero(k);
        subset ^= std::uint32_t{1} << column;
        const bool added = (subset >> column) & 1;
        for (int r = 0; r < n; ++r)
            partial[r] = added ? partial[r] + m[r * n + column] : partial[r] - m[r * n + column];
        U128 product = 1;
        for (int r = 0; r < n && product != 0; ++r)
            product *= partial[r];
        const bool odd = std::popcount(subset) % 2 == 1;
        total += odd ? -static_cast<__int128>(product) : static_cast<__int128>(product);
    }
    if (n % 2 == 1)
        total = -total;
    permanent = static_cast<U128>(total);
    return true;
}

bool PermanentBelowTwoTo64(int n, const std::vector<std::uint64_t>& m)
{
    std::vector<U128> rowSums(n, 0), colSums(n, 0);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            rowSums[r] += m[r * n + c];
            colSums[c] += m[r * n + c];
        }
    }
    // The permanent of a non-negative matrix is at most the product of its row sums, and of
    // its column sums; the exact value is tried only when both bounds are too coarse.
    if (ProductBelow(rowSums, kTwoTo64) || ProductBelow(colSums, kTwoTo64))
        return true;
    U128 permanent = 0;
    return RyserPermanent(n, m, permanent) && permanent < kTwoTo64;
}

} // namespace

bool ExpansionIsExact(int n, const Extended* elems)
{
    if (n < 1)
        return false;
    const std::size_t count = static_cast<std::size_t>(n) * n;
    std::vector<Binary> parts(count);
    int e = 0;
    bool anyNonZero = false;
    for (std::size_t i = 0; i < count; ++i) {
        parts[i] = Decompose(elems[i]);
        if (parts[i].odd == 0)
            continue;
        e = anyNonZero ? std::min(e, parts[i].low) : parts[i].low;
        anyNonZero = true;
    }
    if (!anyNonZero)
        return true; // every term is a product of zeros, every sum +0

    // Every exponent j e of a partial result, j = 1 .. n, within the format (see above).
    const long long finest = std::min<long long>(e, static_cast<long long>(n) * e);
    const long long coarsest = std::max<long long>(e, static_cast<long long>(n) * e);
    if (finest < -16445 || coarsest + 64 > 16384)
        return false;

    std::vector<std::uint64_t> m(count, 0); // |a| / 2^e
    for (std::size_t i = 0; i < count; ++i) {
        if (parts[i].odd == 0)
            continue;
        const int shift = parts[i].low - e;
        if (shift >= 64 || std::bit_width(parts[i].odd) + shift > 64)
            return false;
        m[i] = parts[i].odd << shift;
    }

    U128 columnProduct = 1;
    for (int c = 0; c < n; ++c) {
        std::uint64_t largest = 1;
        for (int r = 0; r < n; ++r)
            largest = std::max(largest, m[r * n + c]);
        if (!MultiplyBelow(columnProduct, largest, kTwoTo64, columnProduct))
            return false;
    }
    return PermanentBelowTwoTo64(n, m);
}

bool ExactExpansionValue(int n, const Extended* elems, Extended& result)
{
    if (!ExpansionIsExact(n, elems))
        return false;
    // Exact and representable, so rounding the exact determinant changes nothing.
    result = ExactDeterminant(n, elems).Rounded();
    return true;
}
