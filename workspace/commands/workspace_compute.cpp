// The three computing commands: determinant, inverse, product.

#include "commands/compute_messages.h"
#include "commands/exact_check.h"
#include "det.h"
#include "determinant.h"
#include "determinant_zero_test.h"
#include "errors.h"
#include "exact_shortcut.h"
#include "fp_flags.h"
#include "fp_status.h"
#include "inverse.h"
#include "matrix_block.h"
#include "numbers/cell_number.h"
#include "numbers/number_text.h"
#include "product.h"
#include "rational_matrix.h"
#include "workspace.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

// Orders up to kDirectOrder are expanded at once on the calling thread (a tenth of a second at
// most); up to kExpansionOrder off the GUI thread with progress, asking first from
// kAskOrder; beyond that the expansion would not end in a useful time.
constexpr int kDirectOrder = 11;
constexpr int kAskOrder = 13;
constexpr int kExpansionOrder = 15;

int ComputeThreads()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

// A product or inverse whose work is estimated above this many seconds runs off the GUI
// thread with progress and cancel; below it, the window would not notice the wait.
constexpr double kLongWorkSeconds = 0.1;
// Rough costs on this machine: reading one cell text, writing one result text, one
// multiply-add of Extended on one thread. Only the threshold depends on them.
constexpr double kCellSeconds = 1.5e-6;
constexpr double kMultiplyAddSeconds = 1.5e-9;

double EstimatedSeconds(double cells, double multiplyAdds)
{
    return cells * kCellSeconds + multiplyAdds * kMultiplyAddSeconds / ComputeThreads();
}

// The result texts, row by row, of `cols` values from column `firstCol` of each of `rowCount`
// rows; false when cancelled meanwhile. Progress counts one unit per cell.
bool FormatRows(const DisplayFormat& display, const Extended* const* rows, int rowCount,
                int firstCol, int cols, std::vector<std::string>& results, TaskProgress& progress,
                std::uint64_t& done)
{
    results.reserve(static_cast<std::size_t>(rowCount) * cols);
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < cols; ++c)
            results.push_back(display.FormatResult(rows[r][firstCol + c]));
        done += static_cast<std::uint64_t>(cols);
        progress.SetDone(done);
        if (progress.Cancelled())
            return false;
    }
    return true;
}

// Expansion leaves per second on this machine, measured once on an order-10 matrix without
// zeros (no subtree is skipped, so this is the slowest rate).
double LeavesPerSecond()
{
    static const double rate = [] {
        constexpr int n = 10;
        std::vector<Extended> a(n * n);
        for (int i = 0; i < n * n; ++i)
            a[i] = 1 + static_cast<Extended>((i * 7) % 13) / 16;
        const auto start = std::chrono::steady_clock::now();
        Extended value = 0;
        ExpandDeterminant(n, a.data(), value);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return static_cast<double>(ExpansionLeaves(n)) / std::max(took.count(), 1e-6);
    }();
    return rate;
}

std::string DurationText(double seconds)
{
    const long long total = std::max(1LL, std::llround(seconds));
    if (total < 60)
        return std::to_string(total) + " s";
    const long long minutes = (total + 30) / 60;
    if (minutes < 60)
        return Tr(TR_TEXT("Tabulon", "%1 min"), {std::to_string(minutes)});
    return Tr(TR_TEXT("Tabulon", "%1 godz. %2 min"),
              {std::to_string(minutes / 60), std::to_string(minutes % 60)});
}

// Orders are squared in 64 bits. A block's length is an int, which holds the square of every
// order up to the largest size the settings allow.
int FlatLength(int n)
{
    const std::int64_t length = std::int64_t{n} * n + 1;
    if (length > std::numeric_limits<int>::max())
        throw EOutOfMemory("Out of memory");
    return static_cast<int>(length);
}

std::size_t FlatIndex(int n, int row, int col)
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(n) +
           static_cast<std::size_t>(col);
}

std::string QuestionText(int n)
{
    const double seconds = static_cast<double>(ExpansionLeaves(n)) / LeavesPerSecond();
    return Tr(
        TR_TEXT("Tabulon",
                "Obliczenie wyznacznika macierzy stopnia %1 potrwa około %2.\nCzy kontynuować?"),
        {std::to_string(n), DurationText(seconds)});
}

