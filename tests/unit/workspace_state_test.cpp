/*
 * Checks that a command run on a workspace leaves a record that can undo it, and that undoing
 * yields the record for redoing it. Recorded brackets a command between WorkspaceState::Start and
 * Finish; the tests then restore, combine or weigh what comes back. Tables of commands run one
 * after the other on a single model, so where a round needs the fixture's contents again, the loop
 * puts them back first.
 */
#include "fake_dialogs.h"
#include "files/text_block.h"
#include "workspace.h"
#include "workspace_snapshot.h"
#include "workspace_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A workspace with something in every input grid, a hidden cell and a result in the box, so
// a restore that forgot any part would show.
class StateRecord : public testing::Test {
protected:
    StateRecord()
    {
        model.LayOutAllTabs();
        model.ScrollBar1.SetPosition(3);
        // Each cell is row times column, plus one on the diagonal, which gives the rows 2 2 3, 2 5
        // 6 and 3 6 10. Later tests count on 2 at (1,1) and 5 at (2,2).
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                model.StringGrid1.SetCell(c, r, std::to_string(r * c + (r == c ? 1 : 0)));
        // Outside the 3 x 3 matrix but inside the 22 x 22 cells a snapshot copies, so losing it
        // fails the comparison.
        model.StringGrid1.SetCell(5, 5, "hidden");
        model.StringGrid2.SetCell(1, 1, "abc");
        model.StringGrid6.SetCell(1, 1, "2");
        model.StringGrid7.SetCell(1, 1, "x");
        model.Edit1 = "7";
    }
    // Runs after each test body, so no command here may have shown a message.
    ~StateRecord() override { EXPECT_TRUE(dialogs.messages.empty()); }

    // Gives std::nullopt when the model ends as it began, so callers test the result before using
    // it.
    std::optional<WorkspaceState> Recorded(const std::function<void(Workspace&)>& command)
    {
        WorkspaceState started = WorkspaceState::Start(model);
        command(model);
        return WorkspaceState::Finish(model, std::move(started));
    }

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
        {"writes that overlap, hidden cells among them",
         [](Workspace& m) {
             // The 5 x 5 block also covers the hidden text at (5,5). Cell (2,2) is then written
             // twice more, as c and e, yet undoing has to give 5, the text before the first write.
             m.StringGrid1.SetBlock(1, 1, 5, 5, std::vector<std::string>(25, "b"));
             m.StringGrid1.SetCell(2, 2, "c");
             m.StringGrid1.ClearRow(3);
             m.StringGrid1.SetCell(4, 3, "d");
             m.StringGrid6.CopyRect(m.StringGrid1, {0, 0, 4, 6});
             m.StringGrid1.SetCell(2, 2, "e");
         }},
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
        std::optional<WorkspaceState> before = Recorded(c.command);
        ASSERT_TRUE(before);
        const WorkspaceSnapshot end = SnapWorkspace(model);

        // Restore uses the record up, hence the std::move, and returns the record that leads back
        // the other way.
        WorkspaceState after = std::move(*before).Restore(model);
        ExpectUnchanged(start, model);
        WorkspaceState again = std::move(after).Restore(model);
        ExpectUnchanged(end, model);
        // Also leaves the fixture's contents in place for the next command of the table.
        std::move(again).Restore(model);
        ExpectUnchanged(start, model);
    }
}

// Writes alone make no record: what counts is how the texts at the end compare with those at the
// start.
TEST_F(StateRecord, ACommandThatChangesNothingLeavesNothingToUndo)
{
    const struct {
        const char* what;
        std::function<void(Workspace&)> command;
    } commands[] = {
        {"layout and the same size",
         [](Workspace& m) {
             m.UpdateDeterminantTab();
             m.ScrollBar1.SetPosition(3);
         }},
        {"texts written and written back",
         [](Workspace& m) {
             m.StringGrid1.SetBlock(1, 1, 2, 2, {"a", "b", "c", "d"});
             m.StringGrid1.SetCell(2, 2, "x");
             m.StringGrid1.SetBlock(1, 1, 2, 2, {"2", "2", "2", "5"});
         }},
        {"a row cleared and typed back",
         [](Workspace& m) {
             // Kept so that the header in column 0 can be written back along with the cell.
             const std::string header = m.StringGrid2.Cell(0, 1);
             m.StringGrid2.ClearRow(1);
             m.StringGrid2.SetCell(0, 1, header);
             m.StringGrid2.SetCell(1, 1, "abc");
         }},
    };
    for (const auto& c : commands)
        EXPECT_FALSE(Recorded(c.command)) << c.what;
}

