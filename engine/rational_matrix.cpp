#include "rational_matrix.h"

#include "flint_access.h"

#include <flint/fmpq_mat.h>
#include <flint/fmpz_mat.h>
#include <flint/fmpz_vec.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// Columns of the inverse, rows of the product, per uninterrupted FLINT call: small enough for
// a prompt cancel, large enough that the repeated set-up of each call stays cheap (measured:
// blocks of 16 columns cost about a fifth more than one whole inversion).
constexpr int kBlock = 16;

// A FLINT matrix freed with its scope.
template <class Struct, void (*Init)(Struct*, slong, slong), void (*Clear)(Struct*)>
class ScopedFlintMat {
public:
    ScopedFlintMat(slong rows, slong cols) { Init(m_value, rows, cols); }
    ScopedFlintMat(const ScopedFlintMat&) = delete;
    ScopedFlintMat& operator=(const ScopedFlintMat&) = delete;
    ~ScopedFlintMat() { Clear(m_value); }
    Struct* get() { return m_value; }

private:
    Struct m_value[1];
};

using ScopedFmpzMat = ScopedFlintMat<fmpz_mat_struct, fmpz_mat_init, fmpz_mat_clear>;
using ScopedFmpqMat = ScopedFlintMat<fmpq_mat_struct, fmpq_mat_init, fmpq_mat_clear>;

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

RationalMatrix::Outcome RationalMatrix::Invert(RationalMatrix& inverse,
                                               const Checkpoint& checkpoint) const
{
    const slong n = Rows();
    if (n != Cols() || inverse.Rows() != n || inverse.Cols() != n)
        throw std::invalid_argument("inverse shapes do not match");
    const FlintFlagShield shield;
    // A = D^-1 Z with D the diagonal of row denominators, so A^-1 = Z^-1 D, solved a block of
    // columns of the identity at a time.
    ScopedFmpzMat Z(n, n);
    std::vector<Rational> rowScale(static_cast<std::size_t>(n));
    {
        fmpz* denominators = _fmpz_vec_init(n);
        fmpq_mat_get_fmpz_mat_rowwise(Z.get(), denominators, m_impl->value);
        for (slong i = 0; i < n; ++i)
            fmpz_set(fmpq_numref(RationalAccess::Of(rowScale[static_cast<std::size_t>(i)])),
                     denominators + i);
        _fmpz_vec_clear(denominators, n);
    }
    if (!Continue(checkpoint, 0, static_cast<std::uint64_t>(n)))
        return Outcome::Stopped;
    for (slong first = 0; first < n; first += kBlock) {
        const slong width = std::min<slong>(kBlock, n - first);
        ScopedFmpzMat unit(n, width);
        for (slong j = 0; j < width; ++j)
            fmpz_one(fmpz_mat_entry(unit.get(), first + j, j));
        ScopedFmpqMat block(n, width);
        if (!fmpq_mat_solve_fmpz_mat(block.get(), Z.get(), unit.get()))
            return Outcome::Singular;
        for (slong j = 0; j < width; ++j) {
            const fmpq* scale = RationalAccess::Of(rowScale[static_cast<std::size_t>(first + j)]);
            for (slong i = 0; i < n; ++i)
                fmpq_mul(fmpq_mat_entry(inverse.m_impl->value, i, first + j),
                         fmpq_mat_entry(block.get(), i, j), scale);
        }
        if (!Continue(checkpoint, static_cast<std::uint64_t>(first + width),
                      static_cast<std::uint64_t>(n)))
            return Outcome::Stopped;
    }
    return Outcome::Done;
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
    for (slong first = 0; first < m; first += kBlock) {
        const slong height = std::min<slong>(kBlock, m - first);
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

namespace {

// det(A) = det(B) * 2^(sum of s_i), where row i of B is row i of A times 2^-s_i and s_i is the
// lowest power of two among the row's non-zero elements: B is then an integer matrix whose
// entries stay as short as the row's spread of exponents allows.
Rational IntegerDeterminant(ScopedFmpzMat& B, slong shift)
{
    ScopedFmpz d;
    {
        const FlintFlagShield shield;
        fmpz_mat_det(d.get(), B.get());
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

} // namespace

Rational ExactDeterminant(int n, const Extended* elems)
{
    ScopedFmpzMat B(n, n);
    slong shift = 0;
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
            if (significands[j] != 0)
                lowest = std::min(lowest, exponents[j]);
        }
        if (lowest == INT_MAX) // a zero row
            return Rational();
        shift += lowest;
        for (int j = 0; j < n; ++j) {
            fmpz* entry = fmpz_mat_entry(B.get(), i, j);
            fmpz_set_ui(entry, significands[j]);
            if (significands[j] != 0)
                fmpz_mul_2exp(entry, entry, static_cast<ulong>(exponents[j] - lowest));
            if (std::signbit(elems[static_cast<std::size_t>(i) * n + j]))
                fmpz_neg(entry, entry);
        }
    }
    return IntegerDeterminant(B, shift);
}

Rational ExactDeterminant(int n, const std::int64_t* elems)
{
    ScopedFmpzMat B(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            fmpz_set_si(fmpz_mat_entry(B.get(), i, j), elems[static_cast<std::size_t>(i) * n + j]);
    return IntegerDeterminant(B, 0);
}
