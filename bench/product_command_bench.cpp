// The product command from the click to the written result texts (reading the factor cells,
// the arithmetic, the result texts, the write into the result grid) against its bare
// arithmetic on the same values, both on every core, in one run. The window's repaint is not
// part of it: this runs on the model alone.

#include "bench_support.h"
#include "dialogs.h"
#include "matrix_block.h"
#include "number_text.h"
#include "product.h"
#include "workspace.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Cell-like texts: a few digits with a decimal part, both signs.
std::vector<std::string> Texts(int n, std::mt19937_64& random)
{
    std::vector<std::string> texts(static_cast<std::size_t>(n) * n);
    for (std::string& t : texts)
        t = std::to_string(static_cast<int>(random() % 2001) - 1000) + "." +
            std::to_string(random() % 1000);
    return texts;
}

} // namespace

int main()
{
    DecimalSeparator = '.';
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    for (int n : {400, 800}) {
        SilentDialogs dialogs;
        Workspace ws(dialogs);
        ws.Display.FWyswWart = 1;
        for (SizeBar* bar : {&ws.ScrollBar5, &ws.ScrollBar6, &ws.ScrollBar7}) {
            bar->SetMax(n);
            bar->SetPosition(n);
        }
        std::mt19937_64 random(static_cast<unsigned>(n));
        const std::vector<std::string> a = Texts(n, random), b = Texts(n, random);
        ws.StringGrid6.SetBlock(1, 1, n, n, a);
        ws.StringGrid7.SetBlock(1, 1, n, n, b);

        MatrixBlock x = MatrixBlock::AllocRows(n, n), y = MatrixBlock::AllocRows(n, n),
                    r = MatrixBlock::AllocRows(n, n);
        for (int i = 0; i < n * n; ++i) {
            x.Rows()[i / n][i % n] = ParseNumber(a[i]);
            y.Rows()[i / n][i % n] = ParseNumber(b[i]);
        }
        // The two take turns, so a busy neighbour slows both alike; the best run counts.
        double command = 1e300, bare = 1e300;
        const int rounds = n <= 400 ? 7 : 4;
        for (int round = 0; round < rounds; ++round) {
            command = std::min(command, WallSeconds([&] { ws.BitBtn4Click(); }));
            bare = std::min(bare, WallSeconds([&] {
                                MultiplyMatrices(x.Rows(), y.Rows(), r.Rows(), n, n, n, threads);
                            }));
        }
        const bool same = ws.StringGrid8.Cell(n, n) == ws.FormatResult(r.Rows()[n - 1][n - 1]);
        std::printf("product command %d: click to written texts %.0f ms, bare arithmetic %.0f ms, "
                    "ratio %.2f, same last cell: %s\n",
                    n, 1e3 * command, 1e3 * bare, command / bare, same ? "yes" : "NO");
    }
    return 0;
}
