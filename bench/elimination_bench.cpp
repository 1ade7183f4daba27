// Solve and reduced row echelon form of [A | b] against FLINT's own fmpq_mat_solve and
// fmpq_mat_rref on the same matrices in the same run, and against python3-sympy (a child
// process under a time limit): orders 20, 100 and 400, small integers (-9 .. 9) and 10-digit
// decimals (-0.9999999999 .. 0.9999999999); random square systems, so non-singular, with one
// right-hand side. "solve" and "rref" are the commands' results (unobserved); "steps" is the
// reduced form by reported row operations, what the working costs (its observer only counts).
// CPU seconds of this thread for ours and FLINT's (the best of the rounds); wall seconds for
// sympy. Ours runs under a checkpoint that stops it at the time limit, shown as "> limit".
// "tab" is the window's "Rozwiąż układ" on the same system, whole: the cell texts read, the
// solve, the results written in the automatic format (CPU s, one round).

#include "bench_support.h"
#include "linear_system.h"
#include "numbers/cell_number.h"
#include "numbers/number_text.h"
#include "silent_dialogs.h"
#include "workspace.h"

#include "flint_access.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string RandomText(bool decimals, std::mt19937& random)
{
    if (!decimals)
        return std::to_string(std::uniform_int_distribution<int>(-9, 9)(random));
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text = std::uniform_int_distribution<int>(0, 1)(random) ? "-0." : "0.";
    for (int i = 0; i < 10; ++i)
        text += static_cast<char>('0' + digit(random));
    return text;
}

// n x (n + 1): [A | b].
std::vector<std::string> RandomSystem(int n, bool decimals, std::mt19937& random)
{
    std::vector<std::string> texts;
    for (int i = 0; i < n * (n + 1); ++i)
        texts.push_back(RandomText(decimals, random));
    return texts;
}

void SetFlint(fmpq_mat_struct* m, int r, int c, const std::string& text)
{
    const std::string plain = ExactCellNumber(text).Text();
    fmpq_set_str(fmpq_mat_entry(m, r, c), plain.c_str(), 10);
}

std::string Seconds(double s, double limit)
{
    char text[32];
    if (s < 0)
        std::snprintf(text, sizeof text, "> %.0f", limit);
    else
        std::snprintf(text, sizeof text, "%.4f", s);
    return text;
}

std::string Ratio(double s, double flint)
{
    char text[32];
    if (s < 0)
        return "-";
    std::snprintf(text, sizeof text, "%.2f", s / flint);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const double limit = argc > 1 ? std::atof(argv[1]) : 120;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    DecimalSeparator = '.';
    std::mt19937 random(2026);
    const std::string path = "/tmp/tabulon_elimination_bench_" + std::to_string(getpid());

    std::printf("solve and rref of [A | b], ours and FLINT's (CPU s, best of %d), %s (s);"
                " limit %.0f s\n",
                rounds, SympyName().c_str(), limit);
    std::printf("%-8s %5s | %9s %9s %6s %9s | %9s %9s %6s %9s | %9s | %9s\n", "matrix", "order",
                "solve", "flint", "ratio", "sympy", "rref", "flint", "ratio", "sympy", "steps",
                "tab");
    for (bool decimals : {false, true}) {
        for (int n : {20, 100, 400}) {
            const auto texts = RandomSystem(n, decimals, random);
            ExactMatrix a(n, n), b(n, 1), ab(n, n + 1);
            ScopedFmpqMat fa(n, n), fb(n, 1), fab(n, n + 1);
            for (int r = 0; r < n; ++r)
                for (int c = 0; c <= n; ++c) {
                    const std::string& t = texts[static_cast<std::size_t>(r) * (n + 1) + c];
                    (c < n ? a.At(r, c) : b.At(r, 0)) = ExactCellNumber(t);
                    ab.At(r, c) = ExactCellNumber(t);
                    SetFlint(c < n ? fa.get() : fb.get(), r, c < n ? c : 0, t);
                    SetFlint(fab.get(), r, c, t);
                }
            // Our runs stop at the limit through the checkpoint, as a user's cancel would.
            const auto ours = [&](auto work) {
                double best = -1;
                for (int i = 0; i < rounds; ++i) {
                    const auto start = std::chrono::steady_clock::now();
                    EliminationWatch watch;
                    watch.checkpoint = [&](std::uint64_t, std::uint64_t) {
                        return std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                                             start)
                                   .count() < limit;
                    };
                    bool finished = true;
                    const double s = ThreadCpuSeconds([&] { finished = work(watch); });
                    if (!finished)
                        return -1.0;
                    best = best < 0 ? s : std::min(best, s);
                }
                return best;
            };
            const auto flint = [&](auto work) {
                double best = -1;
                for (int i = 0; i < rounds; ++i) {
                    const double s = ThreadCpuSeconds(work);
                    best = best < 0 ? s : std::min(best, s);
                }
                return best;
            };
            const double solve = ours([&](const EliminationWatch& w) {
                const auto set = SolveLinearSystem(a, b, w);
                if (set && !set->Unique())
                    std::printf("unexpected: not one solution\n");
                return set.has_value();
            });
            const double flintSolve = flint([&] {
                ScopedFmpqMat x(n, 1);
                if (!fmpq_mat_solve(x.get(), fa.get(), fb.get()))
                    std::printf("unexpected: singular\n");
            });
            const double rref =
                ours([&](const EliminationWatch& w) { return ReducedEchelon(ab, w).has_value(); });
            const double steps = ours([&](EliminationWatch w) {
                std::size_t count = 0;
                w.observer = [&count](const RowOperation&, const ExactMatrix&) { ++count; };
                return ReducedEchelon(ab, w).has_value() && count > 0;
            });
            const double flintRref = flint([&] {
                ScopedFmpqMat reduced(n, n + 1);
                fmpq_mat_rref(reduced.get(), fab.get());
            });
            SilentDialogs dialogs;
            Workspace ws(dialogs);
            ws.Display.FWyswWart = 1; // automatic
            ws.SetLargestSize(n);
            ws.ScrollBar8.SetPosition(n);
            ws.ScrollBar9.SetPosition(n);
            for (int r = 0; r < n; ++r)
                for (int c = 0; c <= n; ++c)
                    (c < n ? ws.StringGrid9 : ws.StringGrid10)
                        .SetCell(c < n ? c + 1 : 1, r + 1,
                                 texts[static_cast<std::size_t>(r) * (n + 1) + c]);
            const double tab = ThreadCpuSeconds([&] { ws.ComputeSolve(); });
            {
                std::ofstream out(path);
                for (const auto& t : texts)
                    out << t << '\n';
            }
            const auto sympy = SympySeconds(
                path, n, n + 1, {"lambda: A.gauss_jordan_solve(b)", "M.rref"}, limit,
                "A, b = M[:, :" + std::to_string(n) + "], M[:, " + std::to_string(n) + "]");
            const double sympySolve = sympy[0], sympyRref = sympy[1];
            std::printf("%-8s %5d | %9s %9.4f %6s %9s | %9s %9.4f %6s %9s | %9s | %9.4f\n",
                        decimals ? "decimal" : "integer", n, Seconds(solve, limit).c_str(),
                        flintSolve, Ratio(solve, flintSolve).c_str(),
                        Seconds(sympySolve, limit).c_str(), Seconds(rref, limit).c_str(), flintRref,
                        Ratio(rref, flintRref).c_str(), Seconds(sympyRref, limit).c_str(),
                        Seconds(steps, limit).c_str(), tab);
            std::fflush(stdout);
        }
    }
    std::remove(path.c_str());
    return 0;
}
