// The working's plain text: the exact grammar on small known cases, and for every kind of
// working a reading of the printed text alone (a parser of the grammar written here) whose
// operations, replayed from the printed input, reproduce every printed matrix.

#include "cell_number.h"
#include "number_text.h"
#include "working.h"
#include "working_text.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::vector<std::string>>;

ExactMatrix Matrix(const Texts& rows)
{
    DecimalSeparator = '.';
    ExactMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (int r = 0; r < m.Rows(); ++r)
        for (int c = 0; c < m.Cols(); ++c)
            m.At(r, c) = ExactCellNumber(rows[r][c]);
    return m;
}

RowOperation Operation(RowOperation::Kind kind, int row, int other, Rational factor)
{
    RowOperation op;
    op.kind = kind;
    op.row = row;
    op.other = other;
    op.factor = factor;
    return op;
}

TEST(WorkingText, RowOperationsFollowTheGrammar)
{
    using Kind = RowOperation::Kind;
    const struct {
        RowOperation op;
        const char* text;
    } cases[] = {
        {Operation(Kind::Swap, 0, 2, Rational()), "w1 ↔ w3"},
        {Operation(Kind::Scale, 1, 1, Rational(-1) / Rational(3)), "w2 ← −1/3·w2"},
        {Operation(Kind::Scale, 0, 0, Rational(2)), "w1 ← 2·w1"},
        {Operation(Kind::AddMultiple, 2, 0, Rational(5) / Rational(2)), "w3 ← w3 + 5/2·w1"},
        {Operation(Kind::AddMultiple, 1, 0, Rational(-1)), "w2 ← w2 − 1·w1"},
        {Operation(Kind::AddMultiple, 9, 10, Rational(-12) / Rational(8)), "w10 ← w10 − 3/2·w11"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowOperationText(c.op), c.text);
}

TEST(WorkingText, DeterminantClosesWithTheSignedDiagonalProduct)
{
    const struct {
        Texts a;
        const char* closing;
    } cases[] = {
        {{{"0", "2"}, {"-3", "4"}}, "det A = (−1)^1 · (−3) · 2 = 6"},
        {{{"2", "1"}, {"1", "-1"}}, "det A = (−1)^0 · 2 · (−3/2) = −3"},
        {{{"5"}}, "det A = (−1)^0 · 5 = 5"},
        {{{"1", "2"}, {"2", "4"}}, "det A = (−1)^0 · 1 · 0 = 0"},
    };
    for (const auto& c : cases) {
        const auto worked = WorkedDeterminant(Matrix(c.a));
        ASSERT_TRUE(worked);
        const std::string text = WorkingText(worked->working);
        EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1),
                  std::string(c.closing) + "\n");
    }
}

TEST(WorkingText, InverseOfATwoByTwo)
{
    const auto worked = WorkedInverse(Matrix({{"2", "1"}, {"4", "3"}}));
    ASSERT_TRUE(worked);
    EXPECT_EQ(WorkingText(worked->working), "Metoda Gaussa–Jordana na macierzy [A | I]:\n"
                                            "2\t1\t1\t0\n"
                                            "4\t3\t0\t1\n"
                                            "\n"
                                            "Krok 1: w1 ← 1/2·w1\n"
                                            "1\t1/2\t1/2\t0\n"
                                            "4\t3\t0\t1\n"
                                            "\n"
                                            "Krok 2: w2 ← w2 − 4·w1\n"
                                            "1\t1/2\t1/2\t0\n"
                                            "0\t1\t-2\t1\n"
                                            "\n"
                                            "Krok 3: w1 ← w1 − 1/2·w2\n"
                                            "1\t0\t3/2\t-1/2\n"
                                            "0\t1\t-2\t1\n"
                                            "\n"
                                            "Po lewej stronie stoi macierz jednostkowa, po prawej "
                                            "A⁻¹:\n"
                                            "3/2\t-1/2\n"
                                            "-2\t1\n"
                                            "\n");
}

TEST(WorkingText, InconsistentSystemEndsWithTheRowThatShowsIt)
{
    const auto worked = WorkedSolve(Matrix({{"1", "2"}, {"2", "4"}}), Matrix({{"3"}, {"7"}}));
    ASSERT_TRUE(worked);
    EXPECT_FALSE(worked->result.Consistent());
    EXPECT_EQ(WorkingText(worked->working),
              "Macierz rozszerzona [A | B]:\n"
              "1\t2\t3\n"
              "2\t4\t7\n"
              "\n"
              "Krok 1: w2 ← w2 − 2·w1\n"
              "1\t2\t3\n"
              "0\t0\t1\n"
              "\n"
              "Wiersz 2 ma same zera po stronie A i liczbę różną od zera w kolumnie 1 strony B.\n"
              "Układ jest sprzeczny: rząd A = 1, rząd [A|B] = 2.\n"
              "\n");
}

