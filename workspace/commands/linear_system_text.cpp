#include "commands/linear_system_text.h"

#include "numbers/cell_number.h"

#include <cstddef>

ExactMatrix ReadExactTexts(int rows, int cols, const std::vector<std::string>& texts)
{
    ExactMatrix matrix(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::string& text =
                texts[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
                      static_cast<std::size_t>(c)];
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

ExactMatrix SolutionMatrix(const SolutionSet& solution)
{
    return ExactMatrix::Beside(solution.particular, solution.directions);
}

std::vector<std::string> SolutionHeaders(const SolutionSet& solution)
{
    std::vector<std::string> headers;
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
        std::string text = "Układ jest sprzeczny: " + RankText(solution) + ".";
        if (rightHandSides > 1)
            text += " Pierwsza sprzeczna prawa strona: kolumna " +
                    std::to_string(solution.inconsistentColumn + 1) + " macierzy B.";
        return text;
    }
    if (solution.Unique())
        return "Układ ma dokładnie jedno rozwiązanie.";
    const std::size_t d = solution.freeUnknowns.size();
    std::string sum = Term(1);
    if (d == 2)
        sum += " + " + Term(2);
    else if (d > 2)
        sum += " + … + " + Term(d);
    return "Układ ma nieskończenie wiele rozwiązań: x = x0 + " + sum + ".";
}

std::string RankText(const SolutionSet& solution)
{
    return "rząd A = " + std::to_string(solution.rankA) +
           ", rząd [A|B] = " + std::to_string(solution.rankAugmented);
}
