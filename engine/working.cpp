/*
 * Turns an exact matrix computation into a Working, an ordered list of steps ready for display.
 * The eliminating functions put the starting matrix first, pass the elimination a watch that
 * appends a step for each reported row operation, and close with what the result says about swaps,
 * ranks or pivots. Result and working are returned together, or neither is when the elimination
 * gives nothing. The definition, product and transposition workings do their own arithmetic and
 * take no checkpoint. Indices count from 0 in the data and from 1 in the texts.
 */
#include "working.h"

#include "texts.h"
#include "working_text.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace {

// The watch that writes each reported row operation into the working as a numbered step.
EliminationWatch Recording(Working& working, const RationalMatrix::Checkpoint& checkpoint)
{
    // The observer holds a reference to `working`, so that object must stay alive and in place
    // while the elimination runs. The callers move it into their return value only after the
    // elimination has returned.
    EliminationWatch watch;
    // Each step stores its own copy of the matrix, so memory grows with the number of row
    // operations times the matrix size.
    watch.observer = [&working](const RowOperation& operation, const ExactMatrix& after) {
        WorkingStep step;
        step.operation = operation;
        step.matrix = after;
        working.steps.push_back(std::move(step));
    };
    watch.checkpoint = checkpoint;
    return watch;
}

void AddParagraph(Working& working, std::vector<std::string> lines,
                  std::optional<ExactMatrix> matrix = std::nullopt)
{
    // `operation` stays empty here, which is what tells a paragraph from a numbered row operation.
    WorkingStep step;
    step.lines = std::move(lines);
    step.matrix = std::move(matrix);
    working.steps.push_back(std::move(step));
}

std::string Unknown(int index)
{
    return "x" + std::to_string(index + 1);
}

std::string ColumnList(const std::vector<int>& columns)
{
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i)
        text += (i > 0 ? ", " : "") + std::to_string(columns[i] + 1);
    return text;
}

} // namespace

std::optional<Worked<TriangularDeterminant>>
WorkedDeterminant(const ExactMatrix& a, const RationalMatrix::Checkpoint& checkpoint)
{
    Working working;
    AddParagraph(
        working,
        {Tr(TR_TEXT("Tabulon", "Eliminacja do postaci trójkątnej górnej: tylko zamiany wierszy i "
                               "dodawanie wielokrotności wierszy, więc wyznacznik zmienia jedynie "
                               "znak przy każdej zamianie."))},
        a);
    auto det = DeterminantByElimination(a, Recording(working, checkpoint));
    if (!det)
        return std::nullopt;
    // Copies the swaps, diagonal and value, so it has to come before the next line moves `det`
    // away.
    working.determinant = DeterminantClosing{det->swaps, det->diagonal, det->value};
    return Worked<TriangularDeterminant>{std::move(*det), std::move(working)};
}

std::optional<Worked<GaussJordanInverse>>
WorkedInverse(const ExactMatrix& a, const RationalMatrix::Checkpoint& checkpoint)
{
    Working working;
    const int n = a.Rows();
    // For a 3 x 3 input the steps show 3 x 6 matrices with the bar after column 3.
    working.leftColumns = n;
    AddParagraph(working, {Tr(TR_TEXT("Tabulon", "Metoda Gaussa–Jordana na macierzy [A | I]:"))},
                 ExactMatrix::Beside(a, ExactMatrix::Identity(n)));
    auto inverse = InverseByGaussJordan(a, Recording(working, checkpoint));
    if (!inverse)
        return std::nullopt;
    // A singular matrix is still a result: its closing paragraph names the column without a pivot
    // and carries no matrix.
    if (inverse->Singular())
        AddParagraph(
            working,
            {Tr(TR_TEXT("Tabulon", "W kolumnie %1 macierzy A nie ma elementu niezerowego na "
                                   "przekątnej ani pod nią: A jest osobliwa i nie ma macierzy "
                                   "odwrotnej."),
                {std::to_string(inverse->singularColumn + 1)})});
    else
        AddParagraph(
            working,
            {Tr(TR_TEXT("Tabulon", "Po lewej stronie stoi macierz jednostkowa, po prawej A⁻¹:"))},
            inverse->inverse);
    return Worked<GaussJordanInverse>{std::move(*inverse), std::move(working)};
}

