/*
 * Splits a printed solution into paragraphs at blank lines, takes the starting matrix from the
 * first and one numbered row operation with its resulting matrix from each "Krok" paragraph.
 * ReplayPrinted drives this through Read, then lets Apply change one running matrix step by step
 * and compares it with each printed one. Numbers are exact fractions, so the comparison needs no
 * tolerance.
 */
#pragma once

// Reading the working's printed text back with nothing but its grammar, and replaying the
// printed row operations from the printed start: every printed matrix must come out again.

#include "exact_matrix.h"
#include "numbers/cell_number.h"
#include "numbers/number_text.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace working_replay {

using Texts = std::vector<std::vector<std::string>>;

// Needs at least one row, and the first row sets the width, so the others must be as long. The
// decimal separator is a global that stays a point after the call.
inline ExactMatrix Matrix(const Texts& rows)
{
    DecimalSeparator = '.';
    ExactMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (int r = 0; r < m.Rows(); ++r)
        for (int c = 0; c < m.Cols(); ++c)
            m.At(r, c) = ExactCellNumber(rows[r][c]);
    return m;
}

struct PrintedStep {
    int number = 0;
    std::string operation;
    ExactMatrix after;
};

struct Printed {
    ExactMatrix start;
    std::vector<PrintedStep> steps;
};

inline std::vector<std::string> Lines(const std::string& paragraph)
{
    std::vector<std::string> lines;
    std::istringstream in(paragraph);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Starts at line index first, which lets the caller skip a heading. Cells are split at tabs, so
// "1<tab>2/3" gives two cells, and an empty cell between two tabs is kept.
inline ExactMatrix MatrixFrom(const std::vector<std::string>& lines, std::size_t first)
{
    Texts rows;
    for (std::size_t i = first; i < lines.size(); ++i) {
        rows.emplace_back();
        std::istringstream in(lines[i]);
        for (std::string cell; std::getline(in, cell, '\t');)
            rows.back().push_back(cell);
    }
    return Matrix(rows);
}

inline Printed Read(const std::string& text)
{
    Printed printed;
    std::size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        const std::size_t end = text.find("\n\n", at);
        const std::string paragraph = text.substr(at, end == std::string::npos ? end : end - at);
        // Steps over both line breaks, so the next paragraph starts directly with its heading
        // line.
        at = end == std::string::npos ? text.size() : end + 2;
        const auto lines = Lines(paragraph);
        static const std::regex step("Krok ([0-9]+): (.*)");
        std::smatch match;
        // Paragraphs after the first that do not open with a step heading are ignored.
        if (std::regex_match(lines[0], match, step))
            printed.steps.push_back({std::stoi(match[1]), match[2], MatrixFrom(lines, 1)});
        else if (first)
            printed.start = MatrixFrom(lines, 1);
        first = false;
    }
    return printed;
}

// The printed minus is a typographic sign of several bytes, which is swapped for the ASCII hyphen
// before parsing: "−3/4" becomes "-3/4".
inline Rational Number(std::string text)
{
    const std::string minus = "−";
    const bool negative = text.rfind(minus, 0) == 0;
    if (negative)
        text = "-" + text.substr(minus.size());
    return ExactCellNumber(text);
}

// Applies one printed operation, by the textbook; false when it is not in the grammar.
inline bool Apply(const std::string& op, ExactMatrix& m)
{
    static const std::regex swap("w([0-9]+) ↔ w([0-9]+)");
    // The minus stands in a group because it is several bytes long; a bare question mark would
    // make only its last byte optional.
    static const std::regex scale("w([0-9]+) ← ((?:−)?[0-9]+(/[0-9]+)?)·w([0-9]+)");
    // In "w2 ← w2 − 3/2·w1" group 1 is the row 2, group 4 the factor 3/2 and group 6 the other row
    // 1. Group 5 is just the "/2" inside the factor.
    static const std::regex add("w([0-9]+) ← w([0-9]+) (\\+|−) ([0-9]+(/[0-9]+)?)·w([0-9]+)");
    std::smatch g;
    if (std::regex_match(op, g, swap)) {
        for (int c = 0; c < m.Cols(); ++c)
            std::swap(m.At(std::stoi(g[1]) - 1, c), m.At(std::stoi(g[2]) - 1, c));
        // Swapping a row with itself changes nothing and is not accepted as a step.
        return g[1] != g[2];
    }
    if (std::regex_match(op, g, scale)) {
        const Rational factor = Number(g[2]);
        for (int c = 0; c < m.Cols(); ++c)
            m.At(std::stoi(g[1]) - 1, c) = factor * m.At(std::stoi(g[1]) - 1, c);
        // The row must be scaled from itself by a non-zero factor, since scaling by zero could not
        // be undone.
        return g[1] == g[4] && !factor.IsZero() && g[2].str().find("/") != 0;
    }
    if (std::regex_match(op, g, add)) {
        const Rational factor = g[3] == "+" ? Number(g[4]) : Rational(0) - Number(g[4]);
        const int row = std::stoi(g[1]) - 1;
        const int other = std::stoi(g[6]) - 1;
        for (int c = 0; c < m.Cols(); ++c)
            m.At(row, c) = m.At(row, c) + factor * m.At(other, c);
        // The matrix is already changed when the verdict is given, so after false its content
        // should not be relied on. Adding a row to itself is refused because that is a scaling.
        return g[1] == g[2] && row != other && !factor.IsZero();
    }
    return false;
}

// Replays the printed steps on the printed start; the last matrix.
inline ExactMatrix ReplayPrinted(const std::string& text)
{
    const Printed printed = Read(text);
    ExactMatrix m = printed.start;
    // The running matrix comes from the replay and is not reset to the printed one, so a wrong
    // step can also show up in later comparisons. Step numbers must run 1, 2, 3 without gaps.
    for (std::size_t i = 0; i < printed.steps.size(); ++i) {
        const PrintedStep& step = printed.steps[i];
        EXPECT_EQ(step.number, static_cast<int>(i) + 1);
        EXPECT_TRUE(Apply(step.operation, m)) << step.operation;
        EXPECT_TRUE(m == step.after) << "Krok " << step.number << ": " << step.operation;
    }
    return m;
}

} // namespace working_replay
