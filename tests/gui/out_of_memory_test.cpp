/*
 * Makes std::bad_alloc strike in the middle of a user's action and checks what is left behind. Two
 * helpers bring the failure in: one sits on a grid's listener and throws while a change is being
 * written, the other is mime data that throws when it is read. The first two tests drive the real
 * window through mouse, keys, menus, drops and the clipboard, comparing grids and error boxes with
 * what stood before. The last two call the undo history and the handler guard directly. After a
 * failure, the tests also repeat or continue the work, so a state that only looks restored is
 * caught.
 */
#include "errors.h"
#include "grid_view.h"
#include "handler_guard.h"
#include "not_done.h"
#include "quorvex_.h"
#include "size_bar_view.h"
#include "widget_test_fixture.h"
#include "workspace_undo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// Stands between a grid and its view: the first change it hears of after arming ends in
// std::bad_alloc, as a view running out of memory while it follows a change would.
class FailingListener : public CellGridListener {
public:
    // Arms the failure for the lifetime of this object. The listener found on the grid is kept, so
    // it must already be set: the forwarding calls use it without a null check.
    explicit FailingListener(CellGrid& grid) : m_grid(grid), m_view(grid.Listener())
    {
        m_grid.SetListener(this);
    }
    // Puts the view back as listener. As this runs at the end of the scope, it also happens when a
    // failed QVERIFY returns from the test early.
    ~FailingListener() override { m_grid.SetListener(m_view); }

    void CellChanged(int col, int row) override
    {
        // The view is told before the throw, so it has already followed a change that the window
        // then has to take back.
        m_view->CellChanged(col, row);
        Fail();
    }
    void CountsChanged() override
    {
        m_view->CountsChanged();
        Fail();
    }
    void CellsChanged(int col, int row, int cols, int rows) override
    {
        m_view->CellsChanged(col, row, cols, rows);
        Fail();
    }
    bool Failed() const { return m_failed; }

private:
    void Fail()
    {
        // Throws once only. Taking the action back writes the grid again, and those notifications
        // must reach the view without a second failure.
        if (!m_failed) {
            m_failed = true;
            throw std::bad_alloc();
        }
    }

    CellGrid& m_grid;
    // Borrowed, not owned: the destructor hands the same pointer back to the grid.
    CellGridListener* m_view;
    bool m_failed = false;
};

// Data of a drop or of the clipboard that runs out of memory when it is read, as a huge
// dropped or copied text would.
class FailingData : public QMimeData {
public:
    // Readers of mime data either ask which formats there are or fetch a value. Both ways are
    // overridden to throw, so the failure comes whichever one the view takes first.
    QStringList formats() const override
    {
        ++reads;
        throw std::bad_alloc();
    }
    // Counts attempts, so a test can tell that the data was really asked for. It is mutable
    // because the overridden readers are const.
    mutable int reads = 0;

protected:
    QVariant retrieveData(const QString&, QMetaType) const override
    {
        ++reads;
        throw std::bad_alloc();
    }
};

} // namespace

