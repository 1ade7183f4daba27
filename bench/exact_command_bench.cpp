// The exact determinant and inverse commands (cell texts in, result texts out, on the worker
// thread and, for heavy matrices, in a child process that a cancel can end) against one bare
// FLINT call on the same matrix, at orders 100 and 200 on integers -99..99 and at 100 on
// ten-digit decimals: best wall seconds of a few rounds taken in turns. Run it pinned to a core
// kept free of other work (taskset -c N): the children of the launcher are not this process's,
// so their CPU time cannot be counted here. Then where the command's time goes: copying and
// reading the texts, the FLINT call in place and on the worker, writing the result texts; and
// what starting a child costs against the memory the process holds, from the launcher and
// forked from the process itself.

#include "console_dialogs.h"
#include "numbers/cell_number.h"
#include "numbers/display_format.h"
#include "numbers/number_text.h"
#include "rational.h"
#include "rational_matrix.h"
#include "stoppable_call.h"
#include "workspace.h"

#include "bench_support.h"

#include <flint/fmpq_mat.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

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

// The texts read exactly, as the command reads them.
RationalMatrix ReadExact(const std::vector<std::string>& texts, int n)
{
    RationalMatrix matrix(n, n);
    for (int i = 0; i < n * n; ++i)
        matrix.Set(i / n, i % n, ExactCellNumber(texts[static_cast<std::size_t>(i)]));
    return matrix;
}

// The same into a bare FLINT matrix.
void ToFlint(const std::vector<std::string>& texts, fmpq_mat_t matrix, int n)
{
    for (int i = 0; i < n * n; ++i) {
        const Rational value = ExactCellNumber(texts[static_cast<std::size_t>(i)]);
        const std::string text = value.Text();
        fmpq_set_str(fmpq_mat_entry(matrix, i / n, i % n), text.c_str(), 10);
    }
}

// The best wall seconds of a piece of work over the rounds. The children of the launcher are
// not this process's, so their CPU time cannot be counted here: on the bench core, kept free
// of other work, the wall time is the figure.
struct Best {
    double wall = 1e300;
    void Add(const auto& work) { wall = std::min(wall, WallSeconds(work)); }
};

void PrintLine(const char* command, const char* matrix, int n, const Best& bare, const Best& whole,
               const char* baseline, const char* note)
{
    std::printf("%-4s %-8s %5d %9.4f %9.4f %6.2f  against %s %s\n", command, matrix, n, bare.wall,
                whole.wall, whole.wall / bare.wall, baseline, note);
}

struct Case {
    int n;
    bool decimals;
};
constexpr int kRounds = 5;

void RunCase(const Case c)
{
    // As the program does first in main.
    StartCallLauncher();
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

    Best bareDet, commandDet, bareInv, commandInv;
    for (int round = 0; round < kRounds; ++round) {
        bareDet.Add([&] { fmpq_mat_det(det, a); });
        commandDet.Add([&] { ws.ComputeDeterminant(); });
        bareInv.Add([&] { fmpq_mat_inv(inverse, a); });
        commandInv.Add([&] { ws.ComputeInverse(); });
    }
    char* detText = fmpq_get_str(nullptr, 10, det);
    const bool same = ws.Edit1 == detText;
    flint_free(detText);
    const char* matrix = c.decimals ? "decimal" : "integer";
    PrintLine("det", matrix, c.n, bareDet, commandDet, "fmpq_mat_det", same ? "same" : "DIFFERENT");
    PrintLine("inv", matrix, c.n, bareInv, commandInv, "fmpq_mat_inv", "");

    // The command's parts. Under a stop request, as on the worker, a call too heavy to end
    // sooner than a child starts runs in a child.
    Best copy, read, detInPlace, detOnWorker, invInPlace, invOnWorker, resultTexts, write;
    for (int round = 0; round < kRounds; ++round) {
        copy.Add([&] { (void)ws.StringGrid4.Block(1, 1, c.n, c.n); });
        read.Add([&] { (void)ReadExact(texts, c.n); });
        const RationalMatrix m = ReadExact(texts, c.n);
        detInPlace.Add([&] { (void)m.Determinant(); });
        detOnWorker.Add([&] {
            const ScopedStopRequest never([] { return false; });
            (void)m.Determinant();
        });
        RationalMatrix result(c.n, c.n);
        invInPlace.Add([&] { m.Invert(result); });
        invOnWorker.Add([&] {
            const ScopedStopRequest never([] { return false; });
            m.Invert(result);
        });
        std::vector<std::string> written;
        resultTexts.Add([&] { written = result.Texts(); });
        write.Add([&] { ws.StringGrid5.SetBlock(1, 1, c.n, c.n, std::move(written)); });
    }
    std::printf("     parts (wall): cell texts copied %.4f, read %.4f, det %.4f / under a stop "
                "request %.4f, inv %.4f / under a stop request %.4f, inverse's texts %.4f, "
                "written to the grid %.4f\n",
                copy.wall, read.wall, detInPlace.wall, detOnWorker.wall, invInPlace.wall,
                invOnWorker.wall, resultTexts.wall, write.wall);
    fmpq_clear(det);
    fmpq_mat_clear(inverse);
    fmpq_mat_clear(a);
}

} // namespace

int main()
{
    StartCallLauncher();
    DecimalSeparator = '.';
    std::printf("exact commands: the command against one bare FLINT call on the same matrix\n");
    std::printf("%-4s %-8s %5s %9s %9s %6s\n", "", "matrix", "order", "bare s", "cmd s", "ratio");
    // Each case in a process of its own: starting a child costs in proportion to the memory
    // the process holds, and the cases before would swell it.
    for (const Case c : {Case{100, false}, Case{200, false}, Case{100, true}}) {
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            RunCase(c);
            std::fflush(stdout);
            _exit(0);
        }
        waitpid(pid, nullptr, 0);
    }

    std::printf("a call that FLINT returns at once (the determinant of a 1 x 1 matrix of 20000 "
                "digits), in a child, against the memory the process holds (wall s):\n"
                "          from the launcher   forked from the process\n");
    std::vector<std::vector<char>> held;
    RationalMatrix one(1, 1);
    one.Set(0, 0, Rational::FromDecimal(false, std::string(20000, '7'), 0));
    const auto timeCall = [&one] {
        Best call;
        for (int round = 0; round < 5; ++round)
            call.Add([&] {
                const ScopedStopRequest never([] { return false; });
                (void)one.Determinant();
            });
        return call;
    };
    for (const int megabytes : {0, 100, 400}) {
        while (static_cast<int>(held.size()) < megabytes)
            held.emplace_back(std::size_t{1} << 20, '\1');
        const Best launched = timeCall();
        std::printf("  %3d MB: %.4f              ", megabytes, launched.wall);
        std::fflush(stdout);
        // A fork of this process holds the same memory and has no launcher of its own.
        const pid_t pid = fork();
        if (pid == 0) {
            const Best forked = timeCall();
            std::printf("%.4f\n", forked.wall);
            std::fflush(stdout);
            _exit(0);
        }
        waitpid(pid, nullptr, 0);
    }
    return 0;
}