std::optional<Worked<SolutionSet>> WorkedSolve(const ExactMatrix& a, const ExactMatrix& b,
                                               const RationalMatrix::Checkpoint& checkpoint)
{
    Working working;
    working.leftColumns = a.Cols();
    AddParagraph(working, {Tr(TR_TEXT("Tabulon", "Macierz rozszerzona [A | B]:"))},
                 ExactMatrix::Beside(a, b));
    auto set = SolveLinearSystem(a, b, Recording(working, checkpoint));
    if (!set)
        return std::nullopt;
    const std::string ranks = Tr(TR_TEXT("Tabulon", "rząd A = %1, rząd [A|B] = %2"),
                                 {std::to_string(set->rankA), std::to_string(set->rankAugmented)});
    if (!set->Consistent()) {
        // The last step so far is the final row operation or, if none was needed, the opening [A |
        // B]; both carry a matrix. The reference points into `steps`, so it must not be used after
        // the AddParagraph below, which may reallocate the vector.
        const ExactMatrix& reduced = *working.steps.back().matrix;
        // In the reduced form the rows from index rankA on are zero on A's side, so the search
        // starts there. It has no row limit of its own: it relies on the inconsistent column
        // having a nonzero entry in one of those rows. With rank 2 and the first such entry at
        // index 3, the text names row 4.
        int row = set->rankA;
        while (reduced.At(row, a.Cols() + set->inconsistentColumn).IsZero())
            ++row;
        AddParagraph(working,
                     {Tr(TR_TEXT("Tabulon", "Wiersz %1 ma same zera po stronie A i liczbę różną "
                                            "od zera w kolumnie %2 strony B."),
                         {std::to_string(row + 1), std::to_string(set->inconsistentColumn + 1)}),
                      Tr(TR_TEXT("Tabulon", "Układ jest sprzeczny: %1."), {ranks})});
        return Worked<SolutionSet>{std::move(*set), std::move(working)};
    }
    std::vector<std::string> lines{
        Tr(TR_TEXT("Tabulon", "Rząd A = rząd [A|B] = %1."), {std::to_string(set->rankA)})};
    if (set->freeUnknowns.empty()) {
        lines.push_back(
            Tr(TR_TEXT("Tabulon", "Każda niewiadoma ma element wiodący: układ ma dokładnie jedno "
                                  "rozwiązanie, odczytane z prawej części postaci zredukowanej.")));
    } else {
        std::string free;
        // Parameters are numbered by position in the list, not by unknown: free unknowns 1 and 3
        // give "x2 = t1, x4 = t2".
        for (std::size_t f = 0; f < set->freeUnknowns.size(); ++f)
            free += (f > 0 ? ", " : "") + Unknown(set->freeUnknowns[f]) + " = t" +
                    std::to_string(f + 1);
        lines.push_back(Tr(TR_TEXT("Tabulon", "Niewiadome swobodne: %1."), {free}));
        lines.push_back(
            Tr(TR_TEXT("Tabulon", "x0: niewiadome swobodne równe 0, bazowe z prawej części "
                                  "postaci zredukowanej; vj: tj = 1, pozostałe swobodne 0, bazowe "
                                  "to liczby przeciwne do współczynników przy tej niewiadomej.")));
        lines.push_back(
            "x = x0 + t1·v1 + … + td·vd, d = " + std::to_string(set->freeUnknowns.size()) + ":");
    }
    // The columns follow the formula in the lines above: the particular solution first, then the
    // direction vectors in the order of their parameters.
    AddParagraph(working, std::move(lines), ExactMatrix::Beside(set->particular, set->directions));
    return Worked<SolutionSet>{std::move(*set), std::move(working)};
}

std::optional<Worked<EchelonForm>>
WorkedReducedEchelon(const ExactMatrix& matrix, const RationalMatrix::Checkpoint& checkpoint)
{
    Working working;
    AddParagraph(working, {Tr(TR_TEXT("Tabulon", "Macierz:"))}, matrix);
    auto echelon = ReducedEchelon(matrix, Recording(working, checkpoint));
    if (!echelon)
        return std::nullopt;
    // Goes to the conclusion, not to a step, so it is shown after everything else. The rank is the
    // number of pivot columns; a zero matrix has none, so the list reads "brak" and the rank is 0.
    working.conclusion.push_back(
        Tr(TR_TEXT("Tabulon",
                   "Postać schodkowa zredukowana; kolumny z elementem wiodącym: %1; rząd = %2."),
           {echelon->pivotColumns.empty() ? Tr(TR_TEXT("Tabulon", "brak"))
                                          : ColumnList(echelon->pivotColumns),
            std::to_string(echelon->pivotColumns.size())}));
    return Worked<EchelonForm>{std::move(*echelon), std::move(working)};
}

