// The working's plain text: the exact grammar on small known cases, and for every kind of
// working a reading of the printed text alone (the parser in working_replay.h) whose
// operations, replayed from the printed input, reproduce every printed matrix.

#include "working.h"
#include "working_latex.h"
#include "working_replay.h"
#include "working_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace working_replay;

// Builds an operation with rows counted from 0, while the printed text counts from 1: row 9
// becomes w10. For Scale the table passes the same row as other.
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
    // For AddMultiple the sign of the factor moves into the operator: -12/8 is reduced to -3/2 and
    // printed as "− 3/2". A factor of 1 is written out there, as in "− 1·w1". For Scale the sign
    // stays with the factor. The texts use the typographic minus, not the ASCII hyphen.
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
    // The exponent counts row swaps and the other factors are the pivots. The first matrix needs
    // one swap, which leaves -3 and 2 on the diagonal: (−1) · (−3) · 2 = 6. In the second, w2 −
    // 1/2·w1 turns -1 into -3/2. The singular one shows its zero pivot as a factor, and negative
    // factors stand in brackets.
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
        // The text ends with a line break. Searching back from size - 2 skips it and finds the
        // break before the last line, so the substring is that line with its own break.
        EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1),
                  std::string(c.closing) + "\n");
    }
}

TEST(WorkingText, InverseOfATwoByTwo)
{
    // Chosen so that the second column needs no scaling: after Krok 2 its pivot is 3 − 4 · 1/2 =
    // 1, and no step is printed for a factor of 1. The closing matrix repeats the right half of
    // the last step. Matrix entries are written with the ASCII hyphen, the operations with the
    // typographic minus.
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
    // A system without solutions still has a working. The contradiction is reported by
    // Consistent() and in the text: 7 − 2 · 3 = 1 stands beside a row of zeros.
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
    // Starts at the first permutation, so the introduction above it is not pinned down. The sign
    // of a permutation is printed before the product and counted in the value: for (2, 1), −(2 ·
    // 3) = −6, and the last line adds the signed values.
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
    // The order is 123, 132, 213, 231, 312, 321. A permutation is negative when an odd number of
    // its pairs is out of order: 132 has one, 231 has two, 321 has three.
    EXPECT_EQ(signs, (std::vector<int>{1, -1, -1, 1, 1, -1}));
    EXPECT_EQ(three.sum->Text(), "-10");
    const Working four = DeterminantByDefinition(Matrix({{"2", "-1", "0", "3"},
                                                         {"1", "0", "2", "-1"},
                                                         {"0", "3", "-1", "2"},
                                                         {"4", "1", "1", "0"}}));
    // One term for each permutation of four columns: 4! = 24.
    EXPECT_EQ(four.terms.size(), 24u);
    EXPECT_EQ(four.sum->Text(), "70");
    // Order 5 would mean 120 terms, and the function refuses it with an exception instead of
    // listing them.
    EXPECT_THROW(DeterminantByDefinition(ExactMatrix(5, 5)), std::invalid_argument);
}

TEST(WorkingText, ProductEntriesAsSumsOfProducts)
{
    const Working product =
        ProductWorking(Matrix({{"1", "-2"}, {"1/2", "0"}}), Matrix({{"3"}, {"4"}}));
    const std::string text = WorkingText(product);
    EXPECT_NE(text.find("c(1,1) = 1·3 + (−2)·4 = −5\n"), std::string::npos) << text;
    // The search runs on past the last sum into the matrix C printed below it, so it also fixes
    // that C follows directly, with one row to a line and an empty line after it.
    EXPECT_NE(text.find("c(2,1) = 1/2·3 + 0·4 = 3/2\n-5\n3/2\n\n"), std::string::npos) << text;
}

