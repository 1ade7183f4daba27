// The elimination checked two independent ways: results against a table that sympy computed
// once, and every reported row operation replayed from the input with plain rational
// arithmetic, which must reproduce each reported matrix and end at the result.

#include "elimination.h"
#include "exact_matrix.h"
#include "linear_system.h"
#include "numbers/cell_number.h"
#include "numbers/number_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Texts = std::vector<std::vector<std::string>>;

// Turns rows of cell texts into an exact matrix. The first row sets the column count, so each row
// needs at least that many cells. With no rows given the result is rowsWhenEmpty x 0: Matrix({},
// 3) is 3 x 0, which can still stand beside a three-row A or be compared with an answer that has
// three rows and no columns.
ExactMatrix Matrix(const Texts& rows, int rowsWhenEmpty = 0)
{
    // A global, set here before the first cell is read because the tables write decimals with a
    // point, such as "0.1".
    DecimalSeparator = '.';
    ExactMatrix m(rows.empty() ? rowsWhenEmpty : static_cast<int>(rows.size()),
                  rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < m.Cols(); ++c)
            m.At(r, c) = ExactCellNumber(rows[r][c]);
    return m;
}

// Matrices are compared through their texts, so a failure prints readable numbers and the expected
// tables must use the form Text() gives, such as "-3/2". Each row yields an entry even when there
// are no columns: a 3 x 0 matrix gives three empty rows and so differs from a 0 x 0 one.
Texts TextsOf(const ExactMatrix& m)
{
    Texts rows(static_cast<std::size_t>(m.Rows()));
    for (int r = 0; r < m.Rows(); ++r)
        for (int c = 0; c < m.Cols(); ++c)
            rows[r].push_back(m.At(r, c).Text());
    return rows;
}

// Both members are held by value, since the observer receives only references and the steps are
// replayed after the elimination has returned.
struct Reported {
    RowOperation operation;
    ExactMatrix after;
};

// Every (operation, matrix after it) an elimination reports.
struct Recorder {
    std::vector<Reported> steps;

    // The observer keeps a pointer to this Recorder, which therefore has to stay in place and
    // outlive the watch. Steps are appended and not cleared, so each elimination that is to be
    // replayed needs a Recorder of its own. The checkpoint is left unset.
    EliminationWatch Watch()
    {
        EliminationWatch watch;
        watch.observer = [this](const RowOperation& operation, const ExactMatrix& after) {
            steps.push_back({operation, after});
        };
        return watch;
    }
};

// One elementary row operation by the textbook, with no code of the elimination's own.
void Apply(const RowOperation& op, ExactMatrix& m)
{
    // A failed ASSERT returns from Apply alone, leaving m as it was; Replay then carries on and
    // its comparison reports the step as well. These macros also need a void function, hence the
    // change in place through m.
    ASSERT_GE(op.row, 0);
    ASSERT_LT(op.row, m.Rows());
    switch (op.kind) {
    case RowOperation::Kind::Swap:
        ASSERT_NE(op.row, op.other);
        ASSERT_LT(op.other, m.Rows());
        for (int c = 0; c < m.Cols(); ++c)
            std::swap(m.At(op.row, c), m.At(op.other, c));
        break;
    case RowOperation::Kind::Scale:
        // Scaling by zero would erase an equation and could not be undone, so the solutions and
        // the rank might change.
        ASSERT_FALSE(op.factor.IsZero());
        for (int c = 0; c < m.Cols(); ++c)
            m.At(op.row, c) = op.factor * m.At(op.row, c);
        break;
    case RowOperation::Kind::AddMultiple:
        // Adding a row to itself would really be a scaling by 1 + factor, and with factor -1 it
        // would wipe the row out.
        ASSERT_NE(op.row, op.other);
        ASSERT_LT(op.other, m.Rows());
        ASSERT_FALSE(op.factor.IsZero());
        // The source row stays unchanged throughout, as it differs from the target. With row 2,
        // other 0 and factor -4, a 4 below a 1 becomes 4 + (-4) * 1 = 0.
        for (int c = 0; c < m.Cols(); ++c)
            m.At(op.row, c) = m.At(op.row, c) + op.factor * m.At(op.other, c);
        break;
    }
}

