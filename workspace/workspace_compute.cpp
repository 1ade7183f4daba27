// The three computing commands: determinant, inverse, product.

#include "cell_number.h"
#include "compute_messages.h"
#include "det.h"
#include "determinant.h"
#include "errors.h"
#include "exact_shortcut.h"
#include "fp_flags.h"
#include "fp_status.h"
#include "inverse.h"
#include "matrix_block.h"
#include "number_text.h"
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

// Cell texts read on a worker: the values, and the cells that were no number, to be replaced
// by "0" on the GUI thread afterwards, as the validated read would have done in place.
struct ReadTexts {
    std::vector<std::size_t> notNumbers; // indexes into the texts, in reading order
};

// Parses texts (a rectangle of `cols` per row) into rows of a block; false when cancelled.
// Progress counts one unit per cell.
bool ParseRows(const std::vector<std::string>& texts, int cols, Extended* const* rows,
               ReadTexts& read, TaskProgress& progress, std::uint64_t& done)
{
    const std::size_t count = texts.size();
    for (std::size_t i = 0; i < count; ++i) {
        Extended value = 0;
        if (!TryCellNumber(texts[i], value))
            read.notNumbers.push_back(i);
        rows[i / cols][i % cols] = value;
        if ((i + 1) % static_cast<std::size_t>(cols) == 0) {
            done += static_cast<std::uint64_t>(cols);
            progress.SetDone(done);
            if (progress.Cancelled())
                return false;
        }
    }
    return true;
}

// The result texts, row by row, of `cols` values from column `firstCol` of each of `rowCount`
// rows; stops early when cancelled. Progress counts one unit per cell.
void FormatRows(const DisplayFormat& display, const Extended* const* rows, int rowCount,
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
            return;
    }
}

void WriteZeros(Workspace& workspace, CellGrid& grid, int cols, const ReadTexts& read)
{
    for (std::size_t i : read.notNumbers)
        workspace.ReadCellValue(grid, static_cast<int>(i % cols) + 1,
                                static_cast<int>(i / cols) + 1);
}

// The validated read of a grid's value cells, row by row from the top left; store gets each
// value with its row and column counted from 0.
template <typename Store>
void ReadValues(Workspace& workspace, CellGrid& grid, int rows, int cols, Store store)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            store(r, c, workspace.ReadCellValue(grid, c + 1, r + 1));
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
        return std::to_string(minutes) + " min";
    return std::to_string(minutes / 60) + " godz. " + std::to_string(minutes % 60) + " min";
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
    return "Obliczenie wyznacznika macierzy stopnia " + std::to_string(n) + " potrwa około " +
           DurationText(seconds) + ".\nCzy kontynuować?";
}

// The determinant of the n x n matrix a (row by row) the way the order calls for. False when
// the user declined or cancelled: the command then ends without output. Floating-point errors
// are raised here, before the caller shows or writes anything.
bool Determinant(Dialogs& dialogs, int n, Extended* a, Extended& result)
{
    // At any order, before any question: where every step of the expansion is provably
    // exact, its value is the exact determinant, found without the n! terms.
    if (ExactExpansionValue(n, a, result))
        return true;
    if (n > kExpansionOrder) {
        Extended value = 0;
        auto exact = [&] {
            ClearFpErrors();
            value = ExactDeterminant(n, a).Rounded();
            RaiseFpErrors();
        };
        // FLINT's determinant is one call: a cancel takes effect when it returns.
        if (n * n < kLongExactCells)
            exact();
        else if (!dialogs.RunLong([&](TaskProgress&) { exact(); }))
            return false;
        dialogs.MessageBox(kExactDeterminantText, Dialogs::Icon::Information);
        result = value;
        return true;
    }
    if (n <= kDirectOrder) {
        ClearFpErrors();
        Extended value = 0;
        {
            det expansion(static_cast<signed char>(n), a, value);
        }
        RaiseFpErrors();
        result = value;
        return true;
    }
    if (n >= kAskOrder && !dialogs.AskYesNo(QuestionText(n)))
        return false;

    // The worker owns its thread's flags: it clears and tests them itself, and RunLong brings
    // its exception back here.
    bool finished = false;
    Extended value = 0;
    const bool completed = dialogs.RunLong([&](TaskProgress& progress) {
        progress.SetTotal(ExpansionLeaves(n));
        ClearFpErrors();
        finished = ExpandDeterminant(n, a, value, [&progress](std::uint64_t leaves) {
            progress.SetDone(leaves);
            return !progress.Cancelled();
        });
        RaiseFpErrors();
    });
    if (!completed || !finished)
        return false;
    result = value;
    return true;
}

} // namespace

void Workspace::BitBtn1Click()
{
    Compute([this] { ComputeDeterminant(); });
}

void Workspace::BitBtn3Click()
{
    Compute([this] { ComputeInverse(); });
}

void Workspace::BitBtn4Click()
{
    Compute([this] { ComputeProduct(); });
}