// Sums are written out up to the readable length; one term more and the line above C says
// they were left out, C still the product.
TEST(WorkingText, ProductSumsStopAtTheReadableLength)
{
    for (const int p : {kProductSumMaxTerms, kProductSumMaxTerms + 1}) {
        SCOPED_TRACE(p);
        // With 2 x p times p x 1 there are two sums of p terms each, so p alone decides whether
        // they are written out.
        ExactMatrix a(2, p);
        ExactMatrix b(p, 1);
        for (int k = 0; k < p; ++k) {
            // The first row of A is 1, 2, …, p and the second is all -1, with 1/2 all through B,
            // so both results have a simple closed form for any p.
            a.At(0, k) = Rational(k + 1);
            a.At(1, k) = Rational(-1);
            b.At(k, 0) = Rational(1) / Rational(2);
        }
        const std::string text = WorkingText(ProductWorking(a, b));
        ASSERT_TRUE(text.ends_with("\n\n"));
        // One of the two closing line breaks is cut off, so that the last entry of lines is the
        // second row of C and not the empty line.
        const std::vector<std::string> lines = Lines(text.substr(0, text.size() - 1));
        const bool writtenOut = p <= kProductSumMaxTerms;
        // Written out, there is an introduction, two sums and two rows of C, five lines in all.
        // Left out, one sentence and the two rows remain.
        ASSERT_EQ(lines.size(), writtenOut ? 5u : 3u) << text;
        EXPECT_EQ(lines[0].starts_with("Każdy element iloczynu"), writtenOut) << text;
        if (writtenOut) {
            EXPECT_TRUE(lines[2].starts_with("c(2,1) = (−1)·1/2 + (−1)·1/2 + ")) << text;
            EXPECT_TRUE(lines[2].ends_with(" = −4")) << text;
        } else {
            EXPECT_EQ(lines[0], "Iloczyn C = A · B. Elementów nie rozpisano jako sum iloczynów: "
                                "każda suma miałaby 9 składników, a czytelnie, w jednym "
                                "wierszu, rozpisujemy sumy najwyżej 8 składników.");
            EXPECT_EQ(text.find("c("), std::string::npos) << text;
        }
        // C itself: (1 + … + p)/2 and −p/2.
        const Rational first = Rational(p * (p + 1) / 2) / Rational(2);
        EXPECT_EQ(lines[lines.size() - 2], first.Text());
        EXPECT_EQ(lines.back(), (Rational(-p) / Rational(2)).Text());
    }
}

TEST(WorkingTextReplay, InverseReplaysToIdentityBesideTheInverse)
{
    // The zero in the top left corner forces a row swap, so the replay has to read that kind of
    // operation as well.
    const ExactMatrix a = Matrix({{"0", "-1", "0", "3"},
                                  {"1", "0", "2", "-1"},
                                  {"0", "3", "-1", "2"},
                                  {"4", "1", "1", "0"}});
    const auto worked = WorkedInverse(a);
    ASSERT_TRUE(worked);
    const ExactMatrix last = ReplayPrinted(WorkingText(worked->working));
    // Columns takes the first column and a count. The last printed matrix is [I | A⁻¹] with eight
    // columns, so columns 0 to 3 are the identity and 4 to 7 the inverse.
    EXPECT_TRUE(last.Columns(0, 4) == ExactMatrix::Identity(4));
    EXPECT_TRUE(last.Columns(4, 4) == worked->result.inverse);
}

TEST(WorkingTextReplay, SingularInverseStopsAtTheColumnWithoutPivot)
{
    const auto worked = WorkedInverse(Matrix({{"1", "2", "3"}, {"2", "4", "6"}, {"1", "1", "1"}}));
    ASSERT_TRUE(worked);
    const std::string text = WorkingText(worked->working);
    const ExactMatrix last = ReplayPrinted(text);
    // Two steps clear the first column. The second row is then all zeros on the A side, so the
    // third is swapped up, scaled by -1 and used to clear the 2 above it: 2 + 3 = 5. Nothing is
    // left for a pivot in the third column.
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
    // triangular comes from the result and the other matrix is rebuilt from the printed text
    // alone, so the two agree just when the printed steps really lead there.
    EXPECT_TRUE(ReplayPrinted(text) == worked->result.triangular);
    // Besides the swap an elimination has to be printed: after it the rows are 5 6 7, 0 3 4 and 0
    // 1 2, and w2 is used to clear the 1.
    EXPECT_EQ(text.find("·w", 0) == std::string::npos, false);
    EXPECT_EQ(text.find("Krok 1: w1 ↔ w3\n"), text.find("Krok "));
}

