#pragma once

// The texts of the linear-system commands (solve, rank, reduced row echelon form): what the
// window's fifth tab and the command line write, from the exact results of the engine.

#include "exact_matrix.h"
#include "linear_system.h"
#include "numbers/display_format.h"

#include <cstdint>
#include <string>
#include <vector>

// Every cell text exactly, as the fractions mode reads it; a text that is no number reads as 0.
// texts holds rows * cols texts, row by row.
ExactMatrix ReadExactTexts(int rows, int cols, const std::vector<std::string>& texts);

// An exact result in the display mode in force: lowest-terms fractions in the exact mode, else
// the value rounded once to Extended and written as that mode writes results.
std::string ExactResultText(const Rational& value, const DisplayFormat& display);
// Every entry so, row by row.
std::vector<std::string> ExactResultTexts(const ExactMatrix& matrix, const DisplayFormat& display);

// Whether solving or reducing a system of m equations in n unknowns, whose cell texts have this
// many characters, may take long enough for the progress path.
bool ExactSystemRunsLong(int m, int n, std::uint64_t cellCharacters);

// [X0 | V] of a consistent system: n rows, k + d columns.
ExactMatrix SolutionMatrix(const SolutionSet& solution);
// The column headers of [X0 | V]: "x0" (or "x0(1)" … "x0(k)"), then "t1" … "td".
std::vector<std::string> SolutionHeaders(const SolutionSet& solution);
// Which case the system is, in one sentence; an inconsistent one with k > 1 right-hand sides
// (the columns of B) also names the first right-hand side without a solution.
std::string SolutionSentence(const SolutionSet& solution, int rightHandSides);
// "rząd A = r, rząd [A|B] = s".
std::string RankText(int rankA, int rankAugmented);
std::string RankText(const SolutionSet& solution);
