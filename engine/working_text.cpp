/*
 * Turns a finished working into plain text, printing stored values and doing no matrix arithmetic
 * of its own. WorkingText drives it: the steps come first, then the lines of DefinitionLines, the
 * determinant's closing line and the conclusion. Formulas go through FormulaNumber and
 * FormulaFactor, which put in the typographic minus, while MatrixText keeps the entries' own text.
 */
#include "working_text.h"

#include <string_view>

namespace {

// string_view has no operator+ with std::string before C++26, so the uses below wrap these in
// std::string.
constexpr std::string_view kMinus = "\u2212";
constexpr std::string_view kDot = "\u00B7";
constexpr std::string_view kSpacedDot = " \u00B7 ";
constexpr std::string_view kArrow = " \u2190 ";
constexpr std::string_view kSwap = " \u2194 ";

std::string RowName(int row)
{
    return "w" + std::to_string(row + 1);
}

// Subtracting from zero drops the sign, so callers can write their own minus in front.
Rational Magnitude(const Rational& value)
{
    return value.Sign() < 0 ? Rational(0) - value : value;
}

} // namespace

std::string FormulaNumber(const Rational& value)
{
    if (value.Sign() >= 0)
        return value.Text();
    return std::string(kMinus) + Magnitude(value).Text();
}

std::string FormulaFactor(const Rational& value)
{
    return value.Sign() < 0 ? "(" + FormulaNumber(value) + ")" : value.Text();
}

std::string RowOperationText(const RowOperation& operation)
{
    const std::string row = RowName(operation.row);
    const std::string other = RowName(operation.other);
    switch (operation.kind) {
    case RowOperation::Kind::Swap:
        return row + std::string(kSwap) + other;
    case RowOperation::Kind::Scale:
        return row + std::string(kArrow) + FormulaNumber(operation.factor) + std::string(kDot) +
               row;
    // The sign moves into the operator and Magnitude supplies the rest: row 1, other 0 and factor
    // -3/4 give "w2 ← w2 − 3/4·w1".
    case RowOperation::Kind::AddMultiple:
        return row + std::string(kArrow) + row +
               (operation.factor.Sign() < 0 ? " " + std::string(kMinus) + " " : " + ") +
               Magnitude(operation.factor).Text() + std::string(kDot) + other;
    }
    return {};
}

std::string MatrixText(const ExactMatrix& matrix)
{
    std::string text;
    for (int r = 0; r < matrix.Rows(); ++r) {
        for (int c = 0; c < matrix.Cols(); ++c) {
            if (c > 0)
                text += '\t';
            text += matrix.At(r, c).Text();
        }
        text += '\n';
    }
    return text;
}

// One swap, diagonal 2 and -3 and value 6 give "det A = (−1)^1 · 2 · (−3) = 6"; the value is
// printed as stored, not multiplied out here.
std::string DeterminantClosingText(const DeterminantClosing& closing)
{
    std::string text = "det A = (" + std::string(kMinus) + "1)^" + std::to_string(closing.swaps);
    for (const Rational& d : closing.diagonal)
        text += std::string(kSpacedDot) + FormulaFactor(d);
    return text + " = " + FormulaNumber(closing.value);
}

std::vector<std::string> DefinitionLines(const Working& working)
{
    std::vector<std::string> lines;
    // Stored columns count from 0: columns {1, 0}, sign -1, factors 2 and 3 and value -6 give "(2,
    // 1): − 2 · 3 = −6".
    for (const PermutationTerm& term : working.terms) {
        std::string line = "(";
        for (std::size_t i = 0; i < term.columns.size(); ++i)
            line += (i > 0 ? ", " : "") + std::to_string(term.columns[i] + 1);
        line += "): ";
        line += term.sign < 0 ? std::string(kMinus) : "+";
        for (std::size_t i = 0; i < term.factors.size(); ++i)
            line += (i > 0 ? std::string(kSpacedDot) : " ") + FormulaFactor(term.factors[i]);
        lines.push_back(line + " = " + FormulaNumber(term.value));
    }
    if (working.sum) {
        std::string line = "det A =";
        // The first value carries its own sign, later ones turn it into the operator: 6 and -4
        // with sum 2 give "det A = 6 − 4 = 2".
        for (std::size_t i = 0; i < working.terms.size(); ++i) {
            const Rational& value = working.terms[i].value;
            if (i == 0)
                line += " " + FormulaNumber(value);
            else
                line += (value.Sign() < 0 ? " " + std::string(kMinus) + " " : " + ") +
                        Magnitude(value).Text();
        }
        lines.push_back(line + " = " + FormulaNumber(*working.sum));
    }
    return lines;
}

std::string WorkingText(const Working& working)
{
    std::string text;
    int number = 0;
    for (const WorkingStep& step : working.steps) {
        // The number grows only here, so a step without an operation leaves no gap in the count.
        if (step.operation)
            text += "Krok " + std::to_string(++number) + ": " + RowOperationText(*step.operation) +
                    '\n';
        for (const std::string& line : step.lines)
            text += line + '\n';
        if (step.matrix)
            text += MatrixText(*step.matrix);
        text += '\n';
    }
    const auto definition = DefinitionLines(working);
    for (const std::string& line : definition)
        text += line + '\n';
    if (!definition.empty())
        text += '\n';
    if (working.determinant)
        text += DeterminantClosingText(*working.determinant) + '\n';
    for (const std::string& line : working.conclusion)
        text += line + '\n';
    return text;
}
