// The far-from-exact check's share of the commands it follows: each command from the click to
// the written result (its 80-bit work and the check together) against the check alone (the
// entered values read exactly and FLINT's determinant, inverse or product of them), on the
// largest matrices each command checks, in one run. Cells are decimals of a few figures, as a
// user types them, or Hilbert's fractions.

#include "bench_support.h"
#include "commands/exact_check.h"
#include "numbers/cell_number.h"
#include "numbers/number_text.h"
#include "rational_matrix.h"
#include "silent_dialogs.h"
#include "workspace.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Decimals(int rows, int cols, std::mt19937_64& random)
{
    std::vector<std::string> texts(static_cast<std::size_t>(rows) * cols);
    for (std::string& t : texts)
        t = std::to_string(static_cast<int>(random() % 201) - 100) + "." +
            std::to_string(random() % 1000);
    return texts;
}

std::vector<std::string> Hilbert(int n)
{
    std::vector<std::string> texts;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            texts.push_back("1/" + std::to_string(r + c + 1));
    return texts;
}

RationalMatrix Exact(int rows, int cols, const std::vector<std::string>& texts)
{
    RationalMatrix matrix(rows, cols);
    for (int i = 0; i < rows * cols; ++i)
        matrix.Set(i / cols, i % cols, ExactCellNumber(texts[static_cast<std::size_t>(i)]));
    return matrix;
}

void Report(const char* what, int n, double command, double check)
{
    std::printf("%-32s %3d: command %9.3f ms, of which the check %8.3f ms (%4.1f%%)\n", what, n,
                1e3 * command, 1e3 * check, 100 * check / command);
}

template <class Click, class Check> void Time(const char* what, int n, Click click, Check check)
{
    double command = 1e300, alone = 1e300;
    for (int round = 0; round < 5; ++round) {
        command = std::min(command, WallSeconds(click));
        alone = std::min(alone, WallSeconds(check));
    }
    Report(what, n, command, alone);
}

} // namespace

int main()
{
    DecimalSeparator = '.';
    std::mt19937_64 random(21);
    SilentDialogs dialogs;
    Workspace ws(dialogs);
    ws.Display.FWyswWart = 1;
    for (SizeBar* bar : ws.SizeBars())
        bar->SetMax(200);
    ws.LayOutAllTabs();

    // The determinant is checked at the expansion's direct orders (12 and above take seconds).
    for (int n : {4, 8, 11}) {
        for (const bool hilbert : {false, true}) {
            const auto texts = hilbert ? Hilbert(n) : Decimals(n, n, random);
            ws.ScrollBar1.SetPosition(n);
            ws.StringGrid1.SetBlock(1, 1, n, n, texts);
            Time(
                hilbert ? "determinant, Hilbert" : "determinant, decimals", n,
                [&] { ws.BitBtn1Click(); }, [&] { Exact(n, n, texts).Determinant(); });
        }
    }
    for (int n : {8, 16, kCheckedInverseOrder}) {
        for (const bool hilbert : {false, true}) {
            const auto texts = hilbert ? Hilbert(n) : Decimals(n, n, random);
            ws.ScrollBar4.SetPosition(n);
            ws.StringGrid4.SetBlock(1, 1, n, n, texts);
            Time(
                hilbert ? "inverse, Hilbert" : "inverse, decimals", n, [&] { ws.BitBtn3Click(); },
                [&] {
                    RationalMatrix inverse(n, n);
                    Exact(n, n, texts).Invert(inverse);
                });
        }
    }
    // The product's largest checked square: 16 rows of it within kCheckedProductStepOps.
    for (int n : {8, 40, 79}) {
        const auto a = Decimals(n, n, random), b = Decimals(n, n, random);
        for (SizeBar* bar : {&ws.ScrollBar5, &ws.ScrollBar6, &ws.ScrollBar7})
            bar->SetPosition(n);
        ws.StringGrid6.SetBlock(1, 1, n, n, a);
        ws.StringGrid7.SetBlock(1, 1, n, n, b);
        Time(
            "product, decimals", n, [&] { ws.BitBtn4Click(); },
            [&] {
                RationalMatrix product(n, n);
                RationalMatrix::Multiply(Exact(n, n, a), Exact(n, n, b), product);
            });
    }
    return 0;
}
