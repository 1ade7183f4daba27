#include "cli_arguments.h"
#include "fake_dialogs.h"
#include "grid_rows.h"
#include "linear_system_cases.h"
#include "numbers/number_text.h"
#include "scoped_separator.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// The linear system tab: its two buttons on the table of systems in every display mode, the
// headers and marks they write, and what they do with cells that are no number, with an
// inconsistent system and with long work.

namespace {

Rows ParseRows(const std::string& text)
{
    Rows rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        rows.emplace_back();
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            rows.back().push_back(cell);
    }
    return rows;
}

// The value cells as the command line prints them: tab-separated rows.
std::string TextOf(const CellGrid& grid)
{
    std::string text;
    for (const auto& row : RowsOf(grid)) {
        for (std::size_t c = 0; c < row.size(); ++c)
            text += (c > 0 ? "\t" : "") + row[c];
        text += "\n";
    }
    return text;
}

std::vector<std::string> HeaderRow(const CellGrid& grid)
{
    std::vector<std::string> headers;
    for (int c = 0; c < grid.ColCount(); ++c)
        headers.push_back(grid.Cell(c, 0));
    return headers;
}

class SystemTab : public testing::Test {
protected:
    void SetUp() override
    {
        ws.Display = *ParseArguments({"rref", "A", "--format", "auto"}).format;
        ws.LayOutAllTabs();
    }

    // Sizes the tab to the system through its bars and types it in.
    void Enter(const Rows& a, const Rows& b)
    {
        ws.ScrollBar8.SetPosition(static_cast<int>(a.size()));
        ws.ScrollBar9.SetPosition(static_cast<int>(a[0].size()));
        ws.ScrollBar10.SetPosition(static_cast<int>(b[0].size()));
        FillRows(ws.StringGrid9, a);
        FillRows(ws.StringGrid10, b);
    }

    const ScopedDecimalSeparator point{'.'};
    FakeDialogs dialogs;
    Workspace ws{dialogs};
};

TEST_F(SystemTab, BothButtonsMatchTheIndependentTableInEveryDisplayMode)
{
    for (const SystemCase& c : kSystems)
        for (std::size_t mode = 0; mode < kFormats.size(); ++mode) {
            SCOPED_TRACE(std::string(c.name) + " in " + kFormats[mode]);
            ws.Display = *ParseArguments({"rref", "A", "--format", kFormats[mode]}).format;
            Enter(ParseRows(c.a), ParseRows(c.b));
            ws.StringGrid11.SetCell(1, 1, "stale");

            const ComputeOutcome solved = ws.ComputeSolve();
            EXPECT_EQ(ws.StatusLine, c.sentence);
            if (*c.solution[mode]) {
                EXPECT_EQ(solved.status, ComputeOutcome::Status::Done);
                EXPECT_EQ(TextOf(ws.StringGrid11), c.solution[mode]);
            } else {
                // Nothing is written to X; the sentence is the whole answer.
                EXPECT_EQ(solved.status, ComputeOutcome::Status::Failed);
                EXPECT_EQ(solved.message, c.sentence);
                EXPECT_EQ(ws.StringGrid11.Cell(1, 1), "stale");
            }

            EXPECT_EQ(ws.ComputeRankAndEchelon().status, ComputeOutcome::Status::Done);
            EXPECT_EQ(TextOf(ws.StringGrid11), c.reduced[mode]);
            EXPECT_NE(ws.RankLabel.find("rząd [A|B] = " + std::to_string(c.rank) + "."),
                      std::string::npos)
                << ws.RankLabel;
        }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SystemTab, SolutionHeadersNameX0AndTheParametersAndRowsTheUnknowns)
{
    // x + y + z = 1, 2x + 2y + 2z = 2 (and 4): one pivot, two free unknowns, two right-hand sides.
    Enter({{"1", "1", "1"}, {"2", "2", "2"}}, {{"1", "2"}, {"2", "4"}});
    ws.ComputeSolve();
    EXPECT_EQ(HeaderRow(ws.StringGrid11),
              (std::vector<std::string>{"X", "x0(1)", "x0(2)", "t1", "t2"}));
    EXPECT_EQ(ws.StringGrid11.Cell(0, 1), "x1");
    EXPECT_EQ(ws.StringGrid11.Cell(0, 3), "x3");
    EXPECT_EQ(ws.Shape(ws.StringGrid11).rows, 3);
    EXPECT_EQ(ws.Shape(ws.StringGrid11).cols, 4);
    EXPECT_EQ(ws.StatusLine, "Układ ma nieskończenie wiele rozwiązań: x = x0 + t1·v1 + t2·v2.");
    EXPECT_EQ(ws.RankLabel, "rząd A = 1, rząd [A|B] = 1.");
}