Working DeterminantByDefinition(const ExactMatrix& a)
{
    const int n = a.Rows();
    if (n != a.Cols() || n < 1 || n > kDefinitionMaxOrder)
        throw std::invalid_argument("the definition is shown for orders 1 to 4");
    Working working;
    AddParagraph(
        working,
        {Tr(TR_TEXT("Tabulon", "Z definicji: suma po wszystkich permutacjach (σ(1), …, σ(n)) "
                               "iloczynów a(1,σ(1))·…·a(n,σ(n)), każdy ze znakiem permutacji."))},
        a);
    std::vector<int> columns(static_cast<std::size_t>(n));
    // next_permutation reaches all n! orders only when it starts from the sorted one, and it
    // returns false after the last, which ends the loop.
    std::iota(columns.begin(), columns.end(), 0);
    Rational sum;
    do {
        PermutationTerm term;
        term.columns = columns;
        // The sign flips once for every pair that stands out of order. For columns {2, 0, 1} the
        // pairs (2, 0) and (2, 1) are inverted, two flips, so the sign is +1; {1, 0, 2} has one
        // inversion and gets -1.
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (columns[static_cast<std::size_t>(i)] > columns[static_cast<std::size_t>(j)])
                    term.sign = -term.sign;
        // Starting the product from the sign makes the value signed already, so the terms are
        // simply added; `factors` keeps the entries without the sign.
        term.value = Rational(term.sign);
        for (int i = 0; i < n; ++i) {
            term.factors.push_back(a.At(i, columns[static_cast<std::size_t>(i)]));
            term.value = term.value * term.factors.back();
        }
        sum = sum + term.value;
        working.terms.push_back(std::move(term));
    } while (std::next_permutation(columns.begin(), columns.end()));
    working.sum = sum;
    return working;
}

Working ProductWorking(const ExactMatrix& a, const ExactMatrix& b)
{
    // The index p below runs over A's columns and B's rows at once, so a mismatch would read
    // outside one of the matrices.
    if (a.Cols() != b.Rows())
        throw std::invalid_argument("product shapes do not match");
    Working working;
    std::vector<std::string> lines{
        Tr(TR_TEXT("Tabulon", "Każdy element iloczynu C = A · B jako suma "
                              "iloczynów: c(i,j) = a(i,1)·b(1,j) + … + "
                              "a(i,p)·b(p,j)."))};
    ExactMatrix product(a.Rows(), b.Cols());
    for (int i = 0; i < a.Rows(); ++i)
        for (int j = 0; j < b.Cols(); ++j) {
            std::string line = "c(" + std::to_string(i + 1) + "," + std::to_string(j + 1) + ") =";
            Rational sum;
            for (int p = 0; p < a.Cols(); ++p) {
                line += (p > 0 ? " + " : " ") + FormulaFactor(a.At(i, p)) + "\u00B7" +
                        FormulaFactor(b.At(p, j));
                // The sum is built from the same entries that the line spells out, so the printed
                // total and the entry of C cannot differ.
                sum = sum + a.At(i, p) * b.At(p, j);
            }
            lines.push_back(line + " = " + FormulaNumber(sum));
            product.At(i, j) = sum;
        }
    AddParagraph(working, std::move(lines), std::move(product));
    return working;
}

Working TranspositionWorking(const ExactMatrix& a)
{
    // The shape is swapped along with the entries: a 2 x 3 input gives a 3 x 2 result, and the
    // entry at (0, 2) lands at (2, 0).
    ExactMatrix transposed(a.Cols(), a.Rows());
    for (int i = 0; i < a.Rows(); ++i)
        for (int j = 0; j < a.Cols(); ++j)
            transposed.At(j, i) = a.At(i, j);
    Working working;
    AddParagraph(
        working,
        {Tr(TR_TEXT("Tabulon", "Aᵀ: element z wiersza i i kolumny j przechodzi do wiersza j i "
                               "kolumny i (wiersze A stają się kolumnami Aᵀ)."))},
        std::move(transposed));
    return working;
}
