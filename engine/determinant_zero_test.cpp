#include "determinant_zero_test.h"

#include "flint_access.h"

#include <flint/nmod_mat.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

// Why the shortcut gives the exact path's answer. Let B be the integer rows of the matrix A
// with det A = det B * 2^shift (IntegerRows).
//  - det B mod p != 0 proves det B != 0, so |det B| >= 1 and |det A| >= 2^shift.
//  - Hadamard: |det A| <= prod of the rows' lengths. Below 2^kMaxExponent the rounding can
//    neither overflow nor round up to infinity.
//  - At or above the weight of the lowest subnormal bit a non-zero value rounds to a non-zero
//    Extended. When 2^shift is too weak for that (long significands at large orders), an
//    approximate inverse R gives a second lower bound, see InverseLowerLog2.
// Every floating-point step of the bounds runs under a saved environment that is put back
// afterwards, so none of their flags reaches the caller; any doubt leaves the question to the
// exact determinant, whose rounding then raises what it raises.

namespace {

constexpr std::uint64_t kPrime = 4611686018427387847ULL; // 2^62 - 57
constexpr long double kMaxExponent = std::numeric_limits<Extended>::max_exponent - 1;
constexpr long double kLowestBit =
    std::numeric_limits<Extended>::min_exponent - std::numeric_limits<Extended>::digits;
// Slack for the roundings of the logarithms and sums of squares: far more than they can err.
constexpr long double kLog2Slack = 1;

// The caller's floating-point environment (flags, rounding) restored when the scope ends;
// round to nearest inside.
class PrivateFloatScope {
public:
    PrivateFloatScope()
    {
        std::fegetenv(&m_saved);
        std::fesetround(FE_TONEAREST);
    }
    PrivateFloatScope(const PrivateFloatScope&) = delete;
    PrivateFloatScope& operator=(const PrivateFloatScope&) = delete;
    ~PrivateFloatScope() { std::fesetenv(&m_saved); }

private:
    std::fenv_t m_saved;
};

std::uint64_t ModularDeterminant(fmpz_mat_struct* B)
{
    const FlintFlagShield shield;
    nmod_mat_t residues;
    nmod_mat_init(residues, fmpz_mat_nrows(B), fmpz_mat_ncols(B), kPrime);
    fmpz_mat_get_nmod_mat(residues, B);
    const std::uint64_t det = nmod_mat_det(residues);
    nmod_mat_clear(residues);
    return det;
}

// log2 of Hadamard's bound on |det| of the n x n matrix m (row by row), rounded up by the
// slack; -infinity for a zero row.
template <class Elem> long double HadamardLog2(int n, const Elem* m)
{
    long double total = 0;
    for (int i = 0; i < n; ++i) {
        const Elem* row = m + static_cast<std::size_t>(i) * n;
        Extended largest = 0;
        for (int j = 0; j < n; ++j)
            largest = std::max(largest, std::fabs(static_cast<Extended>(row[j])));
        if (largest == 0)
            return -std::numeric_limits<long double>::infinity();
        int e = 0;
        std::frexp(largest, &e); // largest < 2^e: the scaled squares stay below 1
        long double squares = 0;
        for (int j = 0; j < n; ++j) {
            const long double x = std::ldexp(static_cast<Extended>(row[j]), -e);
            squares += x * x;
        }
        total += e + 0.5L * std::log2(squares);
    }
    return total + kLog2Slack;
}

// An approximate inverse of the n x n a (row by row) by Gauss-Jordan with partial pivoting;
// false when a pivot is zero or not finite.
bool ApproximateInverse(int n, std::vector<double>& a, std::vector<double>& inverse)
{
    const auto at = [n](std::vector<double>& m, int i, int j) -> double& {
        return m[static_cast<std::size_t>(i) * n + j];
    };
    inverse.assign(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 0; i < n; ++i)
        at(inverse, i, i) = 1;
    for (int p = 0; p < n; ++p) {
        int best = p;
        for (int i = p + 1; i < n; ++i)
            if (std::fabs(at(a, i, p)) > std::fabs(at(a, best, p)))
                best = i;
        const double pivot = at(a, best, p);
        if (pivot == 0 || !std::isfinite(pivot))
            return false;
        for (int j = 0; j < n; ++j) {
            std::swap(at(a, p, j), at(a, best, j));
            std::swap(at(inverse, p, j), at(inverse, best, j));
        }
        for (int j = 0; j < n; ++j) {
            at(a, p, j) /= pivot;
            at(inverse, p, j) /= pivot;
        }
        for (int i = 0; i < n; ++i) {
            const double f = at(a, i, p);
            if (i == p || f == 0)
                continue;
            for (int j = p; j < n; ++j)
                at(a, i, j) -= f * at(a, p, j);
            for (int j = 0; j < n; ++j)
                at(inverse, i, j) -= f * at(inverse, p, j);
        }
    }
    return true;
}

// c = r a with a given transposed, each operation rounded in the current direction: rounding
// down gives a lower bound of every element of the exact product, rounding up an upper one.
// Kept out of line so the rounding mode set around the call governs all of it; each element
// sums in a register.
[[gnu::noinline]] void DirectedProduct(int n, const double* r, const Extended* aTransposed,
                                       Extended* c)
{
    for (int i = 0; i < n; ++i) {
        const double* ri = r + static_cast<std::size_t>(i) * n;
        for (int j = 0; j < n; ++j) {
            const Extended* aj = aTransposed + static_cast<std::size_t>(j) * n;
            Extended sum = 0;
            for (int k = 0; k < n; ++k)
                sum += ri[k] * aj[k];
            c[static_cast<std::size_t>(i) * n + j] = sum;
        }
    }
}

// Max over rows of the sum of |c - I| for c between low and high, rounded up.
[[gnu::noinline]] long double DistanceFromIdentity(int n, const Extended* low, const Extended* high)
{
    long double largest = 0;
    for (int i = 0; i < n; ++i) {
        long double sum = 0;
        for (int j = 0; j < n; ++j) {
            const std::size_t at = static_cast<std::size_t>(i) * n + j;
            sum += i == j ? std::max(high[at] - 1, 1 - low[at])
                          : std::max(std::fabs(high[at]), std::fabs(low[at]));
        }
        largest = std::max(largest, sum);
    }
    return largest;
}

// log2 of a lower bound on |det A|, or -infinity when none can be shown. With R an
// approximate inverse and C = R A enclosed elementwise, every eigenvalue of C lies within
// delta (the largest row sum of |C - I|) of 1 (Gershgorin), so |det C| >= (1 - delta)^n when
// delta < 1, and |det A| = |det C| / |det R| with Hadamard bounding |det R| from above. The
// same on the rows scaled by powers of two, whose determinant differs by a known power.
long double InverseLowerLog2(int n, const Extended* elems)
{
    constexpr long double kNone = -std::numeric_limits<long double>::infinity();
    const std::size_t cells = static_cast<std::size_t>(n) * n;
    // The rows scaled by powers of two to a largest element in [1/2, 1), exactly (unless an
    // element would lose bits among the subnormals): det A = det(DA) * 2^(sum of exponents).
    long double exponentSum = 0;
    std::vector<Extended> scaledTransposed(cells);
    std::vector<double> scaled(cells);
    for (int i = 0; i < n; ++i) {
        const Extended* row = elems + static_cast<std::size_t>(i) * n;
        Extended largest = 0;
        for (int j = 0; j < n; ++j)
            largest = std::max(largest, std::fabs(row[j]));
        int e = 0;
        std::frexp(largest, &e);
        exponentSum += e;
        for (int j = 0; j < n; ++j) {
            const Extended x = std::ldexp(row[j], -e);
            if (std::ldexp(x, e) != row[j])
                return kNone;
            scaledTransposed[static_cast<std::size_t>(j) * n + i] = x;
            scaled[static_cast<std::size_t>(i) * n + j] = static_cast<double>(x);
        }
    }
    std::vector<double> R;
    if (!ApproximateInverse(n, scaled, R))
        return kNone;
    std::vector<Extended> low(cells), high(cells);
    std::fesetround(FE_DOWNWARD);
    DirectedProduct(n, R.data(), scaledTransposed.data(), low.data());
    std::fesetround(FE_UPWARD);
    DirectedProduct(n, R.data(), scaledTransposed.data(), high.data());
    const long double delta = DistanceFromIdentity(n, low.data(), high.data());
    std::fesetround(FE_DOWNWARD);
    const long double margin = 1 - delta;
    std::fesetround(FE_TONEAREST);
    if (!(margin > 0))
        return kNone;
    const long double detR = HadamardLog2(n, R.data());
    if (!std::isfinite(detR))
        return kNone;
    return n * std::log2(margin) - detR + exponentSum - kLog2Slack;
}

// True when the determinant, known to be non-zero, provably rounds to a finite non-zero
// Extended; false when that needs the exact value.
bool RoundsToFiniteNonZero(int n, const Extended* elems, slong shift)
{
    const PrivateFloatScope scope;
    if (!(HadamardLog2(n, elems) < kMaxExponent))
        return false;
    return shift >= kLowestBit || InverseLowerLog2(n, elems) >= kLowestBit;
}

} // namespace

std::uint64_t DeterminantTestPrime()
{
    return kPrime;
}

DeterminantZeroTest TestDeterminantForZero(int n, const Extended* elems)
{
    ScopedFmpzMat B(n, n);
    slong shift = 0;
    if (!IntegerRows(n, elems, B.get(), shift))
        return {.roundsToZero = true, .exactNeeded = false};
    if (ModularDeterminant(B.get()) != 0 && RoundsToFiniteNonZero(n, elems, shift))
        return {.roundsToZero = false, .exactNeeded = false};
    return {.roundsToZero = IntegerDeterminant(B.get(), shift).Rounded() == 0, .exactNeeded = true};
}
