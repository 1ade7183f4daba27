#include "handler_guard.h"
#include "quorvex_.h"
#include "widget_test_fixture.h"
#include "workspace_undo.h"

#include <QtTest>

#include <new>
#include <string>
#include <vector>

// Running out of memory in a handler of the window: the action is taken back whole, the box
// says what was not done, and the window goes on.
class OutOfMemoryTest : public QObject {
    Q_OBJECT

private:
    std::vector<std::string> m_errorBoxes;

private slots:
    void init()
    {
        m_errorBoxes.clear();
        SetErrorBoxPresenter([this](const std::string& text) { m_errorBoxes.push_back(text); });
    }
    void cleanup() { SetErrorBoxPresenter({}); }

    void aChangeThatRunsOutOfMemoryLeavesTheGridsAndHistoryAsBefore()
    {
        ProgramFolder folder;
        TForm1 form(nullptr, nullptr, folder.Path());
        Workspace& ws = form.Model();
        ws.StringGrid1.SetCell(1, 1, "7");
        WorkspaceUndo undo(ws, [] {});
        undo.Record([&] { ws.StringGrid1.SetCell(2, 1, "8"); });

        bool thrown = false;
        try {
            undo.Record([&] {
                ws.StringGrid1.SetCell(1, 1, "half");
                ws.ScrollBar1.SetPosition(ws.ScrollBar1.Position() + 1);
                throw std::bad_alloc();
            });
        } catch (const std::bad_alloc&) {
            thrown = true;
        }

        QVERIFY(thrown);
        QCOMPARE(ws.StringGrid1.Cell(1, 1), std::string("7"));
        QCOMPARE(undo.Stack().count(), 1);
        // The history still works, and a later change is recorded as before.
        undo.Record([&] { ws.StringGrid1.SetCell(1, 1, "9"); });
        QCOMPARE(undo.Stack().count(), 2);
        undo.Stack().undo();
        QCOMPARE(ws.StringGrid1.Cell(1, 1), std::string("7"));
    }

    void theBoxSaysWhatWasNotDoneOnlyForRunningOutOfMemory()
    {
        bool after = false;
        Guarded([] { throw std::bad_alloc(); }, [&after] { after = true; }, nullptr,
                "nie wklejono tekstu");
        QVERIFY(after);
        Guarded([] { throw std::bad_alloc(); }, nullptr, nullptr); // no action named
        const std::vector<std::string> expected{
            "Za mało pamięci: nie wklejono tekstu; macierze pozostały bez zmian.",
            "Out of memory."};
        QCOMPARE(m_errorBoxes, expected);
    }
};

TABULON_WIDGET_TEST_MAIN(OutOfMemoryTest)
#include "out_of_memory_test.moc"
