#include "rational_matrix.h"

#include "flint_access.h"

#include <flint/fmpz_vec.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

bool Continue(const RationalMatrix::Checkpoint& checkpoint, std::uint64_t done, std::uint64_t total)
{
    return !checkpoint || checkpoint(done, total);
}

} // namespace

struct RationalMatrix::Impl {
    Impl(int rows, int cols) : matrix(rows, cols) {}
    ScopedFmpqMat matrix;
    fmpq_mat_struct* const value = matrix.get();
};

RationalMatrix::RationalMatrix(int rows, int cols)
{
    if (rows < 0 || cols < 0)
        throw std::invalid_argument("negative matrix shape");
    m_impl = std::make_unique<Impl>(rows, cols);
}

RationalMatrix::RationalMatrix(RationalMatrix&& other) noexcept = default;
RationalMatrix& RationalMatrix::operator=(RationalMatrix&& other) noexcept = default;
RationalMatrix::~RationalMatrix() = default;

int RationalMatrix::Rows() const
{
    return static_cast<int>(fmpq_mat_nrows(m_impl->value));
}

int RationalMatrix::Cols() const
{
    return static_cast<int>(fmpq_mat_ncols(m_impl->value));
}

void RationalMatrix::Set(int row, int col, const Rational& value)
{
    fmpq_set(fmpq_mat_entry(m_impl->value, row, col), RationalAccess::Of(value));
}

Rational RationalMatrix::At(int row, int col) const
{
    Rational value;
    fmpq_set(RationalAccess::Of(value), fmpq_mat_entry(m_impl->value, row, col));
    return value;
}

Rational RationalMatrix::Determinant() const
{
    if (Rows() != Cols())
        throw std::invalid_argument("determinant of a matrix that is not square");
    Rational result;
    const FlintFlagShield shield;
    fmpq_mat_det(RationalAccess::Of(result), m_impl->value);
    return result;
}

namespace {

// Up to this order a checkpoint sees the inverse in steps of kStep columns; above it the
// inverse is one FLINT call, and a cancel takes effect when it returns, as for the
// determinant. Each step repeats the elimination modulo a prime that the solve starts with:
// measured, steps of 16 columns cost 1.2 to 1.3 times one whole inversion at orders 32 to 80
// (a few milliseconds there) and 1.5 to 2.4 times at orders 100 to 200, where a single step
// already takes 0.3 s, so no step size buys a prompt cancel at a bearable cost.
constexpr slong kSteppedInverseOrder = 64;

RationalMatrix::Outcome InvertInSteps(const fmpq_mat_struct* a, fmpq_mat_struct* inverse,
                                      const RationalMatrix::Checkpoint& checkpoint)
{
    using Outcome = RationalMatrix::Outcome;
    const slong n = fmpq_mat_nrows(a);
    // A = D^-1 Z with D the diagonal of row denominators, so A^-1 = Z^-1 D, solved a block of
    // columns of the identity at a time.
    ScopedFmpzMat Z(n, n);
    std::vector<Rational> rowScale(static_cast<std::size_t>(n));
    {
        fmpz* denominators = _fmpz_vec_init(n);
        fmpq_mat_get_fmpz_mat_rowwise(Z.get(), denominators, a);
        for (slong i = 0; i < n; ++i)
            fmpz_set(fmpq_numref(RationalAccess::Of(rowScale[static_cast<std::size_t>(i)])),
                     denominators + i);
        _fmpz_vec_clear(denominators, n);
    }
    if (!Continue(checkpoint, 0, static_cast<std::uint64_t>(n)))
        return Outcome::Stopped;
    for (slong first = 0; first < n; first += RationalMatrix::kStep) {
        const slong width = std::min<slong>(RationalMatrix::kStep, n - first);
        ScopedFmpzMat unit(n, width);
        for (slong j = 0; j < width; ++j)
            fmpz_one(fmpz_mat_entry(unit.get(), first + j, j));
        ScopedFmpqMat block(n, width);
        if (!fmpq_mat_solve_fmpz_mat(block.get(), Z.get(), unit.get()))
            return Outcome::Singular;
        for (slong j = 0; j < width; ++j) {
            const fmpq* scale = RationalAccess::Of(rowScale[static_cast<std::size_t>(first + j)]);
            for (slong i = 0; i < n; ++i)
                fmpq_mul(fmpq_mat_entry(inverse, i, first + j), fmpq_mat_entry(block.get(), i, j),
                         scale);
        }
        if (!Continue(checkpoint, static_cast<std::uint64_t>(first + width),
                      static_cast<std::uint64_t>(n)))
            return Outcome::Stopped;
    }
    return Outcome::Done;
}

} // namespace

