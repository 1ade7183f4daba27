#pragma once

#include "elimination.h"
#include "exact_matrix.h"
#include "rational.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

// Rank, reduced row echelon form, the solution set of A·X = B, and the determinant and the
// inverse by elimination, all exact. With an observer in the watch each runs Eliminate and
// reports its row operations; without one, rank, reduced form and solution set take FLINT's
// reduced row echelon form in one call (far faster on large or digit-heavy matrices, and asked
// the checkpoint only before and after): the reduced form is unique, so the results are the
// same either way. Each returns std::nullopt when the watch's checkpoint stopped it.

struct EchelonForm {
    ExactMatrix reduced;
    std::vector<int> pivotColumns; // the pivot of row i is in column pivotColumns[i]
};

std::optional<EchelonForm> ReducedEchelon(ExactMatrix matrix, const EliminationWatch& watch = {});
std::optional<int> Rank(ExactMatrix matrix, const EliminationWatch& watch = {});

// The solution set of A·X = B (A m x n, B m x k, k may be 0) read off the reduced row echelon
// form of [A | B]; the observed elimination seeks pivots in A's columns only, so its working
// ends where an inconsistent right-hand side shows (a row zero in A, not zero in B).
struct SolutionSet {
    int rankA = 0;                 // r
    int rankAugmented = 0;         // s, the rank of [A | B]
    int inconsistentColumn = -1;   // the first column of B (from 0) with no solution; -1: none
    std::vector<int> pivotColumns; // A's, row by row
    std::vector<int> freeUnknowns; // the unknowns (from 0) without a pivot, in order
    // Empty when the system is inconsistent, or when the answer has more cells than asked for:
    ExactMatrix particular;      // X0, n x k: every free unknown 0
    ExactMatrix directions;      // V, n x d: column j has free unknown j at 1, the others at 0
    bool answerTooLarge = false; // consistent, but X0 and V not made

    bool Consistent() const { return inconsistentColumn < 0; }
    bool Unique() const { return Consistent() && freeUnknowns.empty(); }
};

// B must have A's rows (std::invalid_argument). X0 and V side by side have n x (k + d) cells,
// d up to n: past maxAnswerCells they are not made, and the set says so.
std::optional<SolutionSet>
SolveLinearSystem(const ExactMatrix& a, const ExactMatrix& b, const EliminationWatch& watch = {},
                  std::uint64_t maxAnswerCells = std::numeric_limits<std::uint64_t>::max());

// The determinant by elimination to upper triangular form with row swaps and additions of
// multiples of rows only: det A = (-1)^swaps · (product of the diagonal).
struct TriangularDeterminant {
    ExactMatrix triangular;
    int swaps = 0;
    std::vector<Rational> diagonal;
    Rational value;
};

// A must be square (std::invalid_argument).
std::optional<TriangularDeterminant> DeterminantByElimination(const ExactMatrix& a,
                                                              const EliminationWatch& watch = {});

// Gauss–Jordan on [A | I]: [I | A^-1], or the point where A shows itself singular (a column
// of A without a pivot at or below its diagonal place).
struct GaussJordanInverse {
    ExactMatrix augmented;   // [A | I] where the elimination ended
    int singularColumn = -1; // the column of A (from 0) without a pivot; -1: invertible
    ExactMatrix inverse;     // n x n when invertible, else empty

    bool Singular() const { return singularColumn >= 0; }
};

// A must be square (std::invalid_argument).
std::optional<GaussJordanInverse> InverseByGaussJordan(const ExactMatrix& a,
                                                       const EliminationWatch& watch = {});
