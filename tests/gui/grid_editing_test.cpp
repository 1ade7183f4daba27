/*
 * Drives the determinant grid and a result grid with synthetic mouse and key events and compares
 * the outcome with what the model holds. A data table lists steps as strings; RunStep turns one
 * string into events, asking CellCentre where to click and KeyTarget where keys go, and Editing
 * tells afterwards whether an editor is open. Steps build on one another, since the current cell,
 * the focus and an open editor carry over to the next step. Cells are given as column then row
 * counted from 1, while Qt's model takes row then column counted from 0.
 */
#include "grid_view.h"
#include "quorvex_.h"
#include "recording_dialogs.h"
#include "widget_test_fixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <algorithm>
#include <memory>

// Editing the cells as in a spreadsheet: what each key and click does to the cells and to the
// current cell. Steps are written as words: "click c r", "dblclick c r", "type TEXT", and key
// names "Enter", "Esc", "Tab", "F2", "End".
class GridEditingTest : public MainWindowCase {
    Q_OBJECT

private:
    // Column 2, row 1 becomes index(0, 1). The point is in viewport coordinates, as visualRect
    // gives it.
    static QPoint CellCentre(GridView* grid, int col, int row)
    {
        return grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
    }

    // Keys go where the application sends them: the open editor, or else the grid.
    static QWidget* KeyTarget(GridView* grid)
    {
        // Read afresh for each key, because an editor that opens takes the focus from the grid.
        // With no widget focused the key goes to the grid.
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : grid;
    }

    // An editor open over one of the grid's cells.
    static bool Editing(GridView* grid)
    {
        // Qt's views make cell editors children of the viewport, and a closed one may live on
        // hidden until its deferred deletion, so visibility decides and not mere presence.
        for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return true;
        return false;
    }

    static void RunStep(GridView* grid, const QString& step)
    {
        const QStringList words = step.split(' ');
        const QString& verb = words.front();
        if (verb == "click" || verb == "dblclick") {
            // Through the window, as the window system delivers clicks: two of them make a
            // double click there.
            const QPoint at = grid->viewport()->mapTo(
                grid->window(), CellCentre(grid, words[1].toInt(), words[2].toInt()));
            QWindow* window = grid->window()->windowHandle();
            if (verb == "click")
                QTest::mouseClick(window, Qt::LeftButton, {}, at);
            else
                QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        } else if (verb == "type") {
            // The target is looked up per character: in "type 14" the 1 can go to the grid and
            // open the editor, which then gets the 4. TEXT is a single word, as the step was split
            // at spaces.
            for (const QChar ch : words[1])
                QTest::keyClick(KeyTarget(grid), ch.toLatin1());
        } else {
            static const QHash<QString, Qt::Key> keys = {{"Enter", Qt::Key_Return},
                                                         {"Esc", Qt::Key_Escape},
                                                         {"Tab", Qt::Key_Tab},
                                                         {"F2", Qt::Key_F2},
                                                         {"End", Qt::Key_End}};
            QVERIFY2(keys.contains(verb), qPrintable(step));
            QTest::keyClick(KeyTarget(grid), keys.value(verb));
        }
    }

private slots:
    void keysLandInTheCurrentCell_data()
    {
        // The 2 x 2 determinant grid starts as 5 0 / 10 1 (row by row) with no cell current.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("cells"); // row by row afterwards
        QTest::addColumn<QPoint>("current");    // column, row of the current cell afterwards
        QTest::addColumn<bool>("editing");

        // The expected text is already in the model while the editor is still open, so keystrokes
        // are written through before the edit is committed.
        QTest::newRow("typing at once after a click on the current cell replaces its text")
            << QStringList{"click 1 1", "click 1 1", "type 14"} << QStringList{"14", "0", "10", "1"}
            << QPoint(1, 1) << true;
        QTest::newRow("a click alone opens no editor")
            << QStringList{"click 2 1", "click 2 1"} << QStringList{"5", "0", "10", "1"}
            << QPoint(2, 1) << false;
        // Column 1 comes first: 2 replaces the 5 and 3 replaces the 10. Column 2 then starts at
        // the top, where 4 replaces the 0, which reads 2 4 / 3 1.
        QTest::newRow("Enter moves down, and from the last row to the top of the next column")
            << QStringList{"click 1 1", "type 2", "Enter", "type 3", "Enter", "type 4", "Enter"}
            << QStringList{"2", "4", "3", "1"} << QPoint(2, 2) << false;
        QTest::newRow("Enter in the last cell goes back to the first")
            << QStringList{"click 2 2", "Enter"} << QStringList{"5", "0", "10", "1"} << QPoint(1, 1)
            << false;
        QTest::newRow("Esc gives back the text from before the edit")
            << QStringList{"click 1 2", "type 77", "Esc"} << QStringList{"5", "0", "10", "1"}
            << QPoint(1, 2) << false;
        QTest::newRow("F2 opens the editor with the cursor after the text")
            << QStringList{"click 1 2", "F2", "type 3", "Enter"}
            << QStringList{"5", "0", "103", "1"} << QPoint(2, 1) << false;
        // The 1 becomes 19, and Tab wraps from the last cell to the first, where, unlike after
        // Enter, an editor is open.
        QTest::newRow("a double click opens the editor the same way")
            << QStringList{"dblclick 2 2", "End", "type 9", "Tab"}
            << QStringList{"5", "0", "10", "19"} << QPoint(1, 1) << true;
        QTest::newRow("Tab moves along the row and on to the next row")
            << QStringList{"click 1 1", "type 6", "Tab", "type 7", "Tab", "type 8"}
            << QStringList{"6", "7", "8", "1"} << QPoint(1, 2) << true;
    }