TEST(WorkingTextReplay, SolveAndRrefReplayToTheReducedForm)
{
    // The third equation is the sum of the first two, including the right side 3 + 1 = 4. The
    // system is therefore consistent with rank 2, and two of the four unknowns stay free.
    const ExactMatrix a =
        Matrix({{"1", "2", "0", "1"}, {"0", "0", "1", "-1"}, {"1", "2", "1", "0"}});
    const ExactMatrix b = Matrix({{"3"}, {"1"}, {"4"}});
    const auto solved = WorkedSolve(a, b);
    ASSERT_TRUE(solved);
    const std::string text = WorkingText(solved->working);
    // The reference comes from ReducedEchelon, which is called without a working, on the same [A |
    // B].
    const auto expected = ReducedEchelon(ExactMatrix::Beside(a, b));
    EXPECT_TRUE(ReplayPrinted(text) == expected->reduced);
    // The pivots stand in columns 1 and 3, so x2 and x4 become the parameters. The solution is x1
    // = 3 − 2·t1 − t2 and x3 = 1 + t2, which are the first and third rows of the matrix searched
    // for below.
    EXPECT_NE(text.find("Niewiadome swobodne: x2 = t1, x4 = t2.\n"), std::string::npos) << text;
    // The last paragraph is [X0 | V].
    EXPECT_NE(text.find("3\t-2\t-1\n0\t1\t0\n1\t0\t1\n0\t0\t1\n\n"), std::string::npos) << text;

    const auto reduced = WorkedReducedEchelon(ExactMatrix::Beside(a, b));
    ASSERT_TRUE(reduced);
    EXPECT_TRUE(ReplayPrinted(WorkingText(reduced->working)) == reduced->result.reduced);
}