// Running out of memory in a handler of the window: the action is taken back whole, the box
// says what was not done, and the window goes on.
class OutOfMemoryTest : public MainWindowCase {
    Q_OBJECT

private:
    // Looks up the tab that holds the grid, for grids 0 to 7: grid 4 is on tab 2, grids 5 to 7
    // share tab 3. The page is switched before the focus is set, since a widget on a hidden page
    // cannot hold the focus.
    GridView* ShowGrid(int grid)
    {
        const int tabs[] = {0, 1, 1, 2, 2, 3, 3, 3};
        m_form->PageControl1->setCurrentIndex(tabs[grid]);
        GridView* view = m_form->StringGrids[static_cast<std::size_t>(grid)];
        view->setFocus();
        return view;
    }
    // Takes the grid's own numbering, where column 0 and row 0 are headers, while the view's model
    // starts at the first data cell. Column 2, row 1 is therefore model index (0, 1).
    static void Click(GridView* view, int col, int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect cell = view->visualRect(view->model()->index(row - 1, col - 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    // Finds the action by its object name, not its caption. The result is null when no action in
    // that menu has the name, and callers trigger it unchecked.
    QAction* MenuItem(int menu, const char* name) const
    {
        return m_form->PopupMenus[static_cast<std::size_t>(menu)]->findChild<QAction*>(
            QString::fromLatin1(name));
    }

private slots:
    // Each handler of the window that writes the grids, with the grid it writes.
    void eachHandlerThatRunsOutOfMemoryLeavesTheGridsAndSaysWhatWasNotDone()
    {
        QTemporaryDir folder;
        const QString file = WriteTestFile(folder, "m.txt", "9 8\r\n7 6\r\n");
        QVERIFY(!file.isEmpty());

        Workspace& ws = m_form->Model();
        ws.ScrollBar1.SetPosition(3);
        ws.StringGrid1.SetBlock(1, 1, 3, 3, {"1", "2", "3", "4", "5", "6", "7", "8", "10"});
        // The transfer's target has the shape already: its first change is the copy itself.
        ws.SetShape(ws.StringGrid2, ws.Shape(ws.StringGrid1));
        ws.StringGrid2.SetBlock(1, 1, 2, 2, {"1", "2", "3", "4"});
        // The values above were written straight into the model, so the window is brought up to
        // date before any click.
        m_form->SyncFromModel();
        GridView* det = m_form->StringGrids[0];

        struct Case {
            const char* name;
            // The grid whose changes are made to fail, which need not be the one clicked: the
            // transfer is started from menu 0 but writes grid 1, and the compute button writes
            // grid 2.
            int grid;
            const char* notDone;
            std::function<void()> action;
        };
        const std::vector<Case> cases = {
            // The editor writes each key into the cell as it is typed.
            {"a key typed into a cell", 0, NotDone::kCellEdit,
             [&] {
                 Click(ShowGrid(0), 1, 1);
                 QTest::keyClick(det, Qt::Key_F2);
                 // F2 has moved the focus to the cell's editor, so the keys go to the focused
                 // widget and not to the view. Escape then closes the editor, so that it does not
                 // stay open into the next case.
                 QTest::keyClicks(QApplication::focusWidget(), "5");
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             }},
            {"Delete on a selection", 0, NotDone::kClearCells,
             [&] {
                 Click(ShowGrid(0), 1, 1);
                 Click(det, 2, 2, Qt::ShiftModifier);
                 QTest::keyClick(det, Qt::Key_Delete);
             }},
            {"Ctrl+V", 0, NotDone::kPaste,
             [&] {
                 // One row of four values, a column more than the order of 3 set above.
                 QGuiApplication::clipboard()->setText(QStringLiteral("5\t6\t7\t8\n"));
                 Click(ShowGrid(0), 1, 1);
                 QTest::keyClick(det, Qt::Key_V, Qt::ControlModifier);
             }},
            {"a text dropped", 0, NotDone::kPaste,
             [&] { emit det->textDropped(QStringLiteral("5\t6"), 2, 2); }},
            {"a file dropped", 0, NotDone::kLoad, [&] { emit det->fileDropped(file); }},
            {"the menu's load", 0, NotDone::kLoad,
             [&] {
                 // Queued before the trigger, because the recording dialogs answer at once from
                 // this list and note an open dialog without an answer as unexpected.
                 m_dialogs->openAnswers.push_back(file.toStdString());
                 MenuItem(0, "Wczytajmacierzzpliku1")->trigger();
             }},
            {"the menu's clear", 0, NotDone::kClearMatrix,
             [&] { MenuItem(0, "Wyczymacierz1")->trigger(); }},
            {"the menu's transfer", 1, NotDone::kTransfer,
             [&] { MenuItem(0, "ransponowaniamacierzy1")->trigger(); }},
            {"the menu's paste", 0, NotDone::kPaste,
             [&] {
                 QGuiApplication::clipboard()->setText(QStringLiteral("5\n"));
                 Click(ShowGrid(0), 2, 1);
                 m_form->PopupMenus[0]->actions().last()->trigger();
             }},
            {"the order's bar", 0, NotDone::kResize,
             [&] { m_form->ScrollBars[0]->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
            {"a compute button", 2, NotDone::kCompute, [&] { m_form->BitBtn2->click(); }},
        };
        for (const Case& c : cases) {
            m_dialogs->errorBoxes.clear();
            CellGrid& grid = *ws.Grids()[static_cast<std::size_t>(c.grid)];
            // A copy of the texts, taken before the failure is armed, to compare with once the
            // action has been taken back.
            const CellGrid::Store texts = grid.Texts();
            std::vector<int> bars;
            for (const SizeBar* bar : ws.SizeBars())
                bars.push_back(bar->Position());
            const int steps = m_form->Undo().Stack().count();
            {
                FailingListener failing(grid);
                c.action();
                // Without this an action that never wrote the grid could be mistaken for one that
                // was taken back.
                QVERIFY2(failing.Failed(), c.name);
            }
            QCOMPARE(m_dialogs->errorBoxes, std::vector<std::string>{OutOfMemoryText(c.notDone)});
            QVERIFY2(grid.Texts() == texts, c.name);
            for (std::size_t i = 0; i < bars.size(); ++i)
                QCOMPARE(ws.SizeBars()[i]->Position(), bars[i]);
            // A change taken back must not leave a step on the undo stack.
            QCOMPARE(m_form->Undo().Stack().count(), steps);
        }
        // The window goes on: the same Delete, without the failure, clears the cell.
        Click(ShowGrid(0), 3, 3);
        QTest::keyClick(det, Qt::Key_Delete);
        QCOMPARE(ws.StringGrid1.Cell(3, 3), std::string());
        // The one box is still that of the loop's last case, as the list is cleared only at the
        // start of a round. A count of 1 means this Delete added none.
        QCOMPARE(m_dialogs->errorBoxes.size(), std::size_t{1});

        // Undo and redo that fail keep their step, here the order moved up with its headers:
        // pressed again, they put it back.
        m_form->ScrollBars[0]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(ws.ScrollBar1.Position(), 4);
        struct Key {
            Qt::KeyboardModifiers modifiers;
            const char* notDone;
            // The order once the second press has succeeded: undo takes 4 back to 3, then redo
            // brings 3 to 4. The keys must stay in this sequence, since redo needs the step that
            // undo released.
            int after;
        };
        for (const Key& key : {Key{Qt::ControlModifier, NotDone::kUndo, 3},
                               Key{Qt::ControlModifier | Qt::ShiftModifier, NotDone::kRedo, 4}}) {
            m_dialogs->errorBoxes.clear();
            const CellGrid::Store texts = ws.StringGrid1.Texts();
            const int order = ws.ScrollBar1.Position();
            // The index is compared here and not the count: undo and redo move the index through
            // the stack while the count stays the same.
            const int index = m_form->Undo().Stack().index();
            {
                FailingListener failing(ws.StringGrid1);
                QTest::keyClick(det, Qt::Key_Z, key.modifiers);
                QVERIFY(failing.Failed());
            }
            QCOMPARE(m_dialogs->errorBoxes, std::vector<std::string>{OutOfMemoryText(key.notDone)});
            QVERIFY(ws.StringGrid1.Texts() == texts);
            QCOMPARE(ws.ScrollBar1.Position(), order);
            QCOMPARE(m_form->Undo().Stack().index(), index);
            // The failing listener is gone by now, so the same key meets the same step again and
            // this time carries it out.
            QTest::keyClick(det, Qt::Key_Z, key.modifiers);
            QCOMPARE(ws.ScrollBar1.Position(), key.after);
            // Column 4 has a header only while the order is 4, so its cell in row 0 is empty after
            // the undo and filled after the redo.
            QCOMPARE(ws.StringGrid1.Cell(4, 0).empty(), key.after == 3);
        }
        m_dialogs->errorBoxes.clear();
    }

    // The views' own handling of a user's event, before any slot of the window: a drop read,
    // a paste read while a cell is edited. The box names what was not done and the view goes
    // on.
    void aViewsOwnEventThatRunsOutOfMemorySaysWhatWasNotDone()
    {
        Workspace& ws = m_form->Model();
        ws.StringGrid1.SetBlock(1, 1, 2, 1, {"1", "2"});
        m_form->SyncFromModel();
        GridView* det = ShowGrid(0);
        // In viewport coordinates, as the drag and drop events below are sent straight to the
        // viewport. It is the middle of column 1, row 1.
        const QPoint at = det->visualRect(det->model()->index(0, 0)).center();
        struct Case {
            const char* name;
            const char* notDone;
            std::function<void(FailingData*)> action;
        };
        const std::vector<Case> cases = {
            {"a drag entering", NotDone::kDrop,
             [&](FailingData* data) {
                 QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
                 QApplication::sendEvent(det->viewport(), &enter);
             }},
            {"a drop", NotDone::kDrop,
             [&](FailingData* data) {
                 // The drop reaches the widget that accepted the drag's entry.
                 QMimeData entering;
                 entering.setText(QStringLiteral("7"));
                 QDragEnterEvent enter(at, Qt::CopyAction, &entering, Qt::LeftButton,
                                       Qt::NoModifier);
                 QApplication::sendEvent(det->viewport(), &enter);
                 QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
                 QApplication::sendEvent(det->viewport(), &drop);
             }},
            {"Ctrl+V while a cell is edited", NotDone::kKey,
             [&](FailingData* data) {
                 Click(det, 2, 1);
                 QTest::keyClick(det, Qt::Key_F2);
                 // The clipboard takes ownership of the data here, unlike the drag and drop
                 // events, which only point to it.
                 QGuiApplication::clipboard()->setMimeData(data);
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             }},
        };
        for (const Case& c : cases) {
            m_dialogs->errorBoxes.clear();
            const CellGrid::Store texts = ws.StringGrid1.Texts();
            // On the heap because one of the cases gives it to the clipboard, which deletes it
            // itself. It must not be used after the cleanup at the end of the round.
            auto* data = new FailingData;
            c.action(data);
            QVERIFY2(data->reads > 0, c.name);
            QCOMPARE(m_dialogs->errorBoxes, std::vector<std::string>{OutOfMemoryText(c.notDone)});
            QVERIFY2(ws.StringGrid1.Texts() == texts, c.name);
            // The clipboard owns what it was given.
            if (QGuiApplication::clipboard()->mimeData() != data)
                delete data;
            // Makes the clipboard let go of the throwing data, so later reads of the clipboard do
            // not run into it.
            QGuiApplication::clipboard()->clear();
        }
        // The view goes on: a text dropped is pasted, a key typed edits.
        m_dialogs->errorBoxes.clear();
        auto* text = new QMimeData;
        text->setText(QStringLiteral("7\t8"));
        QDragEnterEvent enter(at, Qt::CopyAction, text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(det->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(det->viewport(), &drop);
        // sendEvent returns only after the event has been handled, so nothing reads the text any
        // more and the test, still its owner, may delete it.
        delete text;
        // The drop is on column 1, row 1, and the tab splits the text: 7 goes to column 1 and 8 to
        // column 2.
        QCOMPARE(ws.StringGrid1.Cell(2, 1), std::string("8"));
        Click(det, 1, 1);
        QTest::keyClicks(det, "5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(ws.StringGrid1.Cell(1, 1), std::string("5"));
        QVERIFY(m_dialogs->errorBoxes.empty());
    }

    void aChangeThatRunsOutOfMemoryLeavesTheGridsAndHistoryAsBefore()
    {
        Workspace& ws = m_form->Model();
        // Written outside Record, so it is the starting state and not a step; the first recorded
        // change below makes the count 1.
        ws.StringGrid1.SetCell(1, 1, "7");
        WorkspaceUndo undo(ws, [] {});
        undo.Record([&] { ws.StringGrid1.SetCell(2, 1, "8"); });

        bool thrown = false;
        try {
            // The throw comes after both a cell and the order's bar have been changed, so there is
            // a half-done change to take back.
            undo.Record([&] {
                ws.StringGrid1.SetCell(1, 1, "half");
                ws.ScrollBar1.SetPosition(ws.ScrollBar1.Position() + 1);
                throw std::bad_alloc();
            });
        } catch (const std::bad_alloc&) {
            thrown = true;
        }

        // Record restores the state but lets the exception go on to its caller, which is how a
        // handler's guard gets to hear of it.
        QVERIFY(thrown);
        QCOMPARE(ws.StringGrid1.Cell(1, 1), std::string("7"));
        QCOMPARE(undo.Stack().count(), 1);
        // The history still works, and a later change is recorded as before.
        undo.Record([&] { ws.StringGrid1.SetCell(1, 1, "9"); });
        QCOMPARE(undo.Stack().count(), 2);
        undo.Stack().undo();
        // Undoing the 9 gives 7. Had the failed change leaked into the state that Record starts
        // from, "half" would come back instead.
        QCOMPARE(ws.StringGrid1.Cell(1, 1), std::string("7"));
    }

    void theBoxSaysWhatWasNotDoneOnlyForRunningOutOfMemory()
    {
        bool after = false;
        // The second argument runs even though the first threw. It may also be null, as in the
        // next call.
        Guarded([] { throw std::bad_alloc(); }, [&after] { after = true; }, nullptr,
                NotDone::kPaste);
        QVERIFY(after);
        Guarded([] { throw Exception("Scrollbar property out of range"); }, nullptr, nullptr,
                NotDone::kResize);
        // The first text is built from the not-done part passed with the call. The second is the
        // exception's own message with a full stop added; what was not done is left out, because
        // the cause was not memory.
        const std::vector<std::string> expected{
            "Za mało pamięci: nie wklejono tekstu; macierze pozostały bez zmian.",
            "Scrollbar property out of range."};
        QCOMPARE(m_dialogs->errorBoxes, expected);
        m_dialogs->errorBoxes.clear();
    }
};

TABULON_WIDGET_TEST_MAIN(OutOfMemoryTest)
#include "out_of_memory_test.moc"
