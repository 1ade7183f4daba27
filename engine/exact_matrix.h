#pragma once

#include "rational.h"

#include <vector>

class RationalMatrix;

// A matrix of exact rationals held as plain copyable values, row by row: what the elimination
// works on and what each step of the working keeps. RationalMatrix stays the home of the
// whole-matrix FLINT operations (determinant, inverse, product).
class ExactMatrix {
public:
    ExactMatrix() = default;
    ExactMatrix(int rows, int cols); // zeros

    static ExactMatrix Identity(int n);
    static ExactMatrix From(const RationalMatrix& matrix);
    // [left | right]; both must have the same number of rows (std::invalid_argument).
    static ExactMatrix Beside(const ExactMatrix& left, const ExactMatrix& right);

    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    const Rational& At(int row, int col) const { return m_cells[Index(row, col)]; }
    Rational& At(int row, int col) { return m_cells[Index(row, col)]; }

    // The columns first .. first + count - 1, all rows.
    ExactMatrix Columns(int first, int count) const;
    RationalMatrix ToRationalMatrix() const;

    bool operator==(const ExactMatrix& other) const = default;

private:
    std::size_t Index(int row, int col) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_cols) +
               static_cast<std::size_t>(col);
    }

    int m_rows = 0;
    int m_cols = 0;
    std::vector<Rational> m_cells;
};
