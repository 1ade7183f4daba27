/*
 * Shapes, joins, cuts and converts matrices of exact rationals. Each builder makes a zero matrix
 * of the final size through the sized constructor, then fills it cell by cell, so its sources stay
 * unchanged.
 */
#include "exact_matrix.h"

#include "rational_matrix.h"

#include <stdexcept>

ExactMatrix::ExactMatrix(int rows, int cols) : m_rows(rows), m_cols(cols)
{
    // Must come before the casts below, which would turn a negative size into a huge one.
    if (rows < 0 || cols < 0)
        throw std::invalid_argument("negative matrix shape");
    // Widened before multiplying, so the cell count is not limited to the range of int.
    m_cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
}

ExactMatrix ExactMatrix::Identity(int n)
{
    ExactMatrix unit(n, n);
    for (int i = 0; i < n; ++i)
        unit.At(i, i) = Rational(1);
    return unit;
}

ExactMatrix ExactMatrix::From(const RationalMatrix& matrix)
{
    ExactMatrix copy(matrix.Rows(), matrix.Cols());
    for (int r = 0; r < copy.m_rows; ++r)
        for (int c = 0; c < copy.m_cols; ++c)
            copy.At(r, c) = matrix.At(r, c);
    return copy;
}

ExactMatrix ExactMatrix::Beside(const ExactMatrix& left, const ExactMatrix& right)
{
    if (left.m_rows != right.m_rows)
        throw std::invalid_argument("matrices side by side need the same rows");
    ExactMatrix joined(left.m_rows, left.m_cols + right.m_cols);
    for (int r = 0; r < joined.m_rows; ++r) {
        for (int c = 0; c < left.m_cols; ++c)
            joined.At(r, c) = left.At(r, c);
        // With 3 columns on the left, column 0 of the right lands in column 3.
        for (int c = 0; c < right.m_cols; ++c)
            joined.At(r, left.m_cols + c) = right.At(r, c);
    }
    return joined;
}

ExactMatrix ExactMatrix::Columns(int first, int count) const
{
    // A count of 0 is accepted, even at first == m_cols, and gives a matrix with all the rows and
    // no columns.
    if (first < 0 || count < 0 || first + count > m_cols)
        throw std::invalid_argument("columns outside the matrix");
    ExactMatrix part(m_rows, count);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < count; ++c)
            part.At(r, c) = At(r, first + c);
    return part;
}

RationalMatrix ExactMatrix::ToRationalMatrix() const
{
    RationalMatrix copy(m_rows, m_cols);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            copy.Set(r, c, At(r, c));
    return copy;
}
