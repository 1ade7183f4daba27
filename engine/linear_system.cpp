#include "linear_system.h"

#include <stdexcept>

namespace {

using Form = EliminationOptions::Form;
using Outcome = EliminationResult::Outcome;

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

void RequireSquare(const ExactMatrix& a)
{
    if (a.Rows() != a.Cols())
        throw std::invalid_argument("matrix is not square");
}

} // namespace

std::optional<EchelonForm> ReducedEchelon(ExactMatrix matrix, const EliminationWatch& watch)
{
    const auto result = Eliminate(matrix, Options(Form::ReducedEchelon, watch));
    if (result.outcome == Outcome::Stopped)
        return std::nullopt;
    return EchelonForm{std::move(matrix), result.pivotColumns};
}

std::optional<int> Rank(ExactMatrix matrix, const EliminationWatch& watch)
{
    const auto result = Eliminate(matrix, Options(Form::Echelon, watch));
    if (result.outcome == Outcome::Stopped)
        return std::nullopt;
    return static_cast<int>(result.pivotColumns.size());
}

std::optional<SolutionSet> SolveLinearSystem(const ExactMatrix& a, const ExactMatrix& b,
                                             const EliminationWatch& watch)
{
    const int m = a.Rows();
    const int n = a.Cols();
    const int k = b.Cols();
    SolutionSet set;
    set.reduced = ExactMatrix::Beside(a, b);
    const auto result = Eliminate(set.reduced, Options(Form::ReducedEchelon, watch, n));
    if (result.outcome == Outcome::Stopped)
        return std::nullopt;
    const int r = static_cast<int>(result.pivotColumns.size());
    set.rankA = r;
    set.pivotColumns = result.pivotColumns;

    // Below the pivot rows A's part is zero: a right-hand side with anything there has no
    // solution, and those rows' rank is what B adds to the rank of A.
    ExactMatrix below(m - r, k);
    for (int j = 0; j < k; ++j)
        for (int i = r; i < m; ++i) {
            below.At(i - r, j) = set.reduced.At(i, n + j);
            if (set.inconsistentColumn < 0 && !below.At(i - r, j).IsZero())
                set.inconsistentColumn = j;
        }
    const auto belowRank = set.inconsistentColumn < 0 ? std::optional<int>(0)
                                                      : Rank(std::move(below), Unobserved(watch));
    if (!belowRank)
        return std::nullopt;
    set.rankAugmented = r + *belowRank;

    std::vector<bool> pivotColumn(static_cast<std::size_t>(n), false);
    for (const int c : result.pivotColumns)
        pivotColumn[static_cast<std::size_t>(c)] = true;
    for (int c = 0; c < n; ++c)
        if (!pivotColumn[static_cast<std::size_t>(c)])
            set.freeUnknowns.push_back(c);
    if (!set.Consistent())
        return set;

    const int d = static_cast<int>(set.freeUnknowns.size());
    set.particular = ExactMatrix(n, k);
    set.directions = ExactMatrix(n, d);
    for (int i = 0; i < r; ++i) {
        const int unknown = result.pivotColumns[static_cast<std::size_t>(i)];
        for (int j = 0; j < k; ++j)
            set.particular.At(unknown, j) = set.reduced.At(i, n + j);
        for (int f = 0; f < d; ++f)
            set.directions.At(unknown, f) =
                Rational(0) - set.reduced.At(i, set.freeUnknowns[static_cast<std::size_t>(f)]);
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
        inverse.singularColumn = result.missingPivotColumn;
        return inverse;
    case Outcome::Done:
        break;
    }
    inverse.inverse = inverse.augmented.Columns(n, n);
    return inverse;
}