    void keysLandInTheCurrentCell()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, cells);
        QFETCH(QPoint, current);
        QFETCH(bool, editing);

        CellGrid& model = m_form->Model().StringGrid1;
        const char* const start[] = {"5", "0", "10", "1"};
        for (int i = 0; i < 4; ++i)
            model.SetCell(i % 2 + 1, i / 2 + 1, start[i]);
        GridView* grid = m_form->StringGrids[0];
        for (const QString& step : steps)
            RunStep(grid, step);

        QStringList shown;
        for (int i = 0; i < 4; ++i)
            shown << QString::fromStdString(model.Cell(i % 2 + 1, i / 2 + 1));
        QCOMPARE(shown, cells);
        const QModelIndex at = grid->currentIndex();
        QCOMPARE(QPoint(at.column() + 1, at.row() + 1), current);
        QCOMPARE(Editing(grid), editing);
    }

    void typingInAResultGridNeitherEditsNorJumps()
    {
        m_form->PageControl1->setCurrentIndex(2);
        CellGrid& result = m_form->Model().StringGrid5;
        // Both texts sit in column 1. Qt's views search by typed text, so a 1 could otherwise jump
        // from 0.5 to the cell below, which begins with 1.
        result.SetCell(1, 1, "0.5");
        result.SetCell(1, 2, "1.5");
        GridView* grid = m_form->StringGrids[4];
        RunStep(grid, "click 1 1");
        RunStep(grid, "type 1");
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 0));
        QVERIFY(!Editing(grid));
        QCOMPARE(result.Cell(1, 1), std::string("0.5"));
    }

    void rightClickSelectsTheCellAndOpensTheMenuWithoutAnEditor()
    {
        GridView* grid = m_form->StringGrids[0];
        RunStep(grid, "click 1 1");
        for (const QPoint& cell : {QPoint(1, 1), QPoint(2, 2)}) {
            const QPoint at = CellCentre(grid, cell.x(), cell.y());
            QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, at);
            // Qt delivers the menu request as an event of its own, apart from the mouse press and
            // release, so it is sent by hand.
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at,
                                        grid->viewport()->mapToGlobal(at));
            QApplication::sendEvent(grid->viewport(), &menuEvent);
            QTRY_VERIFY(QApplication::activePopupWidget());
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu && std::find(m_form->PopupMenus.begin(), m_form->PopupMenus.end(), menu) !=
                                m_form->PopupMenus.end());
            // Qt can open an editor one double-click interval after a click on the current cell;
            // waiting longer than that lets such an editor show up.
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            QCOMPARE(grid->currentIndex(), grid->model()->index(cell.y() - 1, cell.x() - 1));
            QVERIFY(!Editing(grid));
            // Closed before the next pass, which would otherwise find this menu as the active
            // popup.
            menu->close();
        }
    }
};

TABULON_WIDGET_TEST_MAIN(GridEditingTest)
#include "grid_editing_test.moc"