RationalMatrix::Outcome RationalMatrix::Invert(RationalMatrix& inverse,
                                               const Checkpoint& checkpoint) const
{
    const slong n = Rows();
    if (n != Cols() || inverse.Rows() != n || inverse.Cols() != n)
        throw std::invalid_argument("inverse shapes do not match");
    const FlintFlagShield shield;
    if (checkpoint && n <= kSteppedInverseOrder)
        return InvertInSteps(m_impl->value, inverse.m_impl->value, checkpoint);
    if (!Continue(checkpoint, 0, static_cast<std::uint64_t>(n)))
        return Outcome::Stopped;
    ScopedFmpqMat result(n, n);
    if (!fmpq_mat_inv(result.get(), m_impl->value))
        return Outcome::Singular;
    fmpq_mat_swap(inverse.m_impl->value, result.get());
    return Continue(checkpoint, static_cast<std::uint64_t>(n), static_cast<std::uint64_t>(n))
               ? Outcome::Done
               : Outcome::Stopped;
}

RationalMatrix::Outcome RationalMatrix::Multiply(const RationalMatrix& a, const RationalMatrix& b,
                                                 RationalMatrix& product,
                                                 const Checkpoint& checkpoint)
{
    const slong m = a.Rows();
    const slong k = a.Cols();
    const slong q = b.Cols();
    if (b.Rows() != k || product.Rows() != m || product.Cols() != q)
        throw std::invalid_argument("product shapes do not match");
    const FlintFlagShield shield;
    for (slong first = 0; first < m; first += kStep) {
        const slong height = std::min<slong>(kStep, m - first);
        fmpq_mat_t rowsOfA, rowsOfProduct;
        fmpq_mat_window_init(rowsOfA, a.m_impl->value, first, 0, first + height, k);
        fmpq_mat_window_init(rowsOfProduct, product.m_impl->value, first, 0, first + height, q);
        fmpq_mat_mul(rowsOfProduct, rowsOfA, b.m_impl->value);
        fmpq_mat_window_clear(rowsOfProduct);
        fmpq_mat_window_clear(rowsOfA);
        if (!Continue(checkpoint, static_cast<std::uint64_t>(first + height),
                      static_cast<std::uint64_t>(m)))
            return Outcome::Stopped;
    }
    return Outcome::Done;
}

Rational IntegerDeterminant(fmpz_mat_struct* B, slong shift)
{
    ScopedFmpz d;
    {
        const FlintFlagShield shield;
        fmpz_mat_det(d.get(), B);
    }
    Rational result;
    fmpq* q = RationalAccess::Of(result);
    fmpz_set(fmpq_numref(q), d.get());
    if (shift >= 0)
        fmpq_mul_2exp(q, q, static_cast<ulong>(shift));
    else
        fmpq_div_2exp(q, q, static_cast<ulong>(-shift));
    return result;
}

bool IntegerRows(int n, const Extended* elems, fmpz_mat_struct* B, slong& shift)
{
    shift = 0;
    std::vector<std::uint64_t> significands(static_cast<std::size_t>(n));
    std::vector<int> exponents(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        int lowest = INT_MAX;
        for (int j = 0; j < n; ++j) {
            const Extended v = elems[static_cast<std::size_t>(i) * n + j];
            if (!std::isfinite(v))
                throw std::invalid_argument("not a finite value");
            int e = 0;
            const Extended fraction = std::frexp(std::fabs(v), &e);
            significands[j] = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
            exponents[j] = e - 64;
            if (significands[j] != 0) {
                // Odd significands: integers stay as short as they are.
                const int zeros = std::countr_zero(significands[j]);
                significands[j] >>= zeros;
                exponents[j] += zeros;
                lowest = std::min(lowest, exponents[j]);
            }
        }
        if (lowest == INT_MAX)
            return false;
        shift += lowest;
        for (int j = 0; j < n; ++j) {
            fmpz* entry = fmpz_mat_entry(B, i, j);
            fmpz_set_ui(entry, significands[j]);
            if (significands[j] != 0)
                fmpz_mul_2exp(entry, entry, static_cast<ulong>(exponents[j] - lowest));
            if (std::signbit(elems[static_cast<std::size_t>(i) * n + j]))
                fmpz_neg(entry, entry);
        }
    }
    return true;
}

Rational ExactDeterminant(int n, const Extended* elems)
{
    ScopedFmpzMat B(n, n);
    slong shift = 0;
    if (!IntegerRows(n, elems, B.get(), shift))
        return Rational();
    return IntegerDeterminant(B.get(), shift);
}

Rational ExactDeterminant(int n, const std::int64_t* elems)
{
    ScopedFmpzMat B(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            fmpz_set_si(fmpz_mat_entry(B.get(), i, j), elems[static_cast<std::size_t>(i) * n + j]);
    return IntegerDeterminant(B.get(), 0);
}