// The determinant of an order-n matrix the way its order calls for, shared by the determinant
// and the inverse. At any order and before any question, where every step of the expansion is
// provably exact its value is the exact determinant, found without the n! terms. Otherwise:
// the expansion in place up to kDirectOrder, with progress up to kExpansionOrder (asking first
// from kAskOrder), and beyond it the exact determinant rounded once, which the user is told.
// The inverse needs only to know whether that rounded value is 0: beyond the expansion's orders
// a determinant modulo a prime answers that, and the exact value is found only when it cannot.
class DeterminantStep {
public:
    enum class Need { Value, ZeroTest };
    DeterminantStep(CellInput& input, int n, Need need = Need::Value)
        : m_input(input), m_n(n), m_need(need)
    {
    }

    // In place before the work. The orders that may ask read the values here and try the
    // shortcut before the question; false when the user declined.
    bool Ask(Dialogs& dialogs)
    {
        if (m_n > kExpansionOrder)
            return true;
        TaskProgress inPlace;
        std::uint64_t done = 0;
        Read(inPlace, done);
        if (TryShortcut() || m_n < kAskOrder)
            return true;
        return dialogs.AskYesNo(QuestionText(m_n));
    }

    // Reads the matrix unless Ask did; false when cancelled meanwhile.
    bool Read(TaskProgress& progress, std::uint64_t& done)
    {
        if (m_read)
            return true;
        m_read = true;
        m_block = MatrixBlock::AllocFlat(FlatLength(m_n));
        std::vector<Extended*> rows(static_cast<std::size_t>(m_n));
        for (int r = 0; r < m_n; ++r)
            rows[static_cast<std::size_t>(r)] = m_block.Flat() + FlatIndex(m_n, r, 0);
        return m_input.ReadValues(rows.data(), progress, done);
    }
    const Extended* Values() const { return m_block.Flat(); }

    bool RunsLong() const
    {
        if (m_known || m_n <= kDirectOrder)
            return false;
        return m_n <= kExpansionOrder || m_n * m_n >= kLongExactCells;
    }

    // On any thread: reads the values unless Ask did, then finds the determinant. False when
    // cancelled. Floating-point errors are raised here, before anything is told.
    bool Run(TaskProgress& progress, WorkReport& report)
    {
        std::uint64_t done = 0;
        if (!Read(progress, done))
            return false;
        if (TryShortcut())
            return true;
        Extended* a = m_block.Flat();
        // The worker owns its thread's flags: it clears and tests them itself.
        ClearFpErrors();
        if (m_n > kExpansionOrder) {
            // FLINT's determinant is one call: a cancel takes effect when it returns.
            if (m_need == Need::ZeroTest)
                m_value = TestDeterminantForZero(m_n, a).roundsToZero ? 0 : 1;
            else
                m_value = ExactDeterminant(m_n, a).Rounded();
            RaiseFpErrors();
            report.FootNote(Tr(kExactDeterminantText));
            return true;
        }
        if (m_n <= kDirectOrder) {
            {
                det expansion(static_cast<signed char>(m_n), a, m_value);
            }
            RaiseFpErrors();
            return true;
        }
        progress.SetTotal(ExpansionLeaves(m_n));
        const bool finished = ExpandDeterminant(m_n, a, m_value, [&progress](std::uint64_t leaves) {
            progress.SetDone(leaves);
            return !progress.Cancelled();
        });
        RaiseFpErrors();
        return finished;
    }
    // With Need::ZeroTest beyond the expansion's orders, only whether it is 0.
    Extended Value() const { return m_value; }

    // After Run: a word when the expansion's value is far from the exact determinant. Only the
    // expansion is checked: the shortcut's value is exact and beyond the expansion's orders it
    // is the exact one rounded once. At those orders FLINT's determinant is one short call.
    void CheckAgainstExact(WorkReport& report, const DisplayFormat& display) const
    {
        if (m_known || m_n > kExpansionOrder)
            return;
        report.FootNote(FarFromExactNote(m_value, m_input.ExactValues().Determinant(), display));
    }

private:
    bool TryShortcut()
    {
        if (!m_shortcutTried) {
            m_shortcutTried = true;
            m_known = ExactExpansionValue(m_n, m_block.Flat(), m_value);
        }
        return m_known;
    }