TEST(WorkingText, DeterminantByDefinitionListsEverySignedTerm)
{
    const Working two = DeterminantByDefinition(Matrix({{"1", "2"}, {"3", "-4"}}));
    const std::string text = WorkingText(two);
    EXPECT_EQ(text.substr(text.find("(1, 2)")), "(1, 2): + 1 · (−4) = −4\n"
                                                "(2, 1): − 2 · 3 = −6\n"
                                                "det A = −4 − 6 = −10\n"
                                                "\n");

    // Against sympy's determinants; the signs in lexicographic order of the permutations.
    const Working three =
        DeterminantByDefinition(Matrix({{"0", "1", "2"}, {"0", "3", "4"}, {"5", "6", "7"}}));
    ASSERT_EQ(three.terms.size(), 6u);
    std::vector<int> signs;
    for (const auto& term : three.terms)
        signs.push_back(term.sign);
    EXPECT_EQ(signs, (std::vector<int>{1, -1, -1, 1, 1, -1}));
    EXPECT_EQ(three.sum->Text(), "-10");
    const Working four = DeterminantByDefinition(Matrix({{"2", "-1", "0", "3"},
                                                         {"1", "0", "2", "-1"},
                                                         {"0", "3", "-1", "2"},
                                                         {"4", "1", "1", "0"}}));
    EXPECT_EQ(four.terms.size(), 24u);
    EXPECT_EQ(four.sum->Text(), "70");
    EXPECT_THROW(DeterminantByDefinition(ExactMatrix(5, 5)), std::invalid_argument);
}

