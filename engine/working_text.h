#pragma once

#include "exact_matrix.h"
#include "rational.h"
#include "row_operation.h"
#include "working.h"

#include <string>
#include <vector>

// The plain-text form of the working, a fixed grammar:
// - a row operation is a paragraph "Krok N: OP" (N from 1), then the matrix after it, one row
//   per line, entries separated by tabs, then an empty line; OP is "wI ↔ wJ", "wI ← C·wI",
//   "wI ← wI + C·wJ" or "wI ← wI − C·wJ" (rows from 1; C reduced, positive in the additions,
//   1 written too);
// - any other paragraph is its lines, then the matrix it speaks of if any, then an empty line;
// - the determinant by elimination ends with "det A = (−1)^S · D1 · D2 · … · Dn = V".
// Matrix entries are written as the program writes exact results ("-3/4", ASCII minus), so a
// matrix can be pasted back into a grid; in the formulas a minus is "−" (U+2212) and a
// product "·" (U+00B7), a negative factor in parentheses.

// "-3/4" as "−3/4".
std::string FormulaNumber(const Rational& value);
// As a factor of a product: "(−3/4)" when negative.
std::string FormulaFactor(const Rational& value);
std::string RowOperationText(const RowOperation& operation);
// Rows of tab-separated entries, each row ending with a line feed.
std::string MatrixText(const ExactMatrix& matrix);
std::string DeterminantClosingText(const DeterminantClosing& closing);
// The determinant by definition: a line per permutation's term, then their sum; none when
// the working has no terms.
std::vector<std::string> DefinitionLines(const Working& working);
std::string WorkingText(const Working& working);