    CellInput& m_input;
    int m_n;
    Need m_need;
    MatrixBlock m_block;
    bool m_read = false;
    bool m_shortcutTried = false;
    bool m_known = false;
    Extended m_value = 0;
};

// One unit of progress per cell read or written; the arithmetic as many as it costs.
std::uint64_t ArithmeticUnits(double multiplyAdds)
{
    return static_cast<std::uint64_t>(multiplyAdds * kMultiplyAddSeconds / ComputeThreads() /
                                      kCellSeconds);
}

} // namespace

void Workspace::BitBtn1Click()
{
    ComputeDeterminant();
}

void Workspace::BitBtn3Click()
{
    ComputeInverse();
}

void Workspace::BitBtn4Click()
{
    ComputeProduct();
}

ComputeOutcome Workspace::ComputeDeterminant()
{
    if (Display.Mode() == DisplayMode::Exact)
        return DeterminantExact();
    const int n = Shape(StringGrid1).rows;
    ComputeJob job;
    job.tab = Tab::Determinant;
    job.inputs.emplace_back(StringGrid1, n, n);
    DeterminantStep determinant(job.inputs[0], n);
    job.ask = [&](Dialogs& dialogs) { return determinant.Ask(dialogs); };
    job.runsLong = [&] { return determinant.RunsLong(); };
    const DisplayFormat display = Display;
    job.work = [&](TaskProgress& progress, WorkReport& report) {
        if (!determinant.Run(progress, report))
            return false;
        determinant.CheckAgainstExact(report, display);
        return true;
    };
    job.write = [&] { Edit1 = FormatResult(determinant.Value()); };
    return Compute(job);
}

ComputeOutcome Workspace::ComputeInverse()
{
    if (Display.Mode() == DisplayMode::Exact)
        return InverseExact();
    const int n = Shape(StringGrid4).rows;
    ComputeJob job;
    job.tab = Tab::Inverse;
    job.inputs.emplace_back(StringGrid4, n, n);
    DeterminantStep determinant(job.inputs[0], n, DeterminantStep::Need::ZeroTest);
    job.ask = [&](Dialogs& dialogs) { return determinant.Ask(dialogs); };
    // Elimination and, beyond the expansion's orders, the exact determinant.
    const double cube = static_cast<double>(n) * n * n;
    job.runsLong = [&] {
        return determinant.RunsLong() ||
               EstimatedSeconds(2.0 * n * n, 1.5 * cube + cube / 3) > kLongWorkSeconds;
    };
    const DisplayFormat display = Display;
    std::vector<std::string> results;
    job.work = [&](TaskProgress& progress, WorkReport& report) {
        const ExactCheckBudget budget;
        // Beyond the expansion's orders the progress counts cells and elimination columns;
        // below them the expansion sets its own, and the rest is too quick to count.
        const std::uint64_t columnUnits = ArithmeticUnits(1.5 * n * n);
        const bool counted = n > kExpansionOrder;
        if (counted)
            progress.SetTotal(2 * static_cast<std::uint64_t>(n) * n + columnUnits * n);
        std::uint64_t done = 0;
        if (!determinant.Read(progress, done) || !determinant.Run(progress, report))
            return false;
        if (determinant.Value() == 0) {
            report.Refuse(Tr(kZeroDeterminantText));
            return true;
        }

        MatrixBlock augmented = MatrixBlock::AllocRows(n + 1, 2 * n + 1);
        Extended* const* M = augmented.Rows();
        for (int r = 0; r < n; ++r)
            std::copy_n(determinant.Values() + FlatIndex(n, r, 0), n, M[r]);
        ClearFpErrors();
        const auto step = [&](int columns) {
            if (counted)
                progress.SetDone(done + columnUnits * static_cast<std::uint64_t>(columns));
            return !progress.Cancelled();
        };
        const InverseOutcome outcome = GaussJordanInvert(M, n, ComputeThreads(), step);
        RaiseFpErrors();
        if (outcome == InverseOutcome::Stopped)
            return false;
        if (outcome == InverseOutcome::NoPivot) {
            report.Refuse(Tr(TR_TEXT("Tabulon", "Macierzy nie mozna odwrocic.")), true);
            return true;
        }
        done += columnUnits * static_cast<std::uint64_t>(n);
        if (n <= kCheckedInverseOrder) {
            RationalMatrix exact(n, n);
            switch (job.inputs[0].ExactValues().Invert(exact, budget.Checkpoint(progress))) {
            case RationalMatrix::Outcome::Done:
                report.FootNote(FarFromExactNote(M, n, exact, display));
                break;
            case RationalMatrix::Outcome::Singular:
                report.FootNote(NoExactInverseNote());
                break;
            case RationalMatrix::Outcome::Stopped:
                break;
            }
        }
        return FormatRows(display, M, n, n, n, results, progress, done);
    };
    job.write = [&] { StringGrid5.SetBlock(1, 1, n, n, std::move(results)); };
    return Compute(job);
}