// Replays the steps from `start`, checking each reported matrix; the matrix at the end.
ExactMatrix Replay(ExactMatrix start, const std::vector<Reported>& steps)
{
    // The replay carries its own matrix forward and does not pick up the reported one, so a wrong
    // step keeps showing in the comparisons after it. `start` is a copy, which lets callers replay
    // from a matrix they still need.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Apply(steps[i].operation, start);
        EXPECT_EQ(TextsOf(start), TextsOf(steps[i].after)) << "after step " << i + 1;
    }
    return start;
}

struct SystemCase {
    const char* name;
    Texts a;
    Texts b; // empty: no right-hand side
    int rankA;
    // Rank of [A | B]. It exceeds rankA exactly when at least one column of B has no solution.
    int rankAugmented;
    // Zero-based column of B, the first one without a solution, or -1 if there is none. In
    // SecondRightHandSideInconsistent, row 2 of A is twice row 1; B's column 0 has 1 and 2, which
    // agrees, column 1 has 1 and 3, which does not, so the value is 1 although column 2 fails too.
    int inconsistentColumn;
    Texts rref; // of [A | B], pivots in every column
    // Zero-based columns of [A | B]. An entry equal to or above A's column count is a pivot in B
    // and marks an inconsistent system, like the 2 in {0, 2} for a two-column A.
    std::vector<int> pivots;
    // One row per unknown and one column per right-hand side, with the free unknowns at 0.
    Texts x0; // empty when inconsistent or k = 0
    // One column per free unknown, in which that unknown is 1 and the other free ones are 0. In
    // Underdetermined the second and fourth unknowns are free; the reduced rows give x1 = -2 x2 -
    // x4 and x3 = -x4, hence the columns (-2, 1, 0, 0) and (-1, 0, -1, 1).
    Texts v;  // empty when inconsistent or no free unknown
};

