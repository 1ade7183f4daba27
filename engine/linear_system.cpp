/*
 * Turns elimination on exact matrices into ranks, echelon forms, solution sets, determinants and
 * inverses. A private copy of the input is overwritten by Eliminate or FlintReducedEchelon, and
 * the results are read off the pivot columns and the final entries. ReducedEchelon, Rank and
 * SolveLinearSystem choose the route by whether the watch has an observer;
 * DeterminantByElimination and InverseByGaussJordan use Eliminate in either case. A stop travels
 * outward as an empty optional, so no half-reduced matrix reaches a caller.
 */
#include "linear_system.h"

#include "flint_access.h"
#include "stoppable_call.h"
#include "stoppable_flint.h"

#include <stdexcept>

namespace {

using Form = EliminationOptions::Form;
using Outcome = EliminationResult::Outcome;

// SolveLinearSystem and InverseByGaussJordan pass A's width as pivotColumns, so that the columns
// placed beside A are not taken as pivots. The inverse also sets stopAtMissingPivot, since one
// missing pivot already settles that A is singular.
EliminationOptions Options(Form form, const EliminationWatch& watch, int pivotColumns = -1,
                           bool stopAtMissingPivot = false)
{
    EliminationOptions options;
    options.form = form;
    options.pivotColumns = pivotColumns;
    options.stopAtMissingPivot = stopAtMissingPivot;
    options.watch = watch;
    return options;
}

// Work the working does not show, still stoppable.
EliminationWatch Unobserved(const EliminationWatch& watch)
{
    EliminationWatch quiet;
    quiet.checkpoint = watch.checkpoint;
    return quiet;
}

// Unobserved, the reduced row echelon form comes from FLINT in one call, by its fraction-free
// or multimodular methods, which at order 100 are two orders of magnitude faster than row
// operations on fractions. The reduced form is unique, so this is the matrix the reported
// steps reach. The checkpoint is asked before and after the call only.
std::optional<std::vector<int>> FlintReducedEchelon(ExactMatrix& matrix,
                                                    const RationalMatrix::Checkpoint& checkpoint)
{
    const int rows = matrix.Rows();
    const int cols = matrix.Cols();
    if (checkpoint && !checkpoint(0, static_cast<std::uint64_t>(cols)))
        return std::nullopt;
    const FlintFlagShield shield;
    ScopedFmpqMat flint(rows, cols);
    // Swapping hands the big integers over without copying them, but it takes the input out of
    // matrix until the second swap below. The callers drop the matrix when this function returns
    // nullopt.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            fmpq_swap(fmpq_mat_entry(flint.get(), r, c), RationalAccess::Of(matrix.At(r, c)));
    try {
        StoppableReducedEchelon(flint.get());
    } catch (const CallStopped&) {
        return std::nullopt;
    }
    std::vector<int> pivots;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            fmpq_swap(fmpq_mat_entry(flint.get(), r, c), RationalAccess::Of(matrix.At(r, c)));
        // Pivots move strictly right from row to row, so the search starts just past the last one:
        // after pivots 0 and 2, row 2 is scanned from column 3. A zero row runs to cols and adds
        // nothing.
        int c = pivots.empty() ? 0 : pivots.back() + 1;
        while (c < cols && matrix.At(r, c).IsZero())
            ++c;
        if (c < cols)
            pivots.push_back(c);
    }
    if (checkpoint &&
        !checkpoint(static_cast<std::uint64_t>(cols), static_cast<std::uint64_t>(cols)))
        return std::nullopt;
    return pivots;
}

void RequireSquare(const ExactMatrix& a)
{
    if (a.Rows() != a.Cols())
        throw std::invalid_argument("matrix is not square");
}

} // namespace

std::optional<EchelonForm> ReducedEchelon(ExactMatrix matrix, const EliminationWatch& watch)
{
    if (!watch.observer) {
        auto pivots = FlintReducedEchelon(matrix, watch.checkpoint);
        if (!pivots)
            return std::nullopt;
        return EchelonForm{std::move(matrix), std::move(*pivots)};
    }
    const auto result = Eliminate(matrix, Options(Form::ReducedEchelon, watch));
    if (result.outcome == Outcome::Stopped)
        return std::nullopt;
    return EchelonForm{std::move(matrix), result.pivotColumns};
}

std::optional<int> Rank(ExactMatrix matrix, const EliminationWatch& watch)
{
    if (!watch.observer) {
        const auto pivots = FlintReducedEchelon(matrix, watch.checkpoint);
        if (!pivots)
            return std::nullopt;
        return static_cast<int>(pivots->size());
    }
    // Counting pivots needs no cleared entries above them, so the plain echelon form is enough.
    const auto result = Eliminate(matrix, Options(Form::Echelon, watch));
    if (result.outcome == Outcome::Stopped)
        return std::nullopt;
    return static_cast<int>(result.pivotColumns.size());
}