// No pdflatex here: a small reader of the LaTeX checks what pdflatex would choke on. Braces
// and environments balance, math is opened as often as closed, every command is one amsmath
// and the base classes define, and no character is left outside T1 with UTF-8 input.
TEST(WorkingLatex, EveryKindOfWorkingIsPlainLatex)
{
    // A zero in the corner, a fraction and negative entries bring swaps, \frac and signs into the
    // LaTeX.
    const ExactMatrix a = Matrix({{"0", "-1/2", "3"}, {"1", "0", "2"}, {"4", "1", "-1"}});
    // Each inner vector becomes one document, and the first joins two workings to cover a document
    // of several parts.
    std::vector<std::vector<Working>> documents;
    documents.push_back({DeterminantByDefinition(a), WorkedDeterminant(a)->working});
    documents.push_back({WorkedInverse(a)->working});
    documents.push_back({WorkedInverse(Matrix({{"1", "2"}, {"2", "4"}}))->working});
    documents.push_back({ProductWorking(a, a)});
    documents.push_back({TranspositionWorking(a)});
    documents.push_back({WorkedSolve(a, Matrix({{"1"}, {"2"}, {"3"}}))->working});
    documents.push_back(
        {WorkedReducedEchelon(Matrix({{"1", "2", "1"}, {"2", "4", "2"}}))->working});
    // Command names without their backslash. The last three are commands of a single symbol: the
    // display brackets and the line end. A new command in the output must be added here, or the
    // test fails.
    const std::set<std::string> known{"documentclass",
                                      "usepackage",
                                      "setcounter",
                                      "begin",
                                      "end",
                                      "noindent",
                                      "textbf",
                                      "par",
                                      "frac",
                                      "medskip",
                                      "bigskip",
                                      "leftarrow",
                                      "leftrightarrow",
                                      "cdot",
                                      "sigma",
                                      "ldots",
                                      "textbar",
                                      "textasciicircum",
                                      "[",
                                      "]",
                                      "\\"};
    // Polish letters and the en dash may stay as they are. Other characters outside ASCII, such as
    // the arrows and the typographic minus of the plain text, must have been turned into commands.
    const std::string allowed = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ–";
    for (const auto& parts : documents) {
        const std::string latex = WorkingLatex(parts);
        SCOPED_TRACE(latex);
        int braces = 0;
        int dollars = 0;
        std::vector<std::string> environments;
        for (std::size_t i = 0; i < latex.size(); ++i) {
            const char c = latex[i];
            if (c == '{')
                ++braces;
            else if (c == '}')
                ASSERT_GE(--braces, 0);
            else if (c == '$')
                ++dollars;
            else if (c == '\\') {
                // A command name runs over the letters after the backslash. If none follow, the
                // single next character is the name, so "\[" gives "[".
                std::size_t end = i + 1;
                while (end < latex.size() && std::isalpha(static_cast<unsigned char>(latex[end])))
                    ++end;
                const std::string name =
                    end == i + 1 ? latex.substr(i + 1, 1) : latex.substr(i + 1, end - i - 1);
                EXPECT_TRUE(known.contains(name)) << "\\" << name;
                if (name == "begin" || name == "end") {
                    // Here end stands on the opening brace. For "\begin{bmatrix}" at position 0
                    // that is 6 and the closing brace is at 14, so 14 − 6 − 1 = 7 characters are
                    // taken.
                    const std::string env = latex.substr(end + 1, latex.find('}', end) - end - 1);
                    if (name == "begin")
                        environments.push_back(env);
                    else {
                        // Has to stop the test here, since back() on an empty vector is undefined.
                        ASSERT_FALSE(environments.empty());
                        EXPECT_EQ(environments.back(), env);
                        environments.pop_back();
                    }
                }
                // The loop adds one more. After a symbol command its character is skipped, while
                // after a word the scan goes on at the character behind it, so the braces of the
                // argument are still counted.
                i = end == i + 1 ? i + 1 : end - 1;
            } else if (static_cast<unsigned char>(c) >= 0x80) {
                // Collects one whole UTF-8 character: the bytes that follow the first have the
                // form 10xxxxxx. A byte alone would not do, because "ą" takes two.
                std::size_t length = 1;
                while (i + length < latex.size() &&
                       (static_cast<unsigned char>(latex[i + length]) & 0xC0) == 0x80)
                    ++length;
                EXPECT_NE(allowed.find(latex.substr(i, length)), std::string::npos)
                    << latex.substr(i, length);
                i += length - 1;
            }
        }
        // Together with the check at each closing brace, this rules out both a brace closed too
        // early and one left open.
        EXPECT_EQ(braces, 0);
        EXPECT_EQ(dollars % 2, 0);
        EXPECT_TRUE(environments.empty());
    }
    // Arrow, minus and dot are each put into math of their own, while the letters, digits and
    // slash around them stay plain text.
    EXPECT_EQ(LatexText("w2 ← w2 − 1/2·w1"), "w2 $\\leftarrow$ w2 $-$ 1/2$\\cdot$w1");
    // The last step for this matrix, [I | A⁻¹]: in matrices fractions become \frac with the minus
    // in front, and the last row has no line end after it.
    EXPECT_NE(WorkingLatex({WorkedInverse(Matrix({{"2", "1"}, {"4", "3"}}))->working})
                  .find("\\begin{bmatrix}\n1 & 0 & \\frac{3}{2} & -\\frac{1}{2} \\\\\n0 & 1 & -2 & "
                        "1\n\\end{bmatrix}"),
              std::string::npos);
}

} // namespace
