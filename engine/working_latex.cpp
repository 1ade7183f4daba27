/*
 * Renders workings as one LaTeX document, part after part. Plain lines go through LatexText, which
 * escapes them for text mode, while matrices are written directly as display math with their
 * numbers formatted by LatexNumber. The two paths must stay apart: escaping finished LaTeX would
 * turn its commands into visible characters. Within a part the order is steps, definition lines,
 * determinant closing, conclusion.
 */
#include "working_latex.h"

#include "working_text.h"

#include <string_view>

namespace {

// What each character of the plain text becomes; those not listed stay as they are (Polish
// letters and dashes are in the T1 fonts).
struct LatexCharacter {
    std::string_view text;
    std::string_view latex;
};

// The first entry that matches wins, so an entry that begins with another entry's text would have
// to stand before it.
constexpr LatexCharacter kLatexCharacters[] = {
    {"\\", "\\textbackslash{}"},
    {"{", "\\{"},
    {"}", "\\}"},
    {"$", "\\$"},
    {"&", "\\&"},
    {"#", "\\#"},
    {"%", "\\%"},
    {"_", "\\_"},
    {"~", "\\textasciitilde{}"},
    {"^", "\\textasciicircum{}"},
    {"|", "\\textbar{}"},
    {"<", "\\textless{}"},
    {">", "\\textgreater{}"},
    {"\u2194", "$\\leftrightarrow$"},
    {"\u2190", "$\\leftarrow$"},
    {"\u00B7", "$\\cdot$"},
    {"\u2212", "$-$"},
    {"\u03C3", "$\\sigma$"},
    {"\u207B\u00B9", "$^{-1}$"},
    {"\u1D40", "$^{T}$"},
    {"\u2026", "\\ldots{}"},
};

std::string LatexNumber(const Rational& value)
{
    const std::string text = value.Text();
    const auto slash = text.find('/');
    if (slash == std::string::npos)
        return text;
    // The sign is taken out in front of the fraction: "-3/4" becomes "-\frac{3}{4}".
    const bool negative = text[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    return (negative ? "-" : "") + std::string("\\frac{") + text.substr(start, slash - start) +
           "}{" + text.substr(slash + 1) + "}";
}

std::string LatexMatrix(const ExactMatrix& matrix)
{
    std::string latex = "\\[\n\\begin{bmatrix}\n";
    for (int r = 0; r < matrix.Rows(); ++r) {
        for (int c = 0; c < matrix.Cols(); ++c)
            latex += (c > 0 ? " & " : "") + LatexNumber(matrix.At(r, c));
        // The last row gets no row break, which would otherwise open an empty row in the matrix.
        latex += r + 1 < matrix.Rows() ? " \\\\\n" : "\n";
    }
    return latex + "\\end{bmatrix}\n\\]\n";
}

void AddLines(std::string& latex, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        latex += LatexText(line) + "\\par\n";
}

} // namespace

std::string LatexText(const std::string& text)
{
    std::string latex;
    // A single pass that never looks at its own output, so the braces in the replacement for a
    // backslash are not escaped again. Unlisted characters are copied byte by byte; UTF-8 letters
    // survive this because a match cannot begin inside a multibyte character.
    for (std::size_t at = 0; at < text.size();) {
        bool replaced = false;
        for (const LatexCharacter& c : kLatexCharacters)
            if (std::string_view(text).substr(at).starts_with(c.text)) {
                latex += c.latex;
                at += c.text.size();
                replaced = true;
                break;
            }
        if (!replaced)
            latex += text[at++];
    }
    return latex;
}

std::string WorkingLatex(const std::vector<Working>& parts)
{
    // amsmath allows ten columns in a bmatrix by default; MaxMatrixCols raises that to 40.
    std::string latex = "\\documentclass[a4paper]{article}\n"
                        "\\usepackage[utf8]{inputenc}\n"
                        "\\usepackage[T1]{fontenc}\n"
                        "\\usepackage{amsmath}\n"
                        "\\setcounter{MaxMatrixCols}{40}\n"
                        "\\begin{document}\n"
                        "\\noindent\n";
    for (const Working& working : parts) {
        // Numbering restarts with each part and counts row operations only, so paragraphs in
        // between leave no gaps.
        int number = 0;
        for (const WorkingStep& step : working.steps) {
            if (step.operation)
                latex += "\\textbf{Krok " + std::to_string(++number) + ":} " +
                         LatexText(RowOperationText(*step.operation)) + "\\par\n";
            AddLines(latex, step.lines);
            if (step.matrix)
                latex += LatexMatrix(*step.matrix);
            latex += "\\medskip\n";
        }
        AddLines(latex, DefinitionLines(working));
        if (working.determinant)
            AddLines(latex, {DeterminantClosingText(*working.determinant)});
        AddLines(latex, working.conclusion);
        latex += "\\bigskip\n";
    }
    return latex + "\\end{document}\n";
}