// Computed once with sympy (rank, rref, gauss_jordan_solve with the parameters at 0,
// nullspace); the cells are given as a user types them.
const SystemCase kSystems[] = {
    {.name = "Unique",
     .a = {{"2", "1", "-1"}, {"-3", "-1", "2"}, {"-2", "1", "2"}},
     .b = {{"8"}, {"-11"}, {"-3"}},
     .rankA = 3,
     .rankAugmented = 3,
     .inconsistentColumn = -1,
     .rref = {{"1", "0", "0", "2"}, {"0", "1", "0", "3"}, {"0", "0", "1", "-1"}},
     .pivots = {0, 1, 2},
     .x0 = {{"2"}, {"3"}, {"-1"}},
     .v = {}},
    {.name = "UniqueNeedsSwap",
     .a = {{"0", "1"}, {"1", "0"}},
     .b = {{"4"}, {"5"}},
     .rankA = 2,
     .rankAugmented = 2,
     .inconsistentColumn = -1,
     .rref = {{"1", "0", "5"}, {"0", "1", "4"}},
     .pivots = {0, 1},
     .x0 = {{"5"}, {"4"}},
     .v = {}},
    {.name = "Inconsistent",
     .a = {{"1", "2"}, {"2", "4"}},
     .b = {{"3"}, {"7"}},
     .rankA = 1,
     .rankAugmented = 2,
     .inconsistentColumn = 0,
     .rref = {{"1", "2", "0"}, {"0", "0", "1"}},
     .pivots = {0, 2},
     .x0 = {},
     .v = {}},
    {.name = "Underdetermined",
     .a = {{"1", "2", "3", "4"}, {"2", "4", "7", "9"}},
     .b = {{"1"}, {"3"}},
     .rankA = 2,
     .rankAugmented = 2,
     .inconsistentColumn = -1,
     .rref = {{"1", "2", "0", "1", "-2"}, {"0", "0", "1", "1", "1"}},
     .pivots = {0, 2},
     .x0 = {{"-2"}, {"0"}, {"1"}, {"0"}},
     .v = {{"-2", "-1"}, {"1", "0"}, {"0", "-1"}, {"0", "1"}}},
    {.name = "OverdeterminedConsistent",
     .a = {{"1", "1"}, {"1", "-1"}, {"2", "1"}},
     .b = {{"3"}, {"1"}, {"5"}},
     .rankA = 2,
     .rankAugmented = 2,
     .inconsistentColumn = -1,
     .rref = {{"1", "0", "2"}, {"0", "1", "1"}, {"0", "0", "0"}},
     .pivots = {0, 1},
     .x0 = {{"2"}, {"1"}},
     .v = {}},
    {.name = "ZeroMatrixZeroRhs",
     .a = {{"0", "0", "0"}, {"0", "0", "0"}},
     .b = {{"0"}, {"0"}},
     .rankA = 0,
     .rankAugmented = 0,
     .inconsistentColumn = -1,
     .rref = {{"0", "0", "0", "0"}, {"0", "0", "0", "0"}},
     .pivots = {},
     .x0 = {{"0"}, {"0"}, {"0"}},
     .v = {{"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}}},
    {.name = "ZeroMatrixNonZeroRhs",
     .a = {{"0", "0"}, {"0", "0"}},
     .b = {{"0"}, {"1"}},
     .rankA = 0,
     .rankAugmented = 1,
     .inconsistentColumn = 0,
     .rref = {{"0", "0", "1"}, {"0", "0", "0"}},
     .pivots = {2},
     .x0 = {},
     .v = {}},
    {.name = "OneEquation",
     .a = {{"2", "-3", "5"}},
     .b = {{"7"}},
     .rankA = 1,
     .rankAugmented = 1,
     .inconsistentColumn = -1,
     .rref = {{"1", "-3/2", "5/2", "7/2"}},
     .pivots = {0},
     .x0 = {{"7/2"}, {"0"}, {"0"}},
     .v = {{"3/2", "-5/2"}, {"1", "0"}, {"0", "1"}}},
    {.name = "TwoRightHandSides",
     .a = {{"1", "2"}, {"3", "4"}},
     .b = {{"5", "1"}, {"6", "0"}},
     .rankA = 2,
     .rankAugmented = 2,
     .inconsistentColumn = -1,
     .rref = {{"1", "0", "-4", "-2"}, {"0", "1", "9/2", "3/2"}},
     .pivots = {0, 1},
     .x0 = {{"-4", "-2"}, {"9/2", "3/2"}},
     .v = {}},
    {.name = "SecondRightHandSideInconsistent",
     .a = {{"1", "1", "1"}, {"2", "2", "2"}, {"1", "0", "1"}},
     .b = {{"1", "1", "0"}, {"2", "3", "5"}, {"0", "0", "1"}},
     .rankA = 2,
     .rankAugmented = 3,
     .inconsistentColumn = 1,
     .rref = {{"1", "0", "1", "0", "0", "1"},
              {"0", "1", "0", "1", "0", "-6"},
              {"0", "0", "0", "0", "1", "5"}},
     .pivots = {0, 1, 4},
     .x0 = {},
     .v = {}},
    {.name = "Fractions",
     .a = {{"1/2", "1/3"}, {"1/4", "-2/5"}},
     .b = {{"1"}, {"1/7"}},
     .rankA = 2,
     .rankAugmented = 2,
     .inconsistentColumn = -1,
     .rref = {{"1", "0", "188/119"}, {"0", "1", "75/119"}},
     .pivots = {0, 1},
     .x0 = {{"188/119"}, {"75/119"}},
     .v = {}},
    {.name = "Decimals",
     .a = {{"0.1", "2.5", "-1"}, {"3", "0.25", "0"}, {"1.5", "-0.75", "2"}},
     .b = {{"1"}, {"0.5"}, {"-2"}},
     .rankA = 3,
     .rankAugmented = 3,
     .inconsistentColumn = -1,
     .rref = {{"1", "0", "0", "5/29"}, {"0", "1", "0", "-2/29"}, {"0", "0", "1", "-67/58"}},
     .pivots = {0, 1, 2},
     .x0 = {{"5/29"}, {"-2/29"}, {"-67/58"}},
     .v = {}},
    {.name = "FreeUnknownInTheMiddle",
     .a = {{"1", "2", "0", "1"}, {"0", "0", "1", "-1"}, {"1", "2", "1", "0"}},
     .b = {{"3"}, {"1"}, {"4"}},
     .rankA = 2,
     .rankAugmented = 2,
     .inconsistentColumn = -1,
     .rref = {{"1", "2", "0", "1", "3"}, {"0", "0", "1", "-1", "1"}, {"0", "0", "0", "0", "0"}},
     .pivots = {0, 2},
     .x0 = {{"3"}, {"0"}, {"1"}, {"0"}},
     .v = {{"-2", "-1"}, {"1", "0"}, {"0", "1"}, {"0", "1"}}},
    {.name = "NoRightHandSide",
     .a = {{"1", "2", "3"}, {"2", "4", "6"}, {"1", "0", "1"}},
     .b = {},
     .rankA = 2,
     .rankAugmented = 2,
     .inconsistentColumn = -1,
     .rref = {{"1", "0", "1"}, {"0", "1", "1"}, {"0", "0", "0"}},
     .pivots = {0, 1},
     .x0 = {},
     .v = {{"-1"}, {"-1"}, {"1"}}},
};

// Holds no state; it exists so that both parameterised tests below run over the same table.
class EliminationSystem : public testing::TestWithParam<SystemCase> {};

// `count` must not exceed the length of a row, because the end iterator is formed without a check.
Texts LeftColumns(const Texts& rows, std::size_t count)
{
    Texts left;
    for (const auto& row : rows)
        left.emplace_back(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(count));
    return left;
}

// Observed, the results come from the reported row operations; unobserved, from FLINT's reduced
// form in one call. Both must give sympy's answers.
TEST_P(EliminationSystem, SolutionSetMatchesSympyObservedOrNot)
{
    const SystemCase& c = GetParam();
    const ExactMatrix a = Matrix(c.a);
    // A case without a right-hand side becomes an n x 0 matrix here, with the row count of A.
    const ExactMatrix b = Matrix(c.b, a.Rows());
    for (const bool observed : {true, false}) {
        Recorder recorder;
        const auto set = SolveLinearSystem(a, b, observed ? recorder.Watch() : EliminationWatch{});
        ASSERT_TRUE(set);
        EXPECT_EQ(set->rankA, c.rankA) << observed;
        EXPECT_EQ(set->rankAugmented, c.rankAugmented) << observed;
        EXPECT_EQ(set->inconsistentColumn, c.inconsistentColumn) << observed;
        EXPECT_EQ(set->Consistent(), c.rankA == c.rankAugmented) << observed;
        // The solver lists pivots of A only, while the table also has those falling in B. For
        // Inconsistent, {0, 2} with two columns in A leaves {0}.
        std::vector<int> pivotsOfA;
        for (const int p : c.pivots)
            if (p < a.Cols())
                pivotsOfA.push_back(p);
        EXPECT_EQ(set->pivotColumns, pivotsOfA) << observed;
        if (observed) {
            // The steps bring A's part to its reduced form, which is the left part of the
            // reduced form of [A | B].
            const ExactMatrix last = Replay(ExactMatrix::Beside(a, b), recorder.steps);
            // B's columns are left out because only A's part is promised to be reduced. For
            // Inconsistent, clearing A's first column turns B into (3, 1), while the table, with a
            // pivot in B as well, has (0, 1).
            EXPECT_EQ(TextsOf(last.Columns(0, a.Cols())),
                      LeftColumns(c.rref, static_cast<std::size_t>(a.Cols())));
        }
        // Without a solution there is nothing to compare: the table leaves x0 and v empty for
        // these cases.
        if (!set->Consistent())
            continue;
        // An empty x0 here means no right-hand side, and the expected matrix is then n x 0, so the
        // row count of the answer is checked even when it has no columns.
        EXPECT_EQ(TextsOf(set->particular), TextsOf(Matrix(c.x0, a.Cols()))) << observed;
        EXPECT_EQ(TextsOf(set->directions), TextsOf(Matrix(c.v, a.Cols()))) << observed;
        EXPECT_EQ(set->Unique(), c.v.empty()) << observed;
    }
    // An answer of n x (k + d) numbers is made under a bound of that many, and not under one
    // less, where the ranks and the free unknowns are still told.
    const auto whole = SolveLinearSystem(a, b);
    if (!whole->Consistent())
        return;
    // Underdetermined has 4 unknowns, 1 right-hand side and 2 free unknowns: 4 * (1 + 2) = 12
    // numbers. The count must be above zero, or `cells - 1` below would wrap to the largest
    // unsigned value; a case with neither a right-hand side nor a free unknown would break this.
    const std::uint64_t cells = static_cast<std::uint64_t>(a.Cols()) *
                                (static_cast<std::uint64_t>(b.Cols()) + whole->freeUnknowns.size());
    const auto atBound = SolveLinearSystem(a, b, {}, cells);
    EXPECT_FALSE(atBound->answerTooLarge);
    EXPECT_EQ(TextsOf(atBound->directions), TextsOf(whole->directions));
    const auto pastBound = SolveLinearSystem(a, b, {}, cells - 1);
    EXPECT_TRUE(pastBound->answerTooLarge);
    EXPECT_EQ(pastBound->rankA, c.rankA);
    EXPECT_EQ(pastBound->freeUnknowns, whole->freeUnknowns);
    // Row counts are not negative, so a sum of 0 means that both answer matrices were left without
    // rows.
    EXPECT_EQ(pastBound->particular.Rows() + pastBound->directions.Rows(), 0);
}

TEST_P(EliminationSystem, ReducedEchelonAndRanksMatchSympyObservedOrNot)
{
    const SystemCase& c = GetParam();
    const ExactMatrix a = Matrix(c.a);
    const ExactMatrix augmented = ExactMatrix::Beside(a, Matrix(c.b, a.Rows()));
    Recorder recorder;
    const auto echelon = ReducedEchelon(augmented, recorder.Watch());
    ASSERT_TRUE(echelon);
    EXPECT_EQ(TextsOf(echelon->reduced), c.rref);
    EXPECT_EQ(echelon->pivotColumns, c.pivots);
    // Here the whole matrix must match, B's columns included, as ReducedEchelon treats [A | B] as
    // one matrix and may take pivots in any column.
    EXPECT_EQ(TextsOf(Replay(augmented, recorder.steps)), c.rref);
    const auto quiet = ReducedEchelon(augmented);
    ASSERT_TRUE(quiet);
    EXPECT_EQ(TextsOf(quiet->reduced), c.rref);
    EXPECT_EQ(quiet->pivotColumns, c.pivots);

    Recorder rankSteps;
    EXPECT_EQ(Rank(a, rankSteps.Watch()), c.rankA);
    // Only the individual steps are checked. The matrix a rank computation ends with is not
    // compared to the table, so the returned value is ignored.
    Replay(a, rankSteps.steps);
    EXPECT_EQ(Rank(a), c.rankA);
    EXPECT_EQ(Rank(augmented), c.rankAugmented);
}

// GoogleTest accepts only letters, digits and underscores in these generated names and requires
// them to be unique, so a new case needs a name such as "OneEquation" without spaces.
INSTANTIATE_TEST_SUITE_P(Systems, EliminationSystem, testing::ValuesIn(kSystems),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Elimination, PicksTheFirstNonZeroPivotAndClearsTopDown)
{
    // Column 1's first non-zero entry is in row 2 (not the larger one in row 3).
    Recorder recorder;
    ASSERT_TRUE(ReducedEchelon(Matrix({{"0", "1"}, {"2", "1"}, {"4", "0"}}), recorder.Watch()));
    std::vector<std::string> seen;
    // Each step is written as kind:row,other,factor with zero-based rows, whereas the w names
    // below count from 1. The kind is the enum's number, so reordering RowOperation::Kind changes
    // these strings. Fields an operation has no use for are expected as 0: the factor of a swap,
    // the other row of a scaling.
    for (const auto& step : recorder.steps)
        seen.push_back(std::to_string(static_cast<int>(step.operation.kind)) + ":" +
                       std::to_string(step.operation.row) + "," +
                       std::to_string(step.operation.other) + "," + step.operation.factor.Text());
    // swap 1-2; w1 <- 1/2 w1; w3 <- w3 - 4 w1; (pivot 1 in column 2 needs no scaling)
    // w1 <- w1 - 1/2 w2; w3 <- w3 + 2 w2
    EXPECT_EQ(seen, (std::vector<std::string>{"0:0,1,0", "1:0,0,1/2", "2:2,0,-4", "2:0,1,-1/2",
                                              "2:2,1,2"}));
}

TEST(Elimination, StopsAtTheCheckpointBetweenOperations)
{
    const ExactMatrix a = Matrix({{"2", "1", "3"}, {"4", "1", "1"}, {"1", "5", "9"}});
    Recorder all;
    ASSERT_TRUE(ReducedEchelon(a, all.Watch()));
    // Makes sure the loop below has several stopping points to try and does not pass by running
    // hardly at all.
    ASSERT_GT(all.steps.size(), 4u);
    for (std::size_t allowed = 0; allowed < all.steps.size(); ++allowed) {
        // Adds to a recording watch a checkpoint that permits exactly `allowed` operations. It
        // reads the recorder's current count through a reference, so the recorder must outlive the
        // watch.
        const auto stoppingAfter = [allowed](Recorder& recorder) {
            EliminationWatch watch = recorder.Watch();
            watch.checkpoint = [&recorder, allowed](std::uint64_t done, std::uint64_t total) {
                // Progress is measured against 3 for this 3 x 3 matrix, not against the number of
                // row operations, which is above 4.
                EXPECT_EQ(total, 3u);
                EXPECT_LE(done, total);
                // True means go on. With allowed = 0 the first call already refuses and no step
                // may be recorded; with allowed = 2 the refusal comes once two are.
                return recorder.steps.size() < allowed;
            };
            return watch;
        };
        Recorder rref, solve;
        EXPECT_FALSE(ReducedEchelon(a, stoppingAfter(rref))) << allowed;
        // An exact count shows that the checkpoint is asked before each operation. Asking once per
        // column would let further steps through before the stop.
        EXPECT_EQ(rref.steps.size(), allowed);
        // With no columns in B only A is reduced, so the same step counts can be reached as for
        // ReducedEchelon.
        EXPECT_FALSE(SolveLinearSystem(a, ExactMatrix(3, 0), stoppingAfter(solve))) << allowed;
        EXPECT_EQ(solve.steps.size(), allowed);
    }
    // Unobserved, the one FLINT call is bracketed by the checkpoint.
    for (const bool before : {true, false}) {
        EliminationWatch watch;
        // The first variant refuses at once. The second agrees while done < total and refuses when
        // done reaches total, so a stop requested after the work is finished must still give an
        // empty result.
        watch.checkpoint = [before](std::uint64_t done, std::uint64_t total) {
            return before ? false : done < total;
        };
        EXPECT_FALSE(ReducedEchelon(a, watch)) << before;
        EXPECT_FALSE(Rank(a, watch)) << before;
        EXPECT_FALSE(SolveLinearSystem(a, ExactMatrix(3, 1), watch)) << before;
    }
}

struct DeterminantCase {
    const char* name;
    Texts a;
    const char* det; // sympy's
    // Depends on the pivot rule, not only on the matrix: the first non-zero entry at or below the
    // diagonal is taken. TwoSwapsKeepTheSign finds its first pivot in row 3, then its second in
    // row 3 again, which makes 2.
    int swaps;
};

const DeterminantCase kDeterminants[] = {
    {"OneByOne", {{"7"}}, "7", 0},
    {"OneSwap", {{"0", "1"}, {"1", "0"}}, "-1", 1},
    {"TwoSwapsKeepTheSign", {{"0", "1", "0"}, {"0", "0", "1"}, {"1", "0", "0"}}, "1", 2},
    {"SwapThenFractionalMultiple", {{"0", "1", "2"}, {"0", "3", "4"}, {"5", "6", "7"}}, "-10", 1},
    {"Fractions", {{"1/2", "-1/3"}, {"3/4", "5/6"}}, "2/3", 0},
    {"SingularGoesOnToTriangular", {{"1", "2", "3"}, {"2", "4", "6"}, {"1", "1", "1"}}, "0", 1},
    {"FourByFour",
     {{"2", "-1", "0", "3"}, {"1", "0", "2", "-1"}, {"0", "3", "-1", "2"}, {"4", "1", "1", "0"}},
     "70",
     0},
};

class EliminationDeterminant : public testing::TestWithParam<DeterminantCase> {};

TEST_P(EliminationDeterminant, SwapsAndAdditionsOnlyEndTriangularWithTheSignedDiagonalProduct)
{
    const DeterminantCase& c = GetParam();
    const ExactMatrix a = Matrix(c.a);
    Recorder recorder;
    const auto det = DeterminantByElimination(a, recorder.Watch());
    // A singular matrix still yields a result, with value 0; an empty one would mean that the
    // elimination was stopped.
    ASSERT_TRUE(det);
    EXPECT_EQ(det->value.Text(), c.det);
    EXPECT_EQ(det->swaps, c.swaps);
    const ExactMatrix last = Replay(a, recorder.steps);
    EXPECT_EQ(TextsOf(last), TextsOf(det->triangular));
    int swaps = 0;
    for (const auto& step : recorder.steps) {
        // Scaling a row would multiply the determinant by the factor, and the diagonal product
        // would no longer equal it.
        EXPECT_NE(step.operation.kind, RowOperation::Kind::Scale);
        swaps += step.operation.kind == RowOperation::Kind::Swap;
    }
    EXPECT_EQ(swaps, c.swaps);
    // Each swap flips the sign, so an odd count starts the product at -1.
    // SwapThenFractionalMultiple ends with the diagonal 5, 3, 2/3 after one swap: -1 * 5 * 3 * 2/3
    // = -10.
    Rational product(swaps % 2 ? -1 : 1);
    for (int i = 0; i < last.Rows(); ++i) {
        for (int j = 0; j < i; ++j)
            EXPECT_TRUE(last.At(i, j).IsZero()) << i << "," << j;
        EXPECT_EQ(det->diagonal[static_cast<std::size_t>(i)].Text(), last.At(i, i).Text());
        product = product * last.At(i, i);
    }
    EXPECT_EQ(product.Text(), c.det);
}

INSTANTIATE_TEST_SUITE_P(Cases, EliminationDeterminant, testing::ValuesIn(kDeterminants),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EliminationInverse, EndsWithIdentityBesideTheInverse)
{
    const struct {
        const char* name;
        Texts a;
        // Left empty where no expected inverse is tabulated; the replay and the product with A
        // then carry the check.
        Texts inverse; // sympy's
    } cases[] = {
        {"needs no swap",
         {{"2", "-1", "0"}, {"1", "3", "2"}, {"0", "1", "1"}},
         {{"1/3", "1/3", "-2/3"}, {"-1/3", "2/3", "-4/3"}, {"1/3", "-2/3", "7/3"}}},
        {"four by four with a swap",
         {{"0", "-1", "0", "3"},
          {"1", "0", "2", "-1"},
          {"0", "3", "-1", "2"},
          {"4", "1", "1", "0"}},
         {}},
    };
    for (const auto& c : cases) {
        const ExactMatrix a = Matrix(c.a);
        const int n = a.Rows();
        Recorder recorder;
        const auto inverse = InverseByGaussJordan(a, recorder.Watch());
        // Two separate outcomes: an empty result stands for a stopped elimination, while a
        // singular matrix gives a result that says so.
        ASSERT_TRUE(inverse) << c.name;
        ASSERT_FALSE(inverse->Singular()) << c.name;
        const ExactMatrix last =
            Replay(ExactMatrix::Beside(a, ExactMatrix::Identity(n)), recorder.steps);
        EXPECT_EQ(TextsOf(last.Columns(0, n)), TextsOf(ExactMatrix::Identity(n))) << c.name;
        EXPECT_EQ(TextsOf(last.Columns(n, n)), TextsOf(inverse->inverse)) << c.name;
        if (!c.inverse.empty()) {
            EXPECT_EQ(TextsOf(inverse->inverse), c.inverse) << c.name;
        }
        // A · A^-1 = I, by the textbook product.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // Relies on a default Rational being 0. For square matrices a right inverse is
                // also a left inverse, so A^-1 · A need not be checked separately.
                Rational sum;
                for (int p = 0; p < n; ++p)
                    sum = sum + a.At(i, p) * inverse->inverse.At(p, j);
                EXPECT_EQ(sum.Text(), i == j ? "1" : "0") << c.name << " " << i << "," << j;
            }
    }
}

TEST(EliminationInverse, StopsWhereTheMatrixShowsItselfSingular)
{
    const struct {
        const char* name;
        Texts a;
        int column;        // without a pivot
        std::size_t steps; // made before it shows
    } cases[] = {
        // w2 <- w2 - 2 w1, w3 <- w3 - w1, w2 <-> w3, w2 <- -1 w2, w1 <- w1 - 2 w2: column 3 is
        // then zero on and below the diagonal.
        {"third column", {{"1", "2", "3"}, {"2", "4", "6"}, {"1", "1", "1"}}, 2, 5},
        {"first column zero", {{"0", "1"}, {"0", "2"}}, 0, 0},
        {"zero matrix", {{"0", "0"}, {"0", "0"}}, 0, 0},
    };
    for (const auto& c : cases) {
        const ExactMatrix a = Matrix(c.a);
        const int n = a.Rows();
        Recorder recorder;
        const auto inverse = InverseByGaussJordan(a, recorder.Watch());
        // Singularity is reported inside the result, so the result itself must be there.
        ASSERT_TRUE(inverse) << c.name;
        EXPECT_EQ(inverse->singularColumn, c.column) << c.name;
        EXPECT_EQ(inverse->inverse.Rows(), 0) << c.name;
        EXPECT_EQ(recorder.steps.size(), c.steps) << c.name;
        const ExactMatrix last =
            Replay(ExactMatrix::Beside(a, ExactMatrix::Identity(n)), recorder.steps);
        // The matrix handed back is the one reached when the elimination gave up, half reduced,
        // and not the original [A | I].
        EXPECT_EQ(TextsOf(last), TextsOf(inverse->augmented)) << c.name;
        // Rows above `column` already hold earlier pivots and cannot supply a new one, so only the
        // rest must be zero. In the first case the third column ends as -1, 2, 0: the check starts
        // at row 2, and the other two entries do not help.
        for (int r = c.column; r < n; ++r)
            EXPECT_TRUE(last.At(r, c.column).IsZero()) << c.name << " row " << r;
    }
}

} // namespace