TEST_F(StateRecord, ARecordPutsBackOnlyWhatItsCommandTouched)
{
    const struct {
        const char* what;
        std::function<void(Workspace&)> command;
    } commands[] = {
        {"clear", [](Workspace& m) { m.ClearMatrix(1); }},
        {"cell edit", [](Workspace& m) { m.StringGrid1.SetCell(2, 2, "42"); }},
        {"cell emptied", [](Workspace& m) { m.StringGrid1.SetCell(2, 2, ""); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        std::optional<WorkspaceState> before = Recorded(c.command);
        ASSERT_TRUE(before);
        // Written after the record was finished, in cells the command did not change, so restoring
        // must leave both alone.
        model.StringGrid2.SetCell(1, 1, "typed later");
        model.StringGrid1.SetCell(9, 9, "far later");
        std::move(*before).Restore(model);
        EXPECT_EQ(model.StringGrid1.Cell(1, 1), "2");
        EXPECT_EQ(model.StringGrid1.Cell(2, 2), "5");
        EXPECT_EQ(model.StringGrid2.Cell(1, 1), "typed later");
        EXPECT_EQ(model.StringGrid1.Cell(9, 9), "far later");
        model.StringGrid2.SetCell(1, 1, "abc");
        model.StringGrid1.SetCell(9, 9, "");
    }
}

// A record costs what its command touched, not the size of the grids it wrote in.
TEST_F(StateRecord, ARecordWeighsWhatItsCommandReplaced)
{
    constexpr int kOrder = 300;
    model.SetLargestSize(kOrder);
    model.ScrollBar1.SetPosition(kOrder);
    model.StringGrid1.SetBlock(1, 1, kOrder, kOrder,
                               std::vector<std::string>(kOrder * kOrder, "123456789.123456789"));
    // That is 100 bytes a cell, so clearing one row may cost 1024 + 300 * 100 = 31024 bytes, far
    // below the 9000000 that all 90000 cells would come to.
    const std::size_t cellBytes = 48 + 32 + 20; // a map node, a string, its text
    const struct {
        const char* what;
        std::function<void(Workspace&)> command;
        std::size_t most;
    } commands[] = {
        {"one cell", [](Workspace& m) { m.StringGrid1.SetCell(7, 7, "1"); }, 1024},
        {"a 2 x 2 paste",
         [](Workspace& m) { m.PasteBlock(m.StringGrid1, 3, 3, ReadTextBlock("1 2\n3 4")); }, 1024},
        {"a 50 x 50 paste into an empty grid",
         [](Workspace& m) {
             std::string rows;
             for (int r = 0; r < 50; ++r) {
                 for (int c = 0; c < 50; ++c)
                     rows += "7 ";
                 rows += "\n";
             }
             // Writes 2500 cells over a grid where only (1,1) held a text, so the small limit
             // holds only if the record stores what was replaced and not what was pasted.
             m.PasteBlock(m.StringGrid6, 1, 1, ReadTextBlock(rows));
             EXPECT_EQ(m.StringGrid6.Cell(50, 50), "7");
         },
         4096},
        {"a row of the full grid", [](Workspace& m) { m.StringGrid1.ClearRow(5); },
         1024 + kOrder * cellBytes},
    };
    // Nothing is restored between rounds. The earlier commands write to rows 7, 3 and 4 of the
    // full grid, so row 5 is still whole when it is cleared.
    for (const auto& c : commands) {
        std::optional<WorkspaceState> before = Recorded(c.command);
        ASSERT_TRUE(before) << c.what;
        EXPECT_LE(before->Bytes(), c.most) << c.what;
    }
}

// Keystrokes in one cell, followed one by the other, put back the text before the first.
TEST_F(StateRecord, FollowingRecordsPutBackTheStateBeforeBoth)
{
    std::optional<WorkspaceState> first =
        Recorded([](Workspace& m) { m.StringGrid1.SetCell(2, 2, "4"); });
    for (const char* typed : {"42", "421", ""}) {
        std::optional<WorkspaceState> next =
            Recorded([&](Workspace& m) { m.StringGrid1.SetCell(2, 2, typed); });
        ASSERT_TRUE(first && next);
        // Joins the newer record to the older one, which keeps 5 as the text to put back through
        // 4, 42, 421 and the empty cell.
        first->Follow(std::move(*next));
        EXPECT_FALSE(first->Current(model)) << typed;
    }
    std::optional<WorkspaceState> back =
        Recorded([](Workspace& m) { m.StringGrid1.SetCell(2, 2, "5"); });
    first->Follow(std::move(*back));
    EXPECT_TRUE(first->Current(model));
    // An unrecorded change shows that the joined record still covers the cell, even after its text
    // had come back to 5.
    model.StringGrid1.SetCell(2, 2, "9");
    std::move(*first).Restore(model);
    EXPECT_EQ(model.StringGrid1.Cell(2, 2), "5");
}

} // namespace