TEST_F(SystemTab, EchelonFormMarksItsPivotColumns)
{
    Enter({{"0", "2", "4"}, {"0", "1", "2"}, {"1", "0", "1"}}, {{"2"}, {"3"}, {"1"}});
    ws.ComputeRankAndEchelon();
    // Pivots in x1, x2 and b: the first two equations contradict each other.
    EXPECT_EQ(HeaderRow(ws.StringGrid11),
              (std::vector<std::string>{"X", "x1*", "x2*", "x3", "b*"}));
    EXPECT_EQ(ws.RankLabel, "rząd A = 2, rząd [A|B] = 3.");
    // The row headers of an earlier solution do not stay when the shape is the same.
    Enter({{"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}}, {{"1"}, {"2"}, {"3"}});
    ws.ComputeSolve();
    ws.ComputeRankAndEchelon();
    EXPECT_EQ(ws.StringGrid11.Cell(0, 1), "(1)");
}

TEST_F(SystemTab, CellsThatAreNoNumberBecomeZeroAndTheFootLineSaysBoth)
{
    Enter({{"2", "abc"}, {"0", "1"}}, {{"4"}, {""}});
    ws.ComputeSolve();
    EXPECT_EQ(ws.StringGrid9.Cell(2, 1), "0");
    EXPECT_EQ(ws.StringGrid10.Cell(1, 2), "0");
    EXPECT_EQ(TextOf(ws.StringGrid11), "2\n0\n");
    EXPECT_EQ(ws.StatusLine.rfind("Układ ma dokładnie jedno rozwiązanie. ", 0), 0u)
        << ws.StatusLine;
    EXPECT_NE(ws.StatusLine.find("A(1,2)"), std::string::npos) << ws.StatusLine;
    EXPECT_EQ(ws.TakeZeroedCells().size(), 2u);
}

TEST_F(SystemTab, LargeSystemsRunBehindTheProgressDialogAndACancelWritesNothing)
{
    ws.SetLargestSize(100);
    const int n = 60;
    Rows a(n, std::vector<std::string>(n, "0"));
    Rows b(n, std::vector<std::string>(1, "1"));
    for (int i = 0; i < n; ++i)
        a[i][i] = "2";
    Enter(a, b);
    ws.StringGrid11.SetCell(1, 1, "stale");
    dialogs.cancelLongWork = true;
    EXPECT_EQ(ws.ComputeSolve().status, ComputeOutcome::Status::Cancelled);
    EXPECT_EQ(ws.ComputeRankAndEchelon().status, ComputeOutcome::Status::Cancelled);
    EXPECT_EQ(dialogs.longRuns, 2);
    EXPECT_EQ(ws.StringGrid11.Cell(1, 1), "stale");

    dialogs.cancelLongWork = false;
    EXPECT_EQ(ws.ComputeSolve().status, ComputeOutcome::Status::Done);
    EXPECT_EQ(dialogs.longRuns, 3);
    EXPECT_EQ(ws.StringGrid11.Cell(1, n), "0.5");

    // A small system with long texts is digit-heavy work too.
    ws.ScrollBar8.SetPosition(4);
    ws.ScrollBar9.SetPosition(4);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            ws.StringGrid9.SetCell(c, r, "0." + std::string(3000, static_cast<char>('0' + r + c)));
    ws.ComputeRankAndEchelon();
    EXPECT_EQ(dialogs.longRuns, 4);
}

TEST_F(SystemTab, XIsAsWideAsTheAugmentedMatrixAtTheLargestSize)
{
    ws.SetLargestSize(3);
    Enter({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "10"}},
          {{"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}});
    ws.ComputeRankAndEchelon();
    EXPECT_EQ(ws.Shape(ws.StringGrid11).cols, 6);
    EXPECT_EQ(ws.StringGrid11.ColCount(), 7);
}

} // namespace
