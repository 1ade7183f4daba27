#include "fake_dialogs.h"
#include "files/text_block.h"
#include "workspace.h"
#include "workspace_snapshot.h"
#include "workspace_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A workspace with something in every input grid, a hidden cell and a result in the box, so
// a restore that forgot any part would show.
class StateRecord : public testing::Test {
protected:
    StateRecord()
    {
        model.LayOutAllTabs();
        model.ScrollBar1.SetPosition(3);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                model.StringGrid1.SetCell(c, r, std::to_string(r * c + (r == c ? 1 : 0)));
        model.StringGrid1.SetCell(5, 5, "hidden");
        model.StringGrid2.SetCell(1, 1, "abc");
        model.StringGrid6.SetCell(1, 1, "2");
        model.StringGrid7.SetCell(1, 1, "x");
        model.Edit1 = "7";
    }
    ~StateRecord() override { EXPECT_TRUE(dialogs.messages.empty()); }

    FakeDialogs dialogs;
    Workspace model{dialogs};
};

TEST_F(StateRecord, PuttingBackEitherSideRestoresWhatTheCommandChanged)
{
    const struct {
        const char* what;
        std::function<void(Workspace&)> command;
    } commands[] = {
        {"determinant, which also rewrites a word as 0",
         [](Workspace& m) {
             m.StringGrid1.SetCell(2, 2, "word");
             m.BitBtn1Click();
         }},
        {"transfer to product B", [](Workspace& m) { m.Transfer(4); }},
        {"clear", [](Workspace& m) { m.ClearMatrix(1); }},
        {"paste that grows the product tab",
         [](Workspace& m) { m.PasteBlock(m.StringGrid6, 1, 1, ReadTextBlock("1 2 3\n4 5 6")); }},
        {"size bar", [](Workspace& m) { m.ScrollBar1.SetPosition(2); }},
        {"page", [](Workspace& m) { m.ActivePageIndex = 2; }},
        {"solve on the linear system tab, X and its ranks written",
         [](Workspace& m) {
             m.StringGrid9.SetCell(1, 1, "2");
             m.StringGrid10.SetCell(1, 1, "3");
             m.SolveButtonClick();
         }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        const WorkspaceSnapshot start = SnapWorkspace(model);
        WorkspaceState before = WorkspaceState::Capture(model);
        c.command(model);
        const WorkspaceSnapshot end = SnapWorkspace(model);
        WorkspaceState after = WorkspaceState::Capture(model);
        EXPECT_FALSE(WorkspaceState::KeepDifferences(before, after));

        before.Restore(model);
        ExpectUnchanged(start, model);
        after.Restore(model);
        ExpectUnchanged(end, model);
        before.Restore(model);
    }
}

TEST_F(StateRecord, ACommandThatChangesNothingLeavesNothingToUndo)
{
    WorkspaceState before = WorkspaceState::Capture(model);
    model.UpdateDeterminantTab();
    model.ScrollBar1.SetPosition(3);
    WorkspaceState after = WorkspaceState::Capture(model);
    EXPECT_TRUE(WorkspaceState::KeepDifferences(before, after));
}

TEST_F(StateRecord, ATrimmedRecordLeavesOtherGridsAlone)
{
    WorkspaceState before = WorkspaceState::Capture(model);
    model.ClearMatrix(1);
    WorkspaceState after = WorkspaceState::Capture(model);
    WorkspaceState::KeepDifferences(before, after);

    model.StringGrid2.SetCell(1, 1, "typed later");
    before.Restore(model);
    EXPECT_EQ(model.StringGrid1.Cell(1, 1), "2");
    EXPECT_EQ(model.StringGrid2.Cell(1, 1), "typed later");
}

// A cell edit's record holds that cell only: putting either side back sets it, empty too, and
// touches no other cell, however the rest changed since.
TEST_F(StateRecord, ACellRecordPutsBackThatCellOnly)
{
    for (const std::string& typed : {std::string("42"), std::string()}) {
        WorkspaceState before = WorkspaceState::CaptureCell(model, 0, 2, 2);
        model.StringGrid1.SetCell(2, 2, typed);
        WorkspaceState after = WorkspaceState::CaptureCell(model, 0, 2, 2);
        ASSERT_FALSE(WorkspaceState::KeepDifferences(before, after)) << typed;

        model.StringGrid1.SetCell(1, 1, "typed later");
        before.Restore(model);
        EXPECT_EQ(model.StringGrid1.Cell(2, 2), "5") << typed;
        EXPECT_EQ(model.StringGrid1.Cell(1, 1), "typed later") << typed;
        after.Restore(model);
        EXPECT_EQ(model.StringGrid1.Cell(2, 2), typed);
        before.Restore(model);
        model.StringGrid1.SetCell(1, 1, "2");
    }
    WorkspaceState before = WorkspaceState::CaptureCell(model, 0, 2, 2);
    WorkspaceState after = WorkspaceState::CaptureCell(model, 0, 2, 2);
    EXPECT_TRUE(WorkspaceState::KeepDifferences(before, after));
}

} // namespace