std::optional<SolutionSet> SolveLinearSystem(const ExactMatrix& a, const ExactMatrix& b,
                                             const EliminationWatch& watch,
                                             std::uint64_t maxAnswerCells)
{
    const int m = a.Rows();
    const int n = a.Cols();
    const int k = b.Cols();
    SolutionSet set;
    ExactMatrix reduced = ExactMatrix::Beside(a, b);
    if (watch.observer) {
        const auto result = Eliminate(reduced, Options(Form::ReducedEchelon, watch, n));
        if (result.outcome == Outcome::Stopped)
            return std::nullopt;
        set.pivotColumns = result.pivotColumns;
        set.rankA = static_cast<int>(set.pivotColumns.size());
        // Below the pivot rows A's part is zero: a right-hand side with anything there has no
        // solution, and the rank of those rows is what B adds to the rank of A.
        const int r = set.rankA;
        ExactMatrix below(m - r, k);
        // Columns outside, rows inside: the first nonzero entry met lies in the leftmost
        // inconsistent column. For the columns A = (1, 1) and B = (1, 2) the reduced rows are [1 |
        // 1] and [0 | 1], so below is the single entry 1, column 0 is inconsistent and the
        // augmented rank is 1 + 1 = 2.
        for (int j = 0; j < k; ++j)
            for (int i = r; i < m; ++i) {
                below.At(i - r, j) = reduced.At(i, n + j);
                if (set.inconsistentColumn < 0 && !below.At(i - r, j).IsZero())
                    set.inconsistentColumn = j;
            }
        // With nothing left below, the rank is 0 and no call is made. Otherwise dropping the
        // observer sends Rank down the FLINT route, so this side calculation adds no steps to the
        // reported ones.
        const auto belowRank = set.inconsistentColumn < 0
                                   ? std::optional<int>(0)
                                   : Rank(std::move(below), Unobserved(watch));
        if (!belowRank)
            return std::nullopt;
        set.rankAugmented = r + *belowRank;
    } else {
        // The full reduced form of [A | B]: its pivots in A's columns are A's, and the first one
        // in B's columns is the first right-hand side without a solution.
        const auto pivots = FlintReducedEchelon(reduced, watch.checkpoint);
        if (!pivots)
            return std::nullopt;
        for (const int c : *pivots) {
            if (c < n)
                set.pivotColumns.push_back(c);
            else if (set.inconsistentColumn < 0)
                set.inconsistentColumn = c - n;
        }
        set.rankA = static_cast<int>(set.pivotColumns.size());
        set.rankAugmented = static_cast<int>(pivots->size());
    }

    std::vector<bool> pivotColumn(static_cast<std::size_t>(n), false);
    for (const int c : set.pivotColumns)
        pivotColumn[static_cast<std::size_t>(c)] = true;
    // Done before the consistency test, so an inconsistent system still reports its free unknowns.
    for (int c = 0; c < n; ++c)
        if (!pivotColumn[static_cast<std::size_t>(c)])
            set.freeUnknowns.push_back(c);
    if (!set.Consistent())
        return set;

    // Consistent: both ways leave the same reduced form, zero below the pivot rows.
    const int d = static_cast<int>(set.freeUnknowns.size());
    // Widened before multiplying, because the cell count can pass the int range: n = 50000 with k
    // + d = 50000 gives 2500000000. Exactly maxAnswerCells is still allowed.
    if (static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(k + d) > maxAnswerCells) {
        set.answerTooLarge = true;
        return set;
    }
    set.particular = ExactMatrix(n, k);
    set.directions = ExactMatrix(n, d);
    // Row i says: pivot unknown plus the free unknowns times their coefficients equals the
    // right-hand side. Solved for the pivot unknown, the right-hand side goes to the particular
    // solution and the negated coefficients to the directions. For [1 2 | 3] unknown 0 is the
    // pivot and 1 is free: X0 = (3, 0) and V = (-2, 1).
    for (int i = 0; i < set.rankA; ++i) {
        const int unknown = set.pivotColumns[static_cast<std::size_t>(i)];
        for (int j = 0; j < k; ++j)
            set.particular.At(unknown, j) = reduced.At(i, n + j);
        for (int f = 0; f < d; ++f)
            set.directions.At(unknown, f) =
                Rational(0) - reduced.At(i, set.freeUnknowns[static_cast<std::size_t>(f)]);
    }
    for (int f = 0; f < d; ++f)
        set.directions.At(set.freeUnknowns[static_cast<std::size_t>(f)], f) = Rational(1);
    return set;
}

std::optional<TriangularDeterminant> DeterminantByElimination(const ExactMatrix& a,
                                                              const EliminationWatch& watch)
{
    RequireSquare(a);
    TriangularDeterminant det;
    det.triangular = a;
    const auto result = Eliminate(det.triangular, Options(Form::Triangular, watch));
    if (result.outcome == Outcome::Stopped)
        return std::nullopt;
    det.swaps = result.swaps;
    // Each row swap flips the sign, so 3 swaps start the product at -1. With no rows and no swaps
    // the value stays 1, the empty product.
    det.value = Rational(result.swaps % 2 == 0 ? 1 : -1);
    for (int i = 0; i < a.Rows(); ++i) {
        det.diagonal.push_back(det.triangular.At(i, i));
        det.value = det.value * det.triangular.At(i, i);
    }
    return det;
}

std::optional<GaussJordanInverse> InverseByGaussJordan(const ExactMatrix& a,
                                                       const EliminationWatch& watch)
{
    RequireSquare(a);
    const int n = a.Rows();
    GaussJordanInverse inverse;
    inverse.augmented = ExactMatrix::Beside(a, ExactMatrix::Identity(n));
    const auto result = Eliminate(inverse.augmented, Options(Form::ReducedEchelon, watch, n, true));
    switch (result.outcome) {
    case Outcome::Stopped:
        return std::nullopt;
    case Outcome::Singular:
        // The inverse matrix stays empty on this path, so callers ask Singular() before using it.
        inverse.singularColumn = result.missingPivotColumn;
        return inverse;
    case Outcome::Done:
        break;
    }
    inverse.inverse = inverse.augmented.Columns(n, n);
    return inverse;
}
