#include "fake_dialogs.h"
#include "files/text_block.h"
#include "grid_rows.h"
#include "numbers/number_text.h"
#include "scoped_separator.h"
#include "workspace.h"
#include "workspace_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr Tab kTabs[] = {Tab::Determinant, Tab::Transposition, Tab::Inverse, Tab::Product,
                         Tab::System};

// Every tab computed once from small inputs, so that each shows a current result.
class ResultFreshnessTest : public testing::Test {
protected:
    void SetUp() override
    {
        ws.Display.FWyswWart = 1;
        ws.Display.FIloscZnk = 2;
        ws.Display.FDokl = 15;
        ws.LayOutAllTabs();
        ws.ScrollBar1.SetPosition(2);
        FillRows(ws.StringGrid1, {{"1", "2"}, {"3", "4"}});
        ws.ScrollBar4.SetPosition(2);
        FillRows(ws.StringGrid4, {{"2", "0"}, {"0", "4"}});
        ws.ScrollBar5.SetPosition(1);
        ws.ScrollBar6.SetPosition(1);
        ws.ScrollBar7.SetPosition(1);
        FillRows(ws.StringGrid6, {{"3"}});
        FillRows(ws.StringGrid7, {{"5"}});
        FillRows(ws.StringGrid2, {{"1"}});
        ws.ScrollBar8.SetPosition(2);
        ws.ScrollBar9.SetPosition(2);
        ws.ScrollBar10.SetPosition(1);
        FillRows(ws.StringGrid9, {{"2", "1"}, {"1", "3"}});
        FillRows(ws.StringGrid10, {{"3"}, {"5"}});
        ws.BitBtn1Click();
        ws.BitBtn2Click();
        ws.BitBtn3Click();
        ws.BitBtn4Click();
        ws.SolveButtonClick();
    }

    std::vector<Tab> OutOfDate() const
    {
        std::vector<Tab> tabs;
        for (Tab tab : kTabs)
            if (ws.ResultOutOfDate(tab))
                tabs.push_back(tab);
        return tabs;
    }

    const ScopedDecimalSeparator point{'.'};
    FakeDialogs dialogs;
    Workspace ws{dialogs};
};

TEST_F(ResultFreshnessTest, NoResultShownIsNeverOutOfDate)
{
    FakeDialogs otherDialogs;
    Workspace fresh{otherDialogs};
    fresh.LayOutAllTabs();
    fresh.StringGrid1.SetCell(1, 1, "7");
    fresh.ScrollBar6.SetPosition(3);
    for (Tab tab : kTabs)
        EXPECT_FALSE(fresh.ResultOutOfDate(tab));
}

// Every way an input changes marks its own tab's results, and no other tab's.
TEST_F(ResultFreshnessTest, AnInputChangeMarksItsTabOnly)
{
    struct Case {
        const char* what;
        std::function<void(Workspace&)> change;
        std::vector<Tab> outOfDate;
    };
    const Case cases[] = {
        {"cell text", [](Workspace& w) { w.StringGrid1.SetCell(1, 1, "2"); }, {Tab::Determinant}},
        {"size bar", [](Workspace& w) { w.ScrollBar4.SetPosition(3); }, {Tab::Inverse}},
        {"product k bar", [](Workspace& w) { w.ScrollBar5.SetPosition(2); }, {Tab::Product}},
        {"paste into B",
         [](Workspace& w) { w.PasteBlock(w.StringGrid7, 1, 1, ReadTextBlock("8")); },
         {Tab::Product}},
        {"clear", [](Workspace& w) { w.ClearMatrix(2); }, {Tab::Transposition}},
        {"transfer into the determinant", [](Workspace& w) { w.Transfer(9); }, {Tab::Determinant}},
        {"system B cell", [](Workspace& w) { w.StringGrid10.SetCell(1, 2, "6"); }, {Tab::System}},
        {"system unknowns bar", [](Workspace& w) { w.ScrollBar9.SetPosition(3); }, {Tab::System}},
        {"a cell past the size", [](Workspace& w) { w.StringGrid1.SetCell(5, 5, "9"); }, {}},
        {"a result grid", [](Workspace& w) { w.StringGrid5.SetCell(1, 1, "x"); }, {}},
        {"the same text again", [](Workspace& w) { w.StringGrid6.SetCell(1, 1, "3"); }, {}},
    };
    for (const Case& c : cases) {
        WorkspaceState started = WorkspaceState::Start(ws);
        c.change(ws);
        std::optional<WorkspaceState> before = WorkspaceState::Finish(ws, std::move(started));
        EXPECT_EQ(OutOfDate(), c.outOfDate) << c.what;
        // Undo puts the inputs back, and with them the results' standing.
        if (before)
            std::move(*before).Restore(ws);
        EXPECT_EQ(OutOfDate(), std::vector<Tab>{}) << c.what;
    }
}

