// The three computing commands: determinant, inverse, product.

#include "det.h"
#include "determinant.h"
#include "errors.h"
#include "fp_status.h"
#include "inverse.h"
#include "matrix_block.h"
#include "product.h"
#include "rational_matrix.h"
#include "workspace.h"

#include <algorithm>
#include <chrono>
#include <cmath>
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

const char* const kZeroDeterminantText =
    "Wyznacznik macierzy jest równy 0\nNie można obliczyć dla tej macierzy macierzy odwrotnej";
const char* const kExactText =
    "Macierz jest stopnia większego niż 15, dlatego jej wyznacznik obliczono dokładnie, "
    "a wynik zaokrąglono jeden raz.";

// From this order the exact determinant may take long enough to need the progress path.
constexpr int kLongExactOrder = 60;

int ComputeThreads()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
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
    if (n > kExpansionOrder) {
        Extended value = 0;
        auto exact = [&] {
            ClearFpErrors();
            value = ExactDeterminant(n, a).Rounded();
            RaiseFpErrors();
        };
        // FLINT's determinant is one call: a cancel takes effect when it returns.
        if (n < kLongExactOrder)
            exact();
        else if (!dialogs.RunLong([&](TaskProgress&) { exact(); }))
            return false;
        dialogs.MessageBox(kExactText, "Informacja", Dialogs::Icon::Information);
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
    if (n >= kAskOrder && !dialogs.AskYesNo(QuestionText(n), "Ostrzeżenie"))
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
    const int n = ScrollBar1.Position();
    MatrixBlock block = MatrixBlock::AllocFlat(n * n + 1);
    Extended* a = block.Flat();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            a[(r - 1) * n + (c - 1)] = ReadCellValue(StringGrid1, c, r);

    Extended result = 0;
    if (!Determinant(UserDialogs(), n, a, result))
        return;
    block.Release();
    Edit1 = FormatResult(result);
}

void Workspace::BitBtn3Click()
{
    const int n = ScrollBar4.Position();
    MatrixBlock augmented = MatrixBlock::AllocRows(n + 1, 2 * n + 1);
    MatrixBlock flat = MatrixBlock::AllocFlat(n * n + 1);
    Extended* const* M = augmented.Rows();
    Extended* F = flat.Flat();
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            const Extended value = ReadCellValue(StringGrid4, c, r);
            M[r - 1][c - 1] = value;
            F[(r - 1) * n + (c - 1)] = value;
        }
    }

    Extended d = 0;
    if (!Determinant(UserDialogs(), n, F, d))
        return;
    flat.Release();
    if (d == 0) {
        UserDialogs().MessageBox(kZeroDeterminantText, "Informacja", Dialogs::Icon::Information);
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

void Workspace::BitBtn4Click()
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

    MatrixBlock blockA = MatrixBlock::AllocRows(StringGrid6.RowCount(), StringGrid6.ColCount());
    MatrixBlock blockB = MatrixBlock::AllocRows(StringGrid7.RowCount(), StringGrid7.ColCount());
    MatrixBlock blockR = MatrixBlock::AllocRows(m, q);
    Extended* const* A = blockA.Rows();
    Extended* const* B = blockB.Rows();
    Extended* const* R = blockR.Rows();
    for (int r = 1; r < StringGrid6.RowCount(); ++r)
        for (int c = 1; c < StringGrid6.ColCount(); ++c)
            A[r - 1][c - 1] = ReadCellValue(StringGrid6, c, r);
    for (int r = 1; r < StringGrid7.RowCount(); ++r)
        for (int c = 1; c < StringGrid7.ColCount(); ++c)
            B[r - 1][c - 1] = ReadCellValue(StringGrid7, c, r);

    ClearFpErrors();
    MultiplyMatrices(A, B, R, m, k, q, ComputeThreads());
    blockA.Release();
    blockB.Release();
    RaiseFpErrors();
    for (int r = 1; r < StringGrid8.RowCount(); ++r)
        for (int c = 1; c < StringGrid8.ColCount(); ++c)
            StringGrid8.SetCell(c, r, FormatResult(R[r - 1][c - 1]));
}
