#include "files/text_block.h"
#include "quorvex_.h"
#include "widget_test_fixture.h"
#include "workspace_undo.h"

#include <QtTest>

#include <string>
#include <vector>

// The history in bounded memory: the oldest steps go once the budget is spent, and a step
// larger than the whole budget starts the history afresh with a word at the foot.
class UndoBudgetTest : public QObject {
    Q_OBJECT

private:
    // Fills the first 20 rows of the determinant grid with 20 texts of `width` characters, as a
    // paste would.
    static void FillBlock(Workspace& ws, char digit, int width)
    {
        ws.ScrollBar1.SetPosition(20);
        std::vector<std::string> texts(400, std::string(static_cast<std::size_t>(width), digit));
        ws.StringGrid1.SetBlock(1, 1, 20, 20, std::move(texts));
    }

private slots:
    void theOldestStepsGoBeyondTheBudget()
    {
        ProgramFolder folder;
        TForm1 form(nullptr, nullptr, folder.Path());
        Workspace& ws = form.Model();
        // Each step keeps the block of 400 texts of 100 characters it replaced, some 70 KB.
        WorkspaceUndo undo(
            ws, [] {}, 200 * 1024);
        for (char digit : {'1', '2', '3', '4'})
            undo.Record([&] { FillBlock(ws, digit, 100); });

        int undone = 0;
        for (; undo.CanUndo(); ++undone)
            undo.Undo();
        QVERIFY2(undone >= 1 && undone < 4, std::to_string(undone).c_str());
        // The last step undone put back the state before it, and no further.
        const char kept = static_cast<char>('4' - undone);
        QCOMPARE(ws.StringGrid1.Cell(1, 1), std::string(100, kept));
        undo.Undo(); // a dropped step is not undone
        QCOMPARE(ws.StringGrid1.Cell(1, 1), std::string(100, kept));
        // Redo still walks forward to the newest state.
        for (int i = 0; i < undone; ++i)
            undo.Redo();
        QCOMPARE(ws.StringGrid1.Cell(20, 20), std::string(100, '4'));
    }

    // Undone steps keep the texts they wrote, so a long redo side fills the budget too: the
    // steps farthest from the state shown go, and the rest still undo and redo.
    void aLongRedoSideIsKeptWithinTheBudget()
    {
        ProgramFolder folder;
        TForm1 form(nullptr, nullptr, folder.Path());
        Workspace& ws = form.Model();
        ws.ScrollBar1.SetPosition(100);
        // Five blocks of 400 texts of 100 characters into empty rows: undone, each step keeps
        // some 75 KB; two fit the budget, three do not.
        WorkspaceUndo undo(
            ws, [] {}, 200 * 1024);
        const auto block = [](char digit) {
            return std::vector<std::string>(400, std::string(100, digit));
        };
        for (int k = 0; k < 5; ++k)
            undo.Record([&] { ws.StringGrid1.SetBlock(1, 1 + 20 * k, 20, 20, block('1' + k)); });
        const auto filled = [&] {
            std::string rows;
            for (int k = 0; k < 5; ++k)
                rows += ws.StringGrid1.Cell(20, 20 + 20 * k).empty() ? '-' : char('1' + k);
            return rows;
        };

        int undone = 0;
        for (; undo.CanUndo(); ++undone)
            undo.Undo();
        QCOMPARE(undone, 5);
        QCOMPARE(filled(), std::string("-----"));
        int redone = 0;
        for (; undo.CanRedo(); ++redone)
            undo.Redo();
        QCOMPARE(redone, 2);
        QCOMPARE(filled(), std::string("12---"));
        QCOMPARE(ws.StringGrid1.Cell(1, 21), std::string(100, '2'));
        undo.Redo(); // a dropped step is not redone
        QCOMPARE(filled(), std::string("12---"));
        undo.Undo();
        QCOMPARE(filled(), std::string("1----"));
        undo.Undo();
        QCOMPARE(filled(), std::string("-----"));
        QVERIFY(!undo.CanUndo());
    }

    void aStepLargerThanTheBudgetStartsTheHistoryAfresh()
    {
        ProgramFolder folder;
        TForm1 form(nullptr, nullptr, folder.Path());
        Workspace& ws = form.Model();
        int shown = 0;
        WorkspaceUndo undo(
            ws, [&shown] { ++shown; }, 64 * 1024);
        // A step keeps the texts its change replaced: some 110 KB here.
        FillBlock(ws, '6', 200);
        undo.Record([&] { ws.StringGrid1.SetCell(1, 1, "5"); });
        QVERIFY(undo.CanUndo());

        undo.Record([&] { FillBlock(ws, '7', 200); });

        QVERIFY(!undo.CanUndo());
        QCOMPARE(undo.Stack().count(), 0);
        QCOMPARE(ws.StatusLine, std::string(WorkspaceUndo::kTooLargeText));
        QCOMPARE(shown, 1);
        QCOMPARE(ws.StringGrid1.Cell(1, 1), std::string(200, '7'));
        // Later cell edits are kept again.
        undo.Record([&] { ws.StringGrid1.SetCell(1, 1, "6"); }, WorkspaceUndo::CellKey(1, 1, 1));
        undo.Undo();
        QCOMPARE(ws.StringGrid1.Cell(1, 1), std::string(200, '7'));
    }

