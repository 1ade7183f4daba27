/*
 * Row reduction runs here in place, one column at a time: find a pivot, bring it up, scale it in
 * the reduced form, clear the other rows. Eliminate checks the request and hands it to an
 * Eliminator, whose Run picks the operations and keeps the counters. Swap, Scale and AddMultiple
 * ask the checkpoint, change the cells, then report, so a stop falls between whole operations and
 * the matrix keeps those already made.
 */
#include "elimination.h"

#include "flint_access.h"

#include <flint/fmpq.h>

#include <stdexcept>
#include <utility>

namespace {

using Form = EliminationOptions::Form;
using Outcome = EliminationResult::Outcome;

// The matrix, the operations made on it and who is told of them. Each operation first asks
// the checkpoint and does nothing when it says stop.
class Eliminator {
public:
    Eliminator(ExactMatrix& matrix, const EliminationOptions& options, int columns)
        : m_matrix(matrix), m_options(options), m_columns(columns)
    {
    }

    EliminationResult Run()
    {
        const int rows = m_matrix.Rows();
        const bool reduce = m_options.form == Form::ReducedEchelon;
        int row = 0; // where the next pivot goes
        for (m_column = 0; m_column < m_columns && row < rows; ++m_column) {
            const int col = m_column;
            int pivotRow = row;
            // Rows from `row` down are zero in all earlier columns, so a non-zero entry found here
            // starts its row.
            while (pivotRow < rows && m_matrix.At(pivotRow, col).IsZero())
                ++pivotRow;
            if (pivotRow == rows) {
                if (m_options.stopAtMissingPivot) {
                    m_result.missingPivotColumn = col;
                    return Ended(Outcome::Singular);
                }
                // Moving down keeps row equal to the column. For rows [0 1] and [0 2], Triangular
                // takes the 2 as pivot and changes nothing, while Echelon stays on row 0, takes
                // the 1 and clears the 2.
                if (m_options.form == Form::Triangular)
                    ++row;
                continue;
            }
            if (pivotRow != row && !Swap(row, pivotRow))
                return Ended(Outcome::Stopped);
            if (reduce && !(m_matrix.At(row, col) == Rational(1)) &&
                !Scale(row, Rational(1) / m_matrix.At(row, col), col))
                return Ended(Outcome::Stopped);
            const Rational pivot = m_matrix.At(row, col);
            for (int r = reduce ? 0 : row + 1; r < rows; ++r) {
                if (r == row || m_matrix.At(r, col).IsZero())
                    continue;
                // The factor is a value of its own, so it survives the overwriting of the cell it
                // came from. With pivot 2 and entry 3 it is -3/2, and 3 + (-3/2) * 2 = 0.
                if (!AddMultiple(r, row, Rational(0) - m_matrix.At(r, col) / pivot, col))
                    return Ended(Outcome::Stopped);
            }
            m_result.pivotColumns.push_back(col);
            ++row;
        }
        // The loop may end early when the rows run out; the last checkpoint still sees all columns
        // done, and its false gives Stopped even though the work is complete.
        m_column = m_columns;
        return Ended(MayGoOn() ? Outcome::Done : Outcome::Stopped);
    }

private:
    EliminationResult Ended(Outcome outcome)
    {
        m_result.outcome = outcome;
        // Moving the result out leaves this object good for one Run only.
        return std::move(m_result);
    }

    bool MayGoOn() const
    {
        const auto& checkpoint = m_options.watch.checkpoint;
        return !checkpoint || checkpoint(static_cast<std::uint64_t>(m_column),
                                         static_cast<std::uint64_t>(m_columns));
    }

    bool Swap(int row, int other)
    {
        if (!MayGoOn())
            return false;
        for (int c = 0; c < m_matrix.Cols(); ++c)
            fmpq_swap(Cell(row, c), Cell(other, c));
        ++m_result.swaps;
        Report({.kind = RowOperation::Kind::Swap, .row = row, .other = other, .factor = {}});
        return true;
    }

    // Columns before `first` are zero in the row.
    bool Scale(int row, const Rational& factor, int first)
    {
        if (!MayGoOn())
            return false;
        // Runs past the pivot columns to the full width, so columns placed beside them, such as a
        // right-hand side, follow along.
        for (int c = first; c < m_matrix.Cols(); ++c)
            fmpq_mul(Cell(row, c), Cell(row, c), RationalAccess::Of(factor));
        Report({.kind = RowOperation::Kind::Scale, .row = row, .other = row, .factor = factor});
        return true;
    }

    // Columns before `first` are zero in `other`.
    bool AddMultiple(int row, int other, const Rational& factor, int first)
    {
        if (!MayGoOn())
            return false;
        for (int c = first; c < m_matrix.Cols(); ++c) {
            const fmpq* source = Cell(other, c);
            if (!fmpq_is_zero(source))
                fmpq_addmul(Cell(row, c), RationalAccess::Of(factor), source);
        }
        Report({.kind = RowOperation::Kind::AddMultiple,
                .row = row,
                .other = other,
                .factor = factor});
        return true;
    }

    fmpq* Cell(int row, int col) { return RationalAccess::Of(m_matrix.At(row, col)); }

    void Report(const RowOperation& operation)
    {
        ++m_result.operations;
        if (m_options.watch.observer)
            m_options.watch.observer(operation, m_matrix);
    }

    ExactMatrix& m_matrix;
    const EliminationOptions& m_options;
    const int m_columns; // sought for pivots
    int m_column = 0;    // being worked on
    EliminationResult m_result;
};

} // namespace

EliminationResult Eliminate(ExactMatrix& matrix, const EliminationOptions& options)
{
    // Any negative count means all columns.
    const int columns = options.pivotColumns < 0 ? matrix.Cols() : options.pivotColumns;
    if (columns > matrix.Cols())
        throw std::invalid_argument("more pivot columns than the matrix has");
    // Only the pivot columns must form a square: a 3 x 4 matrix with 3 pivot columns passes.
    if (options.form == Form::Triangular && matrix.Rows() != columns)
        throw std::invalid_argument("triangular form of a matrix that is not square");
    const FlintFlagShield shield;
    return Eliminator(matrix, options, columns).Run();
}