TEST_F(ResultFreshnessTest, ARecomputeMakesTheResultCurrentAgain)
{
    ws.StringGrid1.SetCell(1, 1, "5");
    ASSERT_TRUE(ws.ResultOutOfDate(Tab::Determinant));
    ws.BitBtn1Click();
    EXPECT_EQ(ws.Edit1, "14");
    EXPECT_FALSE(ws.ResultOutOfDate(Tab::Determinant));
}

// The check runs after every handler: at the largest size it compares what the grids store,
// never a copy of every cell of the area (a billion texts at order 32767).
TEST_F(ResultFreshnessTest, AtTheLargestSizeTheCheckCostsWhatTheGridsStore)
{
    ws.SetLargestSize(32767);
    ws.ScrollBar1.SetPosition(32767);
    ws.StringGrid1.SetCell(32767, 32767, "9");
    EXPECT_TRUE(ws.ResultOutOfDate(Tab::Determinant));
    ws.StringGrid1.SetCell(32767, 32767, "");
    ws.ScrollBar1.SetPosition(2);
    EXPECT_FALSE(ws.ResultOutOfDate(Tab::Determinant));
}

// The texts stay as they were; only their standing changes, until a compute succeeds.
TEST_F(ResultFreshnessTest, AFailedOrDeclinedComputeMarksTheShownResult)
{
    FillRows(ws.StringGrid4, {{"1", "2"}, {"2", "4"}}); // singular
    ws.BitBtn3Click();
    EXPECT_EQ(RowsOf(ws.StringGrid5), (Rows{{"0.5", "0"}, {"0", "0.25"}}));
    EXPECT_EQ(OutOfDate(), std::vector<Tab>{Tab::Inverse});
    // Putting the inputs back does not revive a result whose command has failed since.
    FillRows(ws.StringGrid4, {{"2", "0"}, {"0", "4"}});
    EXPECT_TRUE(ws.ResultOutOfDate(Tab::Inverse));
    ws.BitBtn3Click();
    EXPECT_FALSE(ws.ResultOutOfDate(Tab::Inverse));

    // A declined question: the order-13 expansion is not run.
    ws.ScrollBar1.SetMax(20);
    ws.ScrollBar1.SetPosition(13);
    for (int r = 1; r <= 13; ++r)
        for (int c = r; c <= 13; ++c)
            ws.StringGrid1.SetCell(c, r, c == r ? std::to_string(r) : "0.1");
    ws.ScrollBar1.SetPosition(2);
    ws.BitBtn1Click(); // current again at order 2
    ASSERT_FALSE(ws.ResultOutOfDate(Tab::Determinant));
    const std::string shown = ws.Edit1;
    ws.ScrollBar1.SetPosition(13);
    dialogs.yesNoAnswers = {false};
    ws.BitBtn1Click();
    ASSERT_EQ(dialogs.yesNoQuestions.size(), 1u);
    ws.ScrollBar1.SetPosition(2); // even with the inputs of the shown result back
    EXPECT_EQ(ws.Edit1, shown);
    EXPECT_EQ(OutOfDate(), std::vector<Tab>{Tab::Determinant});

    // An inconsistent system leaves X as it was, no longer current.
    FillRows(ws.StringGrid9, {{"1", "2"}, {"2", "4"}});
    ws.SolveButtonClick();
    EXPECT_EQ(RowsOf(ws.StringGrid11), (Rows{{"0.8"}, {"1.4"}}));
    EXPECT_EQ(OutOfDate(), (std::vector<Tab>{Tab::Determinant, Tab::System}));
}

// Building a working reads a tab's inputs but writes no result: every tab keeps its standing,
// a current one stays current and an out-of-date one stays out of date, whether the working
// is built or cancelled behind the progress dialog.
TEST_F(ResultFreshnessTest, AWorkingLeavesEveryTabAsItStands)
{
    ws.StringGrid1.SetCell(1, 1, "5");
    ws.StringGrid10.SetCell(1, 1, "4");
    const std::vector<Tab> stale{Tab::Determinant, Tab::System};
    ASSERT_EQ(OutOfDate(), stale);
    for (const bool cancelled : {false, true}) {
        dialogs.cancelLongWork = cancelled;
        for (WorkingCommand command :
             {WorkingCommand::Determinant, WorkingCommand::Transposition, WorkingCommand::Inverse,
              WorkingCommand::Product, WorkingCommand::Solve, WorkingCommand::ReducedEchelon}) {
            SCOPED_TRACE(static_cast<int>(command));
            EXPECT_EQ(ws.WorkingOf(command).has_value(), !cancelled);
            EXPECT_EQ(OutOfDate(), stale);
        }
    }
}

} // namespace
