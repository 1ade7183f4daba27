/*
 * Carries a linear system between the text of its cells and the text of its answer. Cell texts
 * become an exact matrix on the way in. On the way out, exact values become result texts, and a
 * solution set becomes a matrix, its column headers and a sentence. Nothing is solved here and no
 * state is kept between calls.
 */
#include "commands/linear_system_text.h"

#include "commands/compute_messages.h"
#include "numbers/cell_number.h"
#include "texts.h"

#include <algorithm>
#include <cstddef>

ExactMatrix ReadExactTexts(int rows, int cols, const std::vector<std::string>& texts)
{
    ExactMatrix matrix(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The casts come before the multiplication, so the index is computed in size_t and not
            // in int. With cols = 3, entry (1, 2) reads texts[5].
            const std::string& text =
                texts[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
                      static_cast<std::size_t>(c)];
            // A skipped entry keeps what the constructor put there, so reading it as 0 relies on a
            // new matrix being zero-filled.
            if (IsExactCellNumber(text))
                matrix.At(r, c) = ExactCellNumber(text);
        }
    return matrix;
}

std::string ExactResultText(const Rational& value, const DisplayFormat& display)
{
    if (display.Mode() == DisplayMode::Exact)
        return value.Text();
    return display.FormatResult(value.Rounded());
}

std::vector<std::string> ExactResultTexts(const ExactMatrix& matrix, const DisplayFormat& display)
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(matrix.Rows()) *
                  static_cast<std::size_t>(matrix.Cols()));
    for (int r = 0; r < matrix.Rows(); ++r)
        for (int c = 0; c < matrix.Cols(); ++c)
            texts.push_back(ExactResultText(matrix.At(r, c), display));
    return texts;
}

// The elimination's order is the larger side of A, as the square commands' is theirs.
bool ExactSystemRunsLong(int m, int n, std::uint64_t cellCharacters)
{
    // A 3 by 40 system is judged as order 40.
    return ExactWorkRunsLong(std::max(m, n), cellCharacters);
}

ExactMatrix SolutionMatrix(const SolutionSet& solution)
{
    // The particular solutions come first, the order SolutionHeaders follows; change both
    // together.
    return ExactMatrix::Beside(solution.particular, solution.directions);
}

std::vector<std::string> SolutionHeaders(const SolutionSet& solution)
{
    std::vector<std::string> headers;
    // Two right-hand sides and one free unknown give x0(1), x0(2), t1.
    const int k = solution.particular.Cols();
    if (k == 1)
        headers.emplace_back("x0");
    else
        for (int j = 1; j <= k; ++j)
            headers.push_back("x0(" + std::to_string(j) + ")");
    for (std::size_t t = 1; t <= solution.freeUnknowns.size(); ++t)
        headers.push_back("t" + std::to_string(t));
    return headers;
}

namespace {

std::string Term(std::size_t t)
{
    const std::string i = std::to_string(t);
    return "t" + i + "·v" + i;
}

} // namespace

std::string SolutionSentence(const SolutionSet& solution, int rightHandSides)
{
    if (!solution.Consistent()) {
        std::string text =
            Tr(TR_TEXT("Tabulon", "Układ jest sprzeczny: %1."), {RankText(solution)});
        // The stored column counts from 0, so 0 is shown as column 1.
        if (rightHandSides > 1)
            text +=
                Tr(TR_TEXT("Tabulon", " Pierwsza sprzeczna prawa strona: kolumna %1 macierzy B."),
                   {std::to_string(solution.inconsistentColumn + 1)});
        return text;
    }
    if (solution.Unique())
        return Tr(TR_TEXT("Tabulon", "Układ ma dokładnie jedno rozwiązanie."));
    // Term(1) is written whatever d is, so the returns above must leave only systems with a free
    // unknown. For d = 4 the sum is t1·v1 + … + t4·v4.
    const std::size_t d = solution.freeUnknowns.size();
    std::string sum = Term(1);
    if (d == 2)
        sum += " + " + Term(2);
    else if (d > 2)
        sum += " + … + " + Term(d);
    return Tr(TR_TEXT("Tabulon", "Układ ma nieskończenie wiele rozwiązań: x = x0 + %1."), {sum});
}

std::string RankText(int rankA, int rankAugmented)
{
    return Tr(TR_TEXT("Tabulon", "rząd A = %1, rząd [A|B] = %2"),
              {std::to_string(rankA), std::to_string(rankAugmented)});
}

std::string RankText(const SolutionSet& solution)
{
    return RankText(solution.rankA, solution.rankAugmented);
}