TEST(WorkingText, ProductEntriesAsSumsOfProducts)
{
    const Working product =
        ProductWorking(Matrix({{"1", "-2"}, {"1/2", "0"}}), Matrix({{"3"}, {"4"}}));
    const std::string text = WorkingText(product);
    EXPECT_NE(text.find("c(1,1) = 1·3 + (−2)·4 = −5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("c(2,1) = 1/2·3 + 0·4 = 3/2\n-5\n3/2\n\n"), std::string::npos) << text;
}

// ---- Reading the printed text back, with nothing but the grammar.

struct PrintedStep {
    int number = 0;
    std::string operation;
    ExactMatrix after;
};

struct Printed {
    ExactMatrix start;
    std::vector<PrintedStep> steps;
};

std::vector<std::string> Lines(const std::string& paragraph)
{
    std::vector<std::string> lines;
    std::istringstream in(paragraph);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

ExactMatrix MatrixFrom(const std::vector<std::string>& lines, std::size_t first)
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

Printed Read(const std::string& text)
{
    Printed printed;
    std::size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        const std::size_t end = text.find("\n\n", at);
        const std::string paragraph = text.substr(at, end == std::string::npos ? end : end - at);
        at = end == std::string::npos ? text.size() : end + 2;
        const auto lines = Lines(paragraph);
        static const std::regex step("Krok ([0-9]+): (.*)");
        std::smatch match;
        if (std::regex_match(lines[0], match, step))
            printed.steps.push_back({std::stoi(match[1]), match[2], MatrixFrom(lines, 1)});
        else if (first)
            printed.start = MatrixFrom(lines, 1);
        first = false;
    }
    return printed;
}

Rational Number(std::string text)
{
    const std::string minus = "−";
    const bool negative = text.rfind(minus, 0) == 0;
    if (negative)
        text = "-" + text.substr(minus.size());
    return ExactCellNumber(text);
}

// Applies one printed operation, by the textbook; false when it is not in the grammar.
bool Apply(const std::string& op, ExactMatrix& m)
{
    static const std::regex swap("w([0-9]+) ↔ w([0-9]+)");
    static const std::regex scale("w([0-9]+) ← (−?[0-9]+(/[0-9]+)?)·w([0-9]+)");
    static const std::regex add("w([0-9]+) ← w([0-9]+) (\\+|−) ([0-9]+(/[0-9]+)?)·w([0-9]+)");
    std::smatch g;
    if (std::regex_match(op, g, swap)) {
        for (int c = 0; c < m.Cols(); ++c)
            std::swap(m.At(std::stoi(g[1]) - 1, c), m.At(std::stoi(g[2]) - 1, c));
        return g[1] != g[2];
    }
    if (std::regex_match(op, g, scale)) {
        const Rational factor = Number(g[2]);
        for (int c = 0; c < m.Cols(); ++c)
            m.At(std::stoi(g[1]) - 1, c) = factor * m.At(std::stoi(g[1]) - 1, c);
        return g[1] == g[4] && !factor.IsZero() && g[2].str().find("/") != 0;
    }
    if (std::regex_match(op, g, add)) {
        const Rational factor = g[3] == "+" ? Number(g[4]) : Rational(0) - Number(g[4]);
        const int row = std::stoi(g[1]) - 1;
        const int other = std::stoi(g[6]) - 1;
        for (int c = 0; c < m.Cols(); ++c)
            m.At(row, c) = m.At(row, c) + factor * m.At(other, c);
        return g[1] == g[2] && row != other && !factor.IsZero();
    }
    return false;
}

// Replays the printed steps on the printed start; the last matrix.
ExactMatrix ReplayPrinted(const std::string& text)
{
    const Printed printed = Read(text);
    ExactMatrix m = printed.start;
    for (std::size_t i = 0; i < printed.steps.size(); ++i) {
        const PrintedStep& step = printed.steps[i];
        EXPECT_EQ(step.number, static_cast<int>(i) + 1);
        EXPECT_TRUE(Apply(step.operation, m)) << step.operation;
        EXPECT_TRUE(m == step.after) << "Krok " << step.number << ": " << step.operation;
    }
    return m;
}

TEST(WorkingTextReplay, InverseReplaysToIdentityBesideTheInverse)
{
    const ExactMatrix a = Matrix({{"0", "-1", "0", "3"},
                                  {"1", "0", "2", "-1"},
                                  {"0", "3", "-1", "2"},
                                  {"4", "1", "1", "0"}});
    const auto worked = WorkedInverse(a);
    ASSERT_TRUE(worked);
    const ExactMatrix last = ReplayPrinted(WorkingText(worked->working));
    EXPECT_TRUE(last.Columns(0, 4) == ExactMatrix::Identity(4));
    EXPECT_TRUE(last.Columns(4, 4) == worked->result.inverse);
}

TEST(WorkingTextReplay, SingularInverseStopsAtTheColumnWithoutPivot)
{
    const auto worked = WorkedInverse(Matrix({{"1", "2", "3"}, {"2", "4", "6"}, {"1", "1", "1"}}));
    ASSERT_TRUE(worked);
    const std::string text = WorkingText(worked->working);
    const ExactMatrix last = ReplayPrinted(text);
    EXPECT_EQ(Read(text).steps.size(), 5u);
    for (int r = 2; r < 3; ++r)
        EXPECT_TRUE(last.At(r, 2).IsZero());
    EXPECT_NE(text.find("W kolumnie 3 macierzy A nie ma elementu niezerowego"), std::string::npos);
}

TEST(WorkingTextReplay, DeterminantReplaysToTheTriangularForm)
{
    const auto worked =
        WorkedDeterminant(Matrix({{"0", "1", "2"}, {"0", "3", "4"}, {"5", "6", "7"}}));
    ASSERT_TRUE(worked);
    const std::string text = WorkingText(worked->working);
    EXPECT_TRUE(ReplayPrinted(text) == worked->result.triangular);
    EXPECT_EQ(text.find("·w", 0) == std::string::npos, false);
    EXPECT_EQ(text.find("Krok 1: w1 ↔ w3\n"), text.find("Krok "));
}

TEST(WorkingTextReplay, SolveAndRrefReplayToTheReducedForm)
{
    const ExactMatrix a =
        Matrix({{"1", "2", "0", "1"}, {"0", "0", "1", "-1"}, {"1", "2", "1", "0"}});
    const ExactMatrix b = Matrix({{"3"}, {"1"}, {"4"}});
    const auto solved = WorkedSolve(a, b);
    ASSERT_TRUE(solved);
    const std::string text = WorkingText(solved->working);
    const auto expected = ReducedEchelon(ExactMatrix::Beside(a, b));
    EXPECT_TRUE(ReplayPrinted(text) == expected->reduced);
    EXPECT_NE(text.find("Niewiadome swobodne: x2 = t1, x4 = t2.\n"), std::string::npos) << text;
    // The last paragraph is [X0 | V].
    EXPECT_NE(text.find("3\t-2\t-1\n0\t1\t0\n1\t0\t1\n0\t0\t1\n\n"), std::string::npos) << text;

    const auto reduced = WorkedReducedEchelon(ExactMatrix::Beside(a, b));
    ASSERT_TRUE(reduced);
    EXPECT_TRUE(ReplayPrinted(WorkingText(reduced->working)) == reduced->result.reduced);
}

} // namespace
