#pragma once

#include "exact_matrix.h"
#include "linear_system.h"
#include "rational.h"
#include "rational_matrix.h"
#include "row_operation.h"

#include <optional>
#include <string>
#include <vector>

// The working of a command, step by step and exact, as data: the command line prints it
// through WorkingText (working_text.h) and the steps window draws the same steps.

// One paragraph of the working: a numbered row operation with the matrix after it, or lines
// of explanation (perhaps with the matrix they speak of).
struct WorkingStep {
    std::optional<RowOperation> operation;
    std::vector<std::string> lines; // plain text, UTF-8; after the operation when there is one
    std::optional<ExactMatrix> matrix;
};

// det A = (-1)^swaps · D1 · … · Dn = value, from the triangular form.
struct DeterminantClosing {
    int swaps = 0;
    std::vector<Rational> diagonal;
    Rational value;
};

// One term of the determinant's definition: sign · a(1, columns[0]) · … · a(n, columns[n-1]).
struct PermutationTerm {
    std::vector<int> columns; // the permutation, columns from 0
    int sign = 1;
    std::vector<Rational> factors;
    Rational value; // sign times the product of the factors
};

struct Working {
    std::vector<WorkingStep> steps;
    std::vector<PermutationTerm> terms; // the determinant by definition, in this order
    std::optional<Rational> sum;        // of the terms
    std::optional<DeterminantClosing> determinant;
    std::vector<std::string> conclusion; // lines after everything else
    // The steps work on [A | B]: A's columns, drawn left of a bar; 0 when there is no B.
    int leftColumns = 0;
};

// A command's result with the working that led to it.
template <class Result> struct Worked {
    Result result;
    Working working;
};

// Each of these stops, giving std::nullopt, when the checkpoint says so; a singular matrix or
// an inconsistent system is a result, with the working up to the step that shows it.
std::optional<Worked<TriangularDeterminant>>
WorkedDeterminant(const ExactMatrix& a, const RationalMatrix::Checkpoint& checkpoint = {});
std::optional<Worked<GaussJordanInverse>>
WorkedInverse(const ExactMatrix& a, const RationalMatrix::Checkpoint& checkpoint = {});
std::optional<Worked<SolutionSet>> WorkedSolve(const ExactMatrix& a, const ExactMatrix& b,
                                               const RationalMatrix::Checkpoint& checkpoint = {});
std::optional<Worked<EchelonForm>>
WorkedReducedEchelon(const ExactMatrix& matrix, const RationalMatrix::Checkpoint& checkpoint = {});

// The orders whose determinant the definition shows term by term (4! = 24 terms at most).
constexpr int kDefinitionMaxOrder = 4;
// Every permutation's signed term in lexicographic order, then their sum; orders 1 to
// kDefinitionMaxOrder (std::invalid_argument otherwise).
Working DeterminantByDefinition(const ExactMatrix& a);
// The longest sum of products the product's working writes out: eight products of short
// numbers still fit on one line of the window or of an A4 page, so an entry reads at a glance.
constexpr int kProductSumMaxTerms = 8;
// Each entry of A·B as its sum of products (A m x p, B p x q), then C; for p above
// kProductSumMaxTerms the sums are left out and the line above C says so.
Working ProductWorking(const ExactMatrix& a, const ExactMatrix& b);
// One line: what moved where.
Working TranspositionWorking(const ExactMatrix& a);