void Workspace::ComputeDeterminant()
{
    if (Display.Mode() == DisplayMode::Exact) {
        DeterminantExact();
        return;
    }
    const int n = ScrollBar1.Position();
    MatrixBlock block = MatrixBlock::AllocFlat(FlatLength(n));
    Extended* a = block.Flat();
    ReadValues(*this, StringGrid1, n, n,
               [&](int r, int c, Extended v) { a[FlatIndex(n, r, c)] = v; });

    Extended result = 0;
    if (!Determinant(UserDialogs(), n, a, result))
        return;
    block.Release();
    Edit1 = FormatResult(result);
}

void Workspace::ComputeInverse()
{
    if (Display.Mode() == DisplayMode::Exact) {
        InvertExact();
        return;
    }
    const int n = ScrollBar4.Position();
    // Elimination and, beyond the expansion's orders, the determinant by elimination too.
    const double cube = static_cast<double>(n) * n * n;
    if (n > kExpansionOrder &&
        EstimatedSeconds(2.0 * n * n, 1.5 * cube + cube / 3) > kLongWorkSeconds) {
        InvertLong(n);
        return;
    }
    MatrixBlock augmented = MatrixBlock::AllocRows(n + 1, 2 * n + 1);
    MatrixBlock flat = MatrixBlock::AllocFlat(FlatLength(n));
    Extended* const* M = augmented.Rows();
    Extended* F = flat.Flat();
    ReadValues(*this, StringGrid4, n, n, [&](int r, int c, Extended v) {
        M[r][c] = v;
        F[FlatIndex(n, r, c)] = v;
    });

    Extended d = 0;
    if (!Determinant(UserDialogs(), n, F, d))
        return;
    flat.Release();
    if (d == 0) {
        UserDialogs().MessageBox(kZeroDeterminantText, Dialogs::Icon::Information);
        return;
    }

    ClearFpErrors();
    const InverseOutcome outcome = GaussJordanInvert(M, n, ComputeThreads());
    RaiseFpErrors();
    if (outcome == InverseOutcome::NoPivot) {
        UserDialogs().ShowMessage("Macierzy nie mozna odwrocic.");
        return;
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            StringGrid5.SetCell(c + 1, r + 1, FormatResult(M[r][n + c]));
}

void Workspace::ComputeProduct()
{
    const int k = ScrollBar5.Position();
    const int m = ScrollBar6.Position();
    const int q = ScrollBar7.Position();
    // The layout routine keeps the grids in step with the bars; a block indexed past its end
    // would be worse than any message.
    if (StringGrid6.RowCount() != m + 1 || StringGrid6.ColCount() != k + 1 ||
        StringGrid7.RowCount() != k + 1 || StringGrid7.ColCount() != q + 1 ||
        StringGrid8.RowCount() != m + 1 || StringGrid8.ColCount() != q + 1)
        throw EInvalidOperation("Grid shapes do not match the size bars");
    if (Display.Mode() == DisplayMode::Exact) {
        MultiplyExact();
        return;
    }

    const double cells =
        static_cast<double>(m) * k + static_cast<double>(k) * q + static_cast<double>(m) * q;
    if (EstimatedSeconds(cells, static_cast<double>(m) * k * q) > kLongWorkSeconds) {
        MultiplyLong(m, k, q);
        return;
    }

    MatrixBlock blockA = MatrixBlock::AllocRows(StringGrid6.RowCount(), StringGrid6.ColCount());
    MatrixBlock blockB = MatrixBlock::AllocRows(StringGrid7.RowCount(), StringGrid7.ColCount());
    MatrixBlock blockR = MatrixBlock::AllocRows(m, q);
    Extended* const* A = blockA.Rows();
    Extended* const* B = blockB.Rows();
    Extended* const* R = blockR.Rows();
    ReadValues(*this, StringGrid6, m, k, [&](int r, int c, Extended v) { A[r][c] = v; });
    ReadValues(*this, StringGrid7, k, q, [&](int r, int c, Extended v) { B[r][c] = v; });

    ClearFpErrors();
    MultiplyMatrices(A, B, R, m, k, q, ComputeThreads());
    blockA.Release();
    blockB.Release();
    RaiseFpErrors();
    for (int r = 1; r < StringGrid8.RowCount(); ++r)
        for (int c = 1; c < StringGrid8.ColCount(); ++c)
            StringGrid8.SetCell(c, r, FormatResult(R[r - 1][c - 1]));
}

// The inverse of an order beyond the expansion's, with the wait off the GUI thread: reading,
// the determinant test, the elimination and the result texts run on the worker; what the
// user is told comes afterwards in the same order as in place (the exact determinant's notice,
// then a zero determinant, a floating-point error or a missing pivot), and the results are
// written in one go. Cancel shows and writes nothing but the "0"s of the cells already read.
void Workspace::InvertLong(int n)
{
    const std::vector<std::string> texts = StringGrid4.Block(1, 1, n, n);
    const DisplayFormat display = Display;
    ReadTexts read;
    Extended d = 0;
    int eliminationFlags = 0;
    InverseOutcome outcome = InverseOutcome::Stopped;
    std::vector<std::string> results;

    bool completed = false;
    try {
        completed = UserDialogs().RunLong([&](TaskProgress& progress) {
            // One unit per cell read or written; the elimination as many per column as its
            // arithmetic costs.
            const double unitsPerColumn =
                1.5 * n * n * kMultiplyAddSeconds / ComputeThreads() / kCellSeconds;
            const auto columnUnits = [unitsPerColumn](int columns) {
                return static_cast<std::uint64_t>(columns * unitsPerColumn);
            };
            const std::uint64_t cells = static_cast<std::uint64_t>(n) * n;
            progress.SetTotal(2 * cells + columnUnits(n));
            std::uint64_t done = 0;
            MatrixBlock augmented = MatrixBlock::AllocRows(n + 1, 2 * n + 1);
            Extended* const* M = augmented.Rows();
            if (!ParseRows(texts, n, M, read, progress, done))
                return;

            std::vector<Extended> flat(cells);
            for (int r = 0; r < n; ++r)
                std::copy(M[r], M[r] + n, flat.begin() + static_cast<std::ptrdiff_t>(r) * n);
            ClearFpErrors();
            d = ExactDeterminant(n, flat.data()).Rounded();
            RaiseFpErrors();
            if (d == 0)
                return;

            outcome = GaussJordanInvert(M, n, ComputeThreads(), [&](int columns) {
                progress.SetDone(done + columnUnits(columns));
                return !progress.Cancelled();
            });
            eliminationFlags = TakenFpFlags();
            if (outcome != InverseOutcome::Inverted || eliminationFlags != 0)
                return;
            done += columnUnits(n);

            FormatRows(display, M, n, n, n, results, progress, done);
        });
    } catch (...) {
        WriteZeros(*this, StringGrid4, n, read);
        throw;
    }
    WriteZeros(*this, StringGrid4, n, read);
    if (!completed)
        return;

    UserDialogs().MessageBox(kExactDeterminantText, Dialogs::Icon::Information);
    if (d == 0) {
        UserDialogs().MessageBox(kZeroDeterminantText, Dialogs::Icon::Information);
        return;
    }
    ClearFpErrors();
    MergeFpFlags(eliminationFlags);
    RaiseFpErrors();
    if (outcome == InverseOutcome::NoPivot) {
        UserDialogs().ShowMessage("Macierzy nie mozna odwrocic.");
        return;
    }
    StringGrid5.SetBlock(1, 1, n, n, std::move(results));
}

// The product above with the wait off the GUI thread: the texts are copied here, parsed,
// multiplied and formatted by the worker, and written back in one go. Cancel writes nothing
// to the result; the cells that had been read and were no number still become "0".
void Workspace::MultiplyLong(int m, int k, int q)
{
    const std::vector<std::string> textsA = StringGrid6.Block(1, 1, k, m);
    const std::vector<std::string> textsB = StringGrid7.Block(1, 1, q, k);
    ReadTexts readA, readB;
    std::vector<std::string> results;
    const DisplayFormat display = Display;
    // Rows of the result per cancel check: a band of the product takes some ten milliseconds.
    const int band = std::max(1, static_cast<int>(2e7 / (static_cast<double>(k) * q + 1)));

    bool completed = false;
    try {
        completed = UserDialogs().RunLong([&](TaskProgress& progress) {
            // One unit per cell read or written, and as many per band as its arithmetic costs.
            const double unitsPerMultiplyAdd =
                kMultiplyAddSeconds / ComputeThreads() / kCellSeconds;
            const std::uint64_t total =
                textsA.size() + textsB.size() + static_cast<std::uint64_t>(m) * q +
                static_cast<std::uint64_t>(static_cast<double>(m) * k * q * unitsPerMultiplyAdd);
            progress.SetTotal(total);
            std::uint64_t done = 0;
            MatrixBlock blockA = MatrixBlock::AllocRows(m + 1, k + 1);
            MatrixBlock blockB = MatrixBlock::AllocRows(k + 1, q + 1);
            MatrixBlock blockR = MatrixBlock::AllocRows(m, q);
            if (!ParseRows(textsA, k, blockA.Rows(), readA, progress, done) ||
                !ParseRows(textsB, q, blockB.Rows(), readB, progress, done))
                return;

            ClearFpErrors();
            for (int row = 0; row < m; row += band) {
                const int rows = std::min(band, m - row);
                MultiplyMatrices(blockA.Rows() + row, blockB.Rows(), blockR.Rows() + row, rows, k,
                                 q, ComputeThreads());
                done += static_cast<std::uint64_t>(static_cast<double>(rows) * k * q *
                                                   unitsPerMultiplyAdd);
                progress.SetDone(done);
                if (progress.Cancelled())
                    return;
            }
            RaiseFpErrors();

            FormatRows(display, blockR.Rows(), m, 0, q, results, progress, done);
        });
    } catch (...) {
        WriteZeros(*this, StringGrid6, k, readA);
        WriteZeros(*this, StringGrid7, q, readB);
        throw;
    }
    WriteZeros(*this, StringGrid6, k, readA);
    WriteZeros(*this, StringGrid7, q, readB);
    if (completed && results.size() == static_cast<std::size_t>(m) * q)
        StringGrid8.SetBlock(1, 1, q, m, std::move(results));
}