    // Steps keep what their changes replaced: a large paste into empty cells and the edits
    // after it fit a budget far smaller than the pasted texts, and all of them undo; the edits
    // redo, while the paste undone, which then holds its texts, is more than the budget keeps.
    void aLargePasteAndTheEditsAfterItFitASmallBudget()
    {
        ProgramFolder folder;
        TForm1 form(nullptr, nullptr, folder.Path());
        Workspace& ws = form.Model();
        ws.SetLargestSize(500);
        const int order = ws.ScrollBar1.Position();
        WorkspaceUndo undo(
            ws, [] {}, 256 * 1024);
        std::string text;
        for (int r = 0; r < 500; ++r) {
            for (int c = 0; c < 500; ++c)
                text += c == 0 ? "7" : "\t7";
            text += '\n';
        }
        undo.Record([&] { ws.PasteBlock(ws.StringGrid1, 1, 1, ReadTextBlock(text)); });
        for (int i = 1; i <= 100; ++i)
            undo.Record([&] { ws.StringGrid1.SetCell(i, i, "5"); },
                        WorkspaceUndo::CellKey(1, i, i));
        QCOMPARE(ws.StatusLine, std::string());

        for (int i = 0; i < 100; ++i)
            undo.Undo();
        QCOMPARE(ws.StringGrid1.Cell(1, 1), std::string("7"));
        for (int i = 0; i < 100; ++i)
            undo.Redo();
        QCOMPARE(ws.StringGrid1.Cell(100, 100), std::string("5"));
        for (int i = 0; i < 100; ++i)
            undo.Undo();
        QCOMPARE(ws.StringGrid1.Cell(100, 100), std::string("7"));
        QVERIFY(undo.CanUndo());
        undo.Undo();
        QCOMPARE(ws.StringGrid1.Cell(500, 500), std::string());
        QCOMPARE(ws.ScrollBar1.Position(), order);
        QVERIFY(!undo.CanRedo());
        undo.Redo();
        QCOMPARE(ws.StringGrid1.Cell(500, 500), std::string());
    }

    // A change whose writes end where they started is no step: Ctrl+Z undoes the change before.
    void aChangeThatEndsWhereItStartedIsNoStep_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("a text typed and the old one back") << 0;
        QTest::newRow("a paste of what the cells hold") << 1;
        QTest::newRow("overlapping writes put back") << 2;
        QTest::newRow("keystrokes in one cell back to its text") << 3;
        QTest::newRow("a size up and back") << 4;
    }
    void aChangeThatEndsWhereItStartedIsNoStep()
    {
        QFETCH(int, kind);
        ProgramFolder folder;
        TForm1 form(nullptr, nullptr, folder.Path());
        Workspace& ws = form.Model();
        CellGrid& grid = ws.StringGrid1;
        WorkspaceUndo undo(ws, [] {});
        ws.ScrollBar1.SetPosition(4);
        grid.SetBlock(1, 1, 3, 3, {"1", "2", "3", "4", "", "6", "7", "8", "9"});
        const std::vector<std::string> held = grid.Block(0, 0, 5, 5);
        undo.Record([&] { grid.SetCell(4, 4, "real"); });
        const auto noChange = [&] {
            switch (kind) {
            case 0:
                grid.SetCell(2, 2, "x");
                grid.SetCell(2, 2, "");
                break;
            case 1:
                ws.PasteBlock(grid, 1, 1, ReadTextBlock("1\t2\t3\n4\t\t6\n"));
                break;
            case 2:
                grid.SetBlock(1, 1, 3, 1, {"a", "b", "c"});
                grid.SetCell(3, 3, "q");
                grid.SetCell(2, 1, "y");
                grid.SetCell(2, 2, "y");
                grid.SetBlock(1, 1, 3, 2, {"1", "2", "3", "4", "", "6"});
                grid.SetCell(3, 3, "9");
                break;
            case 3:
                for (const char* text : {"5", "5x", "5", ""})
                    undo.Record([&] { grid.SetCell(2, 2, text); }, WorkspaceUndo::CellKey(1, 2, 2));
                break;
            case 4:
                ws.ScrollBar1.SetPosition(9);
                ws.ScrollBar1.SetPosition(4);
                break;
            }
        };
        undo.Record(noChange);
        QCOMPARE(grid.Block(1, 1, 3, 3),
                 std::vector<std::string>({"1", "2", "3", "4", "", "6", "7", "8", "9"}));
        QCOMPARE(undo.Stack().count(), 1);
        undo.Undo();
        QCOMPARE(grid.Cell(4, 4), std::string());
        QCOMPARE(grid.Block(0, 0, 5, 5), held);
    }
};

TABULON_WIDGET_TEST_MAIN(UndoBudgetTest)
#include "undo_budget_test.moc"
