/*
 * Keeps a FLINT matrix of fractions behind RationalMatrix and computes products, inverses,
 * determinants and entry texts from it; free functions take the exact determinant of
 * floating-point or 64-bit integer elements. Invert and Multiply report progress to the
 * checkpoint, and a refusal ends them with Outcome::Stopped. For floating-point elements,
 * IntegerRows takes powers of two out of the rows, leaving an integer matrix and a shift, and
 * IntegerDeterminant puts the shift back.
 */
#include "rational_matrix.h"

#include "flint_access.h"
#include "stoppable_call.h"
#include "stoppable_flint.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>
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
    // Initialised from matrix, so it has to stay declared after it: members are built in
    // declaration order.
    fmpq_mat_struct* const value = matrix.get();
};

RationalMatrix::RationalMatrix(int rows, int cols)
{
    if (rows < 0 || cols < 0)
        throw std::invalid_argument("negative matrix shape");
    m_impl = std::make_unique<Impl>(rows, cols);
}

// A moved-from matrix has no Impl, so it can only be assigned to or destroyed: Rows() or At()
// would go through a null pointer.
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

namespace {

// The decimal digits of value, with its sign, straight into text.
void AppendDigits(std::string& text, const fmpz* value)
{
    const std::size_t at = text.size();
    // fmpz_sizeinbase may count one digit too many in base 10, so the text is cut back to its real
    // length afterwards: 42 ends with two characters whatever was reserved.
    text.resize(at + fmpz_sizeinbase(value, 10) + 2); // a sign and the terminating zero
    fmpz_get_str(text.data() + at, 10, value);
    text.resize(at + std::char_traits<char>::length(text.data() + at));
}

} // namespace

std::vector<std::string> RationalMatrix::Texts() const
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(Rows()) * static_cast<std::size_t>(Cols()));
    // An inverse's entries mostly share one denominator: its digits are written once.
    const fmpz* lastDenominator = nullptr;
    std::string denominatorText;
    for (slong r = 0; r < fmpq_mat_nrows(m_impl->value); ++r)
        for (slong c = 0; c < fmpq_mat_ncols(m_impl->value); ++c) {
            const fmpq* entry = fmpq_mat_entry(m_impl->value, r, c);
            std::string& text = texts.emplace_back();
            AppendDigits(text, fmpq_numref(entry));
            const fmpz* denominator = fmpq_denref(entry);
            if (fmpz_is_one(denominator))
                continue;
            // Compared with the last denominator written out, so integers in between do not lose
            // the saved digits: for 1/3, 5, 2/3 the 3 is converted once. The pointer stays good
            // because the loop changes no entry.
            if (lastDenominator == nullptr || !fmpz_equal(denominator, lastDenominator)) {
                denominatorText.clear();
                AppendDigits(denominatorText, denominator);
                lastDenominator = denominator;
            }
            text += '/';
            text += denominatorText;
        }
    return texts;
}

Rational RationalMatrix::Determinant() const
{
    if (Rows() != Cols())
        throw std::invalid_argument("determinant of a matrix that is not square");
    Rational result;
    // Nothing catches here, unlike in Invert: a CallStopped thrown by this call goes on to the
    // caller.
    StoppableDeterminant(RationalAccess::Of(result), m_impl->value);
    return result;
}

RationalMatrix::Outcome RationalMatrix::Invert(RationalMatrix& inverse,
                                               const Checkpoint& checkpoint) const
{
    const slong n = Rows();
    if (n != Cols() || inverse.Rows() != n || inverse.Cols() != n)
        throw std::invalid_argument("inverse shapes do not match");
    const FlintFlagShield shield;
    if (!Continue(checkpoint, 0, static_cast<std::uint64_t>(n)))
        return Outcome::Stopped;
    // One call: steps of a few columns would each repeat the elimination modulo a prime, and
    // a stop request ends the call itself.
    ScopedFmpqMat result(n, n);
    bool invertible = false;
    try {
        invertible = StoppableInverse(result.get(), m_impl->value);
    } catch (const CallStopped&) {
        return Outcome::Stopped;
    }
    if (!invertible)
        return Outcome::Singular;
    // Only a finished inverse is swapped in, so after Singular or an earlier stop the caller's
    // matrix has its old entries. A refusal at the last checkpoint returns Stopped with the new
    // entries already there.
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
    // Multiplies a band of at most kStep rows of a at a time, so that the checkpoint is asked
    // after each band; with a kStep of 8, say, 20 rows would go as 8, 8 and 4. With no rows the
    // outcome is Done and the checkpoint is not asked.
    for (slong first = 0; first < m; first += kStep) {
        const slong height = std::min<slong>(kStep, m - first);
        fmpq_mat_t rowsOfA, rowsOfProduct;
        fmpq_mat_window_init(rowsOfA, a.m_impl->value, first, 0, first + height, k);
        // A window shares its parent's entries, so the product is written in place and clearing
        // the window frees none of them. product must not be b, which later bands still read in
        // full.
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

// Gives det(B) * 2^shift: a determinant of 3 with shift -2 becomes 3/4. The FLINT calls take
// unsigned counts, hence the split by sign.
Rational IntegerDeterminant(fmpz_mat_struct* B, slong shift)
{
    ScopedFmpz d;
    StoppableDeterminant(d.get(), B);
    Rational result;
    fmpq* q = RationalAccess::Of(result);
    fmpz_set(fmpq_numref(q), d.get());
    if (shift >= 0)
        fmpq_mul_2exp(q, q, static_cast<ulong>(shift));
    else
        fmpq_div_2exp(q, q, static_cast<ulong>(-shift));
    return result;
}

// Writes each row as 2^lowest times integers and adds lowest to shift, since a factor taken out of
// one row comes out of the determinant once. The row 1.5, 4 is 3 * 2^-1 and 1 * 2^2, so lowest is
// -1 and the entries become 3 and 8. Scaling row by row keeps one tiny row from lengthening the
// others.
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
            // Zero is left out: countr_zero would give 64, too far to shift a 64-bit value, and
            // its exponent must not pull lowest down.
            if (significands[j] != 0) {
                // Odd significands: integers stay as short as they are.
                const int zeros = std::countr_zero(significands[j]);
                significands[j] >>= zeros;
                exponents[j] += zeros;
                lowest = std::min(lowest, exponents[j]);
            }
        }
        // No nonzero entry was met, so the determinant is zero. B is only partly filled then and
        // must not be used.
        if (lowest == INT_MAX)
            return false;
        shift += lowest;
        for (int j = 0; j < n; ++j) {
            fmpz* entry = fmpz_mat_entry(B, i, j);
            fmpz_set_ui(entry, significands[j]);
            // A nonzero entry's exponent is at least lowest, so the count is not negative. A
            // zero's exponent can lie below lowest and would wrap to a huge shift.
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
    // A row of zeros settles the result as 0, the value of a default Rational.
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