ComputeOutcome Workspace::ComputeProduct()
{
    const GridShape shapeA = Shape(StringGrid6);
    const int m = shapeA.rows;
    const int k = shapeA.cols;
    const int q = Shape(StringGrid7).cols;
    // The layout routine keeps the grids in step with the bars; a block indexed past its end
    // would be worse than any message.
    if (StringGrid6.RowCount() != m + 1 || StringGrid6.ColCount() != k + 1 ||
        StringGrid7.RowCount() != k + 1 || StringGrid7.ColCount() != q + 1 ||
        StringGrid8.RowCount() != m + 1 || StringGrid8.ColCount() != q + 1)
        throw EInvalidOperation("Grid shapes do not match the size bars");
    if (Display.Mode() == DisplayMode::Exact)
        return ProductExact();

    ComputeJob job;
    job.tab = Tab::Product;
    job.inputs.emplace_back(StringGrid6, m, k);
    job.inputs.emplace_back(StringGrid7, k, q);
    const double cells =
        static_cast<double>(m) * k + static_cast<double>(k) * q + static_cast<double>(m) * q;
    const double multiplyAdds = static_cast<double>(m) * k * q;
    job.runsLong = [&] { return EstimatedSeconds(cells, multiplyAdds) > kLongWorkSeconds; };
    const DisplayFormat display = Display;
    std::vector<std::string> results;
    job.work = [&](TaskProgress& progress, WorkReport& report) {
        const ExactCheckBudget budget;
        progress.SetTotal(static_cast<std::uint64_t>(cells) + ArithmeticUnits(multiplyAdds));
        std::uint64_t done = 0;
        MatrixBlock blockA = MatrixBlock::AllocRows(m + 1, k + 1);
        MatrixBlock blockB = MatrixBlock::AllocRows(k + 1, q + 1);
        MatrixBlock blockR = MatrixBlock::AllocRows(m, q);
        if (!job.inputs[0].ReadValues(blockA.Rows(), progress, done) ||
            !job.inputs[1].ReadValues(blockB.Rows(), progress, done))
            return false;

        // Rows of the result per cancel check: a band of the product takes some ten
        // milliseconds.
        const int band = std::max(1, static_cast<int>(2e7 / (static_cast<double>(k) * q + 1)));
        ClearFpErrors();
        for (int row = 0; row < m; row += band) {
            const int rows = std::min(band, m - row);
            MultiplyMatrices(blockA.Rows() + row, blockB.Rows(), blockR.Rows() + row, rows, k, q,
                             ComputeThreads());
            done += ArithmeticUnits(static_cast<double>(rows) * k * q);
            progress.SetDone(done);
            if (progress.Cancelled())
                return false;
        }
        blockA.Release();
        blockB.Release();
        RaiseFpErrors();
        if (static_cast<double>(std::min(m, RationalMatrix::kStep)) * k * q <=
            kCheckedProductStepOps) {
            RationalMatrix exact(m, q);
            if (RationalMatrix::Multiply(job.inputs[0].ExactValues(), job.inputs[1].ExactValues(),
                                         exact, budget.Checkpoint(progress)) ==
                RationalMatrix::Outcome::Done)
                report.FootNote(FarFromExactNote(blockR.Rows(), 0, exact, display));
        }
        return FormatRows(display, blockR.Rows(), m, 0, q, results, progress, done);
    };
    job.write = [&] { StringGrid8.SetBlock(1, 1, q, m, std::move(results)); };
    return Compute(job);
}
