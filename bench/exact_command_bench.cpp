// The exact determinant and inverse commands (cell texts in, result texts out, on the worker
// thread and, for heavy matrices, in a child process that a cancel can end) against one bare
// FLINT call on the same matrix, at orders 100 and 200 on integers -99..99 and at 100 on
// ten-digit decimals. Wall seconds, best of a few rounds taken in turns.

#include "console_dialogs.h"
#include "numbers/cell_number.h"
#include "numbers/display_format.h"
#include "numbers/number_text.h"
#include "rational.h"
#include "workspace.h"

#include "bench_support.h"

#include <flint/fmpq_mat.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(int n, bool decimals, std::mt19937_64& random)
{
    std::vector<std::string> texts(static_cast<std::size_t>(n) * n);
    for (std::string& text : texts) {
        const long value = static_cast<long>(random() % 199) - 99;
        text = decimals ? std::to_string(value) + "." +
                              std::to_string(1000000000 + random() % 999999999).substr(1)
                        : std::to_string(value);
    }
    return texts;
}

// The texts read exactly, as the command reads them, into a FLINT matrix.
void ToFlint(const std::vector<std::string>& texts, fmpq_mat_t matrix, int n)
{
    for (int i = 0; i < n * n; ++i) {
        const Rational value = ExactCellNumber(texts[static_cast<std::size_t>(i)]);
        const std::string text = value.Text();
        fmpq_set_str(fmpq_mat_entry(matrix, i / n, i % n), text.c_str(), 10);
    }
}

} // namespace

int main()
{
    DecimalSeparator = '.';
    std::printf("exact commands (wall s): the command against one bare FLINT call on the same "
                "matrix\n");
    std::printf("%-8s %-8s %5s %10s %10s %8s\n", "command", "matrix", "order", "bare", "command",
                "ratio");
    struct Case {
        int n;
        bool decimals;
    };
    for (const Case c : {Case{100, false}, Case{200, false}, Case{100, true}}) {
        std::ostringstream err;
        ConsoleDialogs dialogs(err, false);
        Workspace ws(dialogs);
        ws.Display.FWyswWart = kExactMode;
        for (SizeBar* bar : ws.SizeBars())
            bar->SetMax(c.n);
        ws.LayOutAllTabs();
        ws.ScrollBar1.SetPosition(c.n);
        ws.ScrollBar4.SetPosition(c.n);
        std::mt19937_64 random(static_cast<unsigned>(c.n + c.decimals));
        const std::vector<std::string> texts = Texts(c.n, c.decimals, random);
        ws.StringGrid1.SetBlock(1, 1, c.n, c.n, texts);
        ws.StringGrid4.SetBlock(1, 1, c.n, c.n, texts);
        fmpq_mat_t a, inverse;
        fmpq_mat_init(a, c.n, c.n);
        fmpq_mat_init(inverse, c.n, c.n);
        ToFlint(texts, a, c.n);
        fmpq_t det;
        fmpq_init(det);

        double bareDet = 1e300, commandDet = 1e300, bareInv = 1e300, commandInv = 1e300;
        for (int round = 0; round < 3; ++round) {
            bareDet = std::min(bareDet, WallSeconds([&] { fmpq_mat_det(det, a); }));
            commandDet = std::min(commandDet, WallSeconds([&] { ws.ComputeDeterminant(); }));
            bareInv = std::min(bareInv, WallSeconds([&] { fmpq_mat_inv(inverse, a); }));
            commandInv = std::min(commandInv, WallSeconds([&] { ws.ComputeInverse(); }));
        }
        char* detText = fmpq_get_str(nullptr, 10, det);
        const bool same = ws.Edit1 == detText;
        flint_free(detText);
        const char* matrix = c.decimals ? "decimal" : "integer";
        std::printf("%-8s %-8s %5d %10.4f %10.4f %8.2f %s\n", "det", matrix, c.n, bareDet,
                    commandDet, commandDet / bareDet, same ? "same" : "DIFFERENT");
        std::printf("%-8s %-8s %5d %10.4f %10.4f %8.2f\n", "inv", matrix, c.n, bareInv, commandInv,
                    commandInv / bareInv);
        fmpq_clear(det);
        fmpq_mat_clear(inverse);
        fmpq_mat_clear(a);
    }
    return 0;
}
