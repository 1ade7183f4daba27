#include "commands/worker_thread.h"
#include "errors.h"
#include "fake_dialogs.h"
#include "fp_status.h"
#include "grid_rows.h"
#include "numbers/number_text.h"
#include "scoped_separator.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <concepts>
#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Status = ComputeOutcome::Status;

const std::string kZeroDeterminant =
    "Wyznacznik macierzy jest równy 0\nNie można obliczyć dla tej macierzy macierzy odwrotnej";
const std::string kNoPivot = "Macierzy nie mozna odwrocic.";

Rows Square(int n, const std::function<std::string(int, int)>& rule)
{
    Rows rows(n, std::vector<std::string>(n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            rows[r][c] = rule(r, c);
    return rows;
}

// Upper triangular, 1..n on the diagonal, a tenth above it: no shortcut, a quick expansion.
Rows Triangular(int n)
{
    return Square(n, [](int r, int c) {
        return c < r ? std::string("0") : c == r ? std::to_string(r + 1) : std::string("0.1");
    });
}

// Order 200: the floating-point product and inverse leave the calling thread.
constexpr int kLarge = 200;

Rows LargeDiagonal(const std::string& corner)
{
    Rows rows = Square(kLarge, [](int r, int c) { return r == c ? "900" : "0.5"; });
    rows[0][0] = corner;
    return rows;
}

// A case's cells, written out or built when the case runs: the large ones built up front would
// cost every start of the test program (one per test case under ctest) tenths of a second.
class Cells {
public:
    Cells() = default;
    Cells(std::initializer_list<std::vector<std::string>> rows) : Cells(Rows(rows)) {}
    Cells(Rows rows) : m_make([rows = std::move(rows)] { return rows; }) {}
    template <std::invocable F> Cells(F make) : m_make(std::move(make)) {}
    Rows operator()() const { return m_make ? m_make() : Rows{}; }

private:
    std::function<Rows()> m_make;
};

Cells LargeDiagonalCells(const std::string& corner)
{
    return [corner] { return LargeDiagonal(corner); };
}

enum class Command { Determinant, Inverse, Product };

struct OutcomeCase {
    const char* name;
    Command command;
    bool exact;
    Cells a;
    Cells b;                  // the product's second factor
    std::deque<bool> answers; // to the question before a long expansion
    bool cancel;              // the user cancels long work at once
    Status status;
    std::string message;
    int zeroed; // cells read as "0"
};

class Outcome : public testing::TestWithParam<OutcomeCase> {
protected:
    void SetUp() override
    {
        ws.Display.FWyswWart = GetParam().exact ? kExactMode : 1;
        for (SizeBar* bar : ws.SizeBars())
            bar->SetMax(kLarge);
        ws.WriteCornerTexts();
        ws.LayOutAllTabs();
    }
    void TearDown() override { ClearFpErrors(); }

    ComputeOutcome Run(const OutcomeCase& c)
    {
        const Rows a = c.a();
        const Rows b = c.b();
        const int n = static_cast<int>(a.size());
        switch (c.command) {
        case Command::Determinant:
            ws.ScrollBar1.SetPosition(n);
            FillRows(ws.StringGrid1, a);
            return ws.ComputeDeterminant();
        case Command::Inverse:
            ws.ScrollBar4.SetPosition(n);
            FillRows(ws.StringGrid4, a);
            return ws.ComputeInverse();
        case Command::Product:
            ws.ScrollBar6.SetPosition(n);
            ws.ScrollBar5.SetPosition(static_cast<int>(b.size()));
            ws.ScrollBar7.SetPosition(static_cast<int>(b[0].size()));
            FillRows(ws.StringGrid6, a);
            FillRows(ws.StringGrid7, b);
            return ws.ComputeProduct();
        }
        throw std::logic_error("no such command");
    }

    ScopedDecimalSeparator separator{'.'};
    FakeDialogs dialogs;
    Workspace ws{dialogs};
};

// The message the user saw last, box or plain.
std::string LastMessage(const FakeDialogs& dialogs)
{
    if (!dialogs.plain.empty())
        return dialogs.plain.back();
    return dialogs.messages.empty() ? "" : dialogs.messages.back().text;
}

TEST_P(Outcome, TellsWhatTheCommandCameTo)
{
    const OutcomeCase& c = GetParam();
    dialogs.yesNoAnswers = c.answers;
    dialogs.cancelLongWork = c.cancel;
    ws.Edit1 = "old";
    const ComputeOutcome outcome = Run(c);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(static_cast<int>(outcome.zeroed.size()), c.zeroed);
    for (const ZeroedCell& cell : outcome.zeroed)
        EXPECT_EQ(cell.grid->Cell(cell.col, cell.row), "0");
    // The cells are handed to the window once, as the outcome names them.
    EXPECT_EQ(ws.TakeZeroedCells(), outcome.zeroed);
    // A refusal is the last message shown; a cancel shows none.
    if (c.status == Status::Failed) {
        EXPECT_EQ(LastMessage(dialogs), c.message);
    } else if (c.status == Status::Cancelled) {
        EXPECT_EQ(LastMessage(dialogs), "");
    }
    // A command that is not done writes no result.
    if (c.command == Command::Determinant) {
        EXPECT_EQ(ws.Edit1 == "old", c.status != Status::Done) << ws.Edit1;
    }
}

const OutcomeCase kOutcomeCases[] = {
    {"DeterminantDone",
     Command::Determinant,
     false,
     {{"1", "x"}, {"3", "4"}},
     {},
     {},
     false,
     Status::Done,
     "",
     1},
    {"DeterminantDeclinedKeepsItsZeros",
     Command::Determinant,
     false,
     [] {
         Rows rows = Triangular(13);
         rows[12][0] = "x";
         return rows;
     },
     {},
     {false},
     false,
     Status::Cancelled,
     "",
     1},
    {"DeterminantCancelled",
     Command::Determinant,
     false,
     Triangular(14),
     {},
     {true},
     true,
     Status::Cancelled,
     "",
     0},
    {"ExactDeterminantDone",
     Command::Determinant,
     true,
     {{"1/2", "?"}, {"0", "1"}},
     {},
     {},
     false,
     Status::Done,
     "",
     1},
    {"InverseDone",
     Command::Inverse,
     false,
     {{"4", "7"}, {"2", "6"}},
     {},
     {},
     false,
     Status::Done,
     "",
     0},
    {"InverseOfZeroDeterminantFails",
     Command::Inverse,
     false,
     {{"1", "2"}, {"2", "4"}},
     {},
     {},
     false,
     Status::Failed,
     kZeroDeterminant,
     0},
    {"InverseWithoutPivotFails",
     Command::Inverse,
     false,
     {{"3", "1"}, {"7", "2.3333333333333333334778936229934543371200561523"}},
     {},
     {},
     false,
     Status::Failed,
     kNoPivot,
     0},
    {"LargeInverseDone",
     Command::Inverse,
     false,
     LargeDiagonalCells("x"),
     {},
     {},
     false,
     Status::Done,
     "",
     1},
    {"LargeSingularInverseFails",
     Command::Inverse,
     false,
     [] {
         Rows rows = LargeDiagonal("x");
         rows[1] = rows[2];
         return rows;
     },
     {},
     {},
     false,
     Status::Failed,
     kZeroDeterminant,
     1},
    // The cells read before the cancel become "0", the rest stay as they are.
    {"LargeInverseCancelled",
     Command::Inverse,
     false,
     LargeDiagonalCells("y"),
     {},
     {},
     true,
     Status::Cancelled,
     "",
     1},
    {"ExactSingularInverseFails",
     Command::Inverse,
     true,
     {{"1/2", "1"}, {"1", "2"}},
     {},
     {},
     false,
     Status::Failed,
     kZeroDeterminant,
     0},
    {"ExactLargeInverseCancelled",
     Command::Inverse,
     true,
     [] {
         Rows rows = Square(60, [](int r, int c) { return r == c ? "2" : "0"; });
         rows[59][1] = "x";
         return rows;
     },
     {},
     {},
     true,
     Status::Cancelled,
     "",
     1},
    {"ProductDone",
     Command::Product,
     false,
     {{"a", "1"}},
     {{"2"}, {"b"}},
     {},
     false,
     Status::Done,
     "",
     2},
    {"LargeProductCancelled",
     Command::Product,
     false,
     LargeDiagonalCells("1"),
     LargeDiagonalCells("z"),
     {},
     true,
     Status::Cancelled,
     "",
     0},
    {"ExactProductDone",
     Command::Product,
     true,
     {{"1", "1"}},
     {{"-"}, {"1/3"}},
     {},
     false,
     Status::Done,
     "",
     1},
};

INSTANTIATE_TEST_SUITE_P(Commands, Outcome, testing::ValuesIn(kOutcomeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An error is no outcome: it is thrown, after the cells read so far became "0" and the status
// line says so.
TEST(OutcomeOfError, ThrowsAfterWritingTheZeros)
{
    const ScopedDecimalSeparator separator('.');
    FakeDialogs dialogs;
    Workspace ws{dialogs};
    ws.WriteCornerTexts();
    ws.LayOutAllTabs();
    ws.ScrollBar1.SetPosition(2);
    FillRows(ws.StringGrid1, {{"1E3000", "q"}, {"0", "1E3000"}});
    EXPECT_THROW(ws.ComputeDeterminant(), EOverflow);
    ClearFpErrors();
    EXPECT_EQ(ws.StringGrid1.Cell(2, 1), "0");
    EXPECT_EQ(ws.StatusLine, "Komórka A(1,2) nie zawierała liczby – przyjęto 0.");
}

// ---- The worker thread both front ends run long work on -----------------------------------

TEST(WorkerThread, HandsBackTheWorksExceptionAndItsCancel)
{
    {
        WorkerThread worker([](TaskProgress&) { throw EOverflow("Floating point overflow"); });
        EXPECT_THROW(worker.Finish(), EOverflow);
    }
    {
        WorkerThread worker([](TaskProgress& progress) {
            while (!progress.Cancelled())
                progress.SetDone(progress.Done() + 1);
        });
        EXPECT_FALSE(worker.WaitFor(std::chrono::milliseconds(10)));
        worker.Progress().Cancel();
        EXPECT_FALSE(worker.Finish());
        EXPECT_TRUE(worker.Ended());
    }
    {
        WorkerThread worker([](TaskProgress& progress) { progress.SetTotal(3); });
        EXPECT_TRUE(worker.WaitFor(std::chrono::seconds(60)));
        EXPECT_TRUE(worker.Finish());
        EXPECT_EQ(worker.Progress().Total(), 3u);
    }
}

// Left while its work runs (its owner threw), the worker is cancelled and waited for.
TEST(WorkerThread, CancelsAndJoinsWhenLeftEarly)
{
    std::atomic<bool> sawCancel{false};
    {
        WorkerThread worker([&](TaskProgress& progress) {
            while (!progress.Cancelled()) {
            }
            sawCancel = true;
        });
    }
    EXPECT_TRUE(sawCancel);
}

} // namespace
