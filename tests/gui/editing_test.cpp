/*
 * Drives the main window through its grids, the clipboard, drops, the undo stack and keyboard
 * shortcuts, and checks what the user would see afterwards. Input goes in as key presses, mouse
 * clicks, drop events or direct handler calls; results are read back from labels, the status line
 * and the grids' models. The helpers count value cells from 1 with the column first, while the Qt
 * models count from 0 with the row first, so the helpers do the shift. Pastes read the one
 * application clipboard, so a test sets it before it pastes.
 */
#include "grid_view.h"
#include "quorvex_.h"
#include "recording_dialogs.h"
#include "size_bar_view.h"
#include "widget_test_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

// Ranges, the clipboard, drops, undo and the keyboard as the user meets them in the window.
class EditingTest : public MainWindowCase {
    Q_OBJECT

private:
    // Everything the window shows that a change could touch: every grid's shown cells with
    // their headers, the bars, the labels, the result box and the tab.
    QStringList Seen() const
    {
        // The snapshot is one flat list, so two of them are equal only when the texts and their
        // order agree. Row and column counts are taken from each model as it is now, so a change
        // of size shows up through the added or missing headers even if the new cells are empty.
        QStringList seen;
        for (GridView* grid : m_form->StringGrids) {
            QAbstractItemModel* model = grid->model();
            seen << grid->CornerText();
            for (int c = 0; c < model->columnCount(); ++c)
                seen << model->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < model->rowCount(); ++r) {
                QStringList row{model->headerData(r, Qt::Vertical).toString()};
                for (int c = 0; c < model->columnCount(); ++c)
                    row << model->index(r, c).data().toString();
                seen << row.join(QLatin1Char('|'));
            }
        }
        for (SizeBarView* bar : m_form->ScrollBars)
            if (bar) // X's shape has no bar on screen
                seen << QString::number(bar->value());
        for (QLabel* label : {m_form->Label2, m_form->Label6, m_form->Label7, m_form->Label8,
                              m_form->Label21, m_form->Label22, m_form->Label23})
            seen << label->text();
        seen << m_form->Edit1->text() << QString::number(m_form->PageControl1->currentIndex());
        return seen;
    }

    GridView* ShowGrid(int grid)
    {
        // Maps a grid's index to the tab that holds it: 0 is the determinant's, 1 and 2 the
        // transposition's, 3 and 4 the inverse's, 5 to 7 the product's. The argument must be 0 to
        // 7; the grids of the linear system, 8 to 10, have no entry, and the test that uses them
        // switches to tab 4 itself.
        const int tabs[8] = {0, 1, 1, 2, 2, 3, 3, 3};
        m_form->PageControl1->setCurrentIndex(tabs[grid]);
        GridView* view = m_form->StringGrids[grid];
        // The tab is switched first because a widget on a hidden page does not get the keyboard
        // focus until it is shown.
        view->setFocus();
        return view;
    }

    // Value cell (col, row) counted from 1, as in the grid.
    static void GoTo(GridView* view, int col, int row)
    {
        // Moves the current cell through the view's API, so unlike a click it does not need the
        // cell to be in the visible part of the grid.
        view->setCurrentIndex(view->model()->index(row - 1, col - 1));
    }

    // A mouse click, which also anchors a Shift selection.
    static void Click(GridView* view, int col, int row)
    {
        // The rectangle is in viewport coordinates, so the click goes to the viewport and not to
        // the view, whose own coordinates include the headers. The cell must be scrolled into
        // sight for the click to reach it.
        const QRect cell = view->visualRect(view->model()->index(row - 1, col - 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    static QString Shown(GridView* view, int col, int row)
    {
        // Reads the display text from the model, so a cell far outside the visible part can be
        // checked too.
        return view->model()->index(row - 1, col - 1).data().toString();
    }

    static void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = {})
    {
        // The key goes straight to the given widget, whichever one has the focus. Tests that
        // follow the focus pass QApplication::focusWidget(), which must not be null.
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
    static void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

private slots:
    void undoAndRedoWalkThroughEveryKindOfChange()
    {
        QTemporaryDir folder;
        const QString file = WriteTestFile(folder, "m.txt", "9\r\n8\r\n7\r\n6\r\n");
        QVERIFY(!file.isEmpty());

        GridView* det = m_form->StringGrids[0];
        // Each step must change something that Seen() records and must leave exactly one entry on
        // the undo stack. The lambdas capture by reference, so the grid pointer and the file name
        // have to outlive the loop that runs them.
        const std::vector<std::pair<const char*, std::function<void()>>> steps = {
            {"typing two keys into a cell",
             [&] {
                 ShowGrid(0);
                 GoTo(det, 1, 1);
                 Press(det, Qt::Key_F2);
                 // Two keystrokes in one editor count as a single undo step, although each of them
                 // is written into the grid as it is typed.
                 QTest::keyClicks(QApplication::focusWidget(), "51");
                 Press(QApplication::focusWidget(), Qt::Key_Tab);
             }},
            {"paste that grows the order",
             [&] {
                 // The grid starts at order 2, so the 3 by 3 block has to raise the order as well
                 // as fill cells, and one undo must take back both.
                 SetClipboard(QStringLiteral("1\t2\t3\n4\t5\t6\n7\t8\t10\n"));
                 GoTo(det, 1, 1);
                 Press(det, Qt::Key_V, Qt::ControlModifier);
             }},
            {"Delete on a cell",
             [&] {
                 GoTo(det, 2, 2);
                 Press(det, Qt::Key_Delete);
             }},
            {"determinant", [&] { m_form->BitBtn1Click(); }},
            {"transfer to the inverse tab", [&] { m_form->Odwracaniamacierzy1Click(); }},
            {"bar move",
             [&] { m_form->ScrollBars[3]->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
            {"clear", [&] { m_form->Wyczymacierz3Click(); }},
            {"load into the determinant tab",
             [&] {
                 m_dialogs->openAnswers.push_back(file.toStdString());
                 m_form->Wczytajmacierzzpliku1Click();
             }},
        };
        // Holds the start state at index 0 and the state after step i at index i, counted from 1,
        // so eight steps give nine snapshots.
        std::vector<QStringList> seen{Seen()};
        for (const auto& [what, step] : steps) {
            step();
            seen.push_back(Seen());
            QVERIFY2(seen.back() != seen[seen.size() - 2], what);
        }
        // Equal counts rule out a step that pushed two entries or none, which would shift the undo
        // walk against the snapshots.
        QCOMPARE(m_form->Undo().Stack().count(), int(steps.size()));

        // Back with Ctrl+Z, forth with both redo keys.
        for (std::size_t i = steps.size(); i > 0; --i) {
            // The focus is looked up again for every key, because a step may have moved it to
            // another tab or closed an editor.
            Press(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            QVERIFY2(Seen() == seen[i - 1], steps[i - 1].first);
        }
        for (std::size_t i = 1; i <= steps.size(); ++i) {
            // Odd steps are redone with Ctrl+Shift+Z and even ones with Ctrl+Y, so both keys work
            // on the same stack in one walk.
            if (i % 2)
                Press(QApplication::focusWidget(), Qt::Key_Z,
                      Qt::ControlModifier | Qt::ShiftModifier);
            else
                Press(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
            QVERIFY2(Seen() == seen[i], steps[i - 1].first);
        }
    }

    void oneDragOfABarIsOneStep()
    {
        SizeBarView* bar = m_form->ScrollBars[0];
        bar->setSliderDown(true); // what a press on the thumb does
        for (int n = 3; n <= 6; ++n)
            bar->setSliderPosition(n);
        bar->setSliderDown(false);
        // An arrow click after the release must not join the drag: the drag from 2 to 6 is the
        // first step and 6 to 7 the second. The undos below therefore stop at 6x6 and then at 2x2,
        // with no entry for 3, 4 or 5.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(m_form->Label2->text(), QStringLiteral("7x7"));
        m_form->Undo().Stack().undo();
        QCOMPARE(m_form->Label2->text(), QStringLiteral("6x6"));
        m_form->Undo().Stack().undo();
        QCOMPARE(m_form->Label2->text(), QStringLiteral("2x2"));
        QVERIFY(!m_form->Undo().Stack().canUndo());
    }

    void pasteGrowsTheProductTabAndSaysWhatItLeftOut()
    {
        // A low limit makes the four-column block too wide: three columns fit, and the texts 4 and
        // 8 are left out.
        for (SizeBar* bar : m_form->Model().SizeBars())
            bar->SetMax(3);
        GridView* b = ShowGrid(6);
        GoTo(b, 1, 1);
        // The semicolon separates cells here and the line break ends a row. In the bracketed text
        // pasted further down, the space separates cells and the semicolon ends a row.
        SetClipboard(QStringLiteral("1;2;3;4\n5;6;7;8\n"));
        Press(b, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_form->Label22->text(), QStringLiteral("2 x 3")); // B: k x q
        // A was not pasted into, yet it gains a column, because its number of columns and B's
        // number of rows are the same k.
        QCOMPARE(m_form->Label21->text(), QStringLiteral("1 x 2")); // A: m x k
        QCOMPARE(Shown(b, 3, 2), QStringLiteral("7"));
        // The number in brackets is the largest size, 3, and not a count of the cells left out,
        // which would be 2.
        QCOMPARE(m_form->StatusLabel->text(),
                 QString::fromUtf8("Pominięto komórki spoza największego rozmiaru macierzy (3)."));
        // The menu item reads the same clipboard; a block that fits empties the line.
        SetClipboard(QStringLiteral("[1 2; 3 4]"));
        GridView* a = ShowGrid(5);
        GoTo(a, 1, 1);
        m_form->PasteCells(5);
        QCOMPARE(m_form->Label21->text(), QStringLiteral("2 x 2"));
        QCOMPARE(Shown(a, 2, 2), QStringLiteral("4"));
        QCOMPARE(m_form->StatusLabel->text(), QString());
    }

    void aBlockPastedWhileEditingGoesIntoTheGridAOneCellTextIntoTheEditor()
    {
        GridView* det = ShowGrid(0);
        GoTo(det, 1, 1);
        Press(det, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // The typed 1 stays in the editor, so the pasted 2,5 has to land at the cursor and make
        // 12,5 instead of replacing the text.
        QTest::keyClicks(editor, "1");
        SetClipboard(QStringLiteral("2,5"));
        Press(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Shown(det, 1, 1), QStringLiteral("12,5"));

        // A tab makes this more than one cell's text. The paste closes the editor and fills the
        // grid from the edited cell on, so 7 replaces 12,5 and 8 goes into the column to its
        // right.
        SetClipboard(QStringLiteral("7\t8\r\n"));
        Press(editor, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget())); // the editor closed
        QCOMPARE(Shown(det, 1, 1), QStringLiteral("7"));
        QCOMPARE(Shown(det, 2, 1), QStringLiteral("8"));
    }

    void copyGivesTabSeparatedRowsOfTheSelectionOrOneBareCell()
    {
        GridView* det = ShowGrid(0);
        // The last number is 10 and not 9 so that the matrix can be inverted later in the test:
        // its determinant is 2 + 4 - 9 = -3, while with 9 it would be 0.
        SetClipboard(QStringLiteral("1\t2\t3\n4\t5\t6\n7\t8\t10"));
        GoTo(det, 1, 1);
        Press(det, Qt::Key_V, Qt::ControlModifier);

        Click(det, 3, 1);
        Press(det, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QStringLiteral("3"));

        Click(det, 2, 2);
        // From the clicked cell (2,2) the two moves stretch the selection to columns 2 and 3 of
        // rows 2 and 3. The copy puts tabs between cells and line breaks between rows, with none
        // after the last row.
        Press(det, Qt::Key_Right, Qt::ShiftModifier);
        Press(det, Qt::Key_Down, Qt::ShiftModifier);
        Press(det, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QStringLiteral("5\t6\n8\t10"));

        Press(det, Qt::Key_A, Qt::ControlModifier);
        Press(det, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QStringLiteral("1\t2\t3\n4\t5\t6\n7\t8\t10"));

        // A click on a header takes its column.
        QHeaderView* top = det->horizontalHeader();
        QTest::mouseClick(top->viewport(), Qt::LeftButton, {},
                          QPoint(top->sectionViewportPosition(1) + 5, 5));
        Press(det, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QStringLiteral("2\n5\n8"));

        // Result grid and result box.
        m_form->BitBtn1Click();
        // The inverse tab gets its input by transfer from the determinant tab, so this order
        // matters: transfer first, then compute, then read grid 4.
        m_form->Odwracaniamacierzy1Click();
        m_form->BitBtn3Click();
        GridView* inverse = ShowGrid(4);
        Click(inverse, 1, 3);
        Press(inverse, Qt::Key_Right, Qt::ShiftModifier);
        Press(inverse, Qt::Key_Right, Qt::ShiftModifier);
        Press(inverse, Qt::Key_C, Qt::ControlModifier);
        // The expected text is put together from what the grid shows, so the check holds whatever
        // digits the inverse is displayed with.
        QCOMPARE(Clipboard(),
                 QStringLiteral("%1\t%2\t%3")
                     .arg(Shown(inverse, 1, 3), Shown(inverse, 2, 3), Shown(inverse, 3, 3)));
        QCOMPARE(Clipboard().count(QLatin1Char('\t')), 2);
        ShowGrid(0);
        m_form->Edit1->setFocus();
        Press(m_form->Edit1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), m_form->Edit1->text());
        // Without this check, an empty result box and an empty clipboard would pass the comparison
        // above.
        QVERIFY(!Clipboard().isEmpty());
    }

    void deleteClearsTheSelectedCellsOfAnInputGridOnly()
    {
        GridView* det = ShowGrid(0);
        SetClipboard(QStringLiteral("1 2\n3 4"));
        GoTo(det, 1, 1);
        Press(det, Qt::Key_V, Qt::ControlModifier);
        Click(det, 1, 1);
        // The selection is column 1 of both rows, so Delete takes 1 and 3, and the 4 beside them
        // has to stay.
        Press(det, Qt::Key_Down, Qt::ShiftModifier);
        Press(det, Qt::Key_Delete);
        QCOMPARE(Shown(det, 1, 1), QString());
        QCOMPARE(Shown(det, 1, 2), QString());
        QCOMPARE(Shown(det, 2, 2), QStringLiteral("4"));

        // A cell on the diagonal keeps its place when transposed, so the 5 is expected at (1,1) of
        // the result grid. Delete must leave it there because that grid is an output.
        m_form->Model().StringGrid2.SetCell(1, 1, "5");
        m_form->BitBtn2Click();
        GridView* result = ShowGrid(2);
        GoTo(result, 1, 1);
        Press(result, Qt::Key_Delete);
        QCOMPARE(Shown(result, 1, 1), QStringLiteral("5"));
    }

    // At the largest size Ctrl+A takes a billion cells of which a handful are stored: Delete
    // costs what is stored (cell by cell, this test would not end), and it is one step that
    // undoes and redoes.
    void deleteOfTheWholeOfAGridOfTheLargestSizeCostsWhatItStores()
    {
        constexpr int kOrder = 32767;
        Workspace& ws = m_form->Model();
        ws.SetLargestSize(kOrder);
        // The limit is raised before the position, since the bar starts with a maximum of 20, far
        // below 32767.
        ws.ScrollBar1.SetPosition(kOrder);
        ws.StringGrid1.SetBlock(1, 1, 2, 1, {"1", "2"});
        ws.StringGrid1.SetCell(kOrder, kOrder, "3");
        // The size and the cells were set on the model directly, so the window has to be brought
        // in line before the grid is used.
        m_form->SyncFromModel();
        GridView* det = ShowGrid(0);
        QCOMPARE(det->model()->rowCount(), kOrder);
        // A copy of the whole store, header texts included, so that the undo is compared with
        // every stored cell and not just with the few that are displayed.
        const CellGrid::Store before = ws.StringGrid1.Texts();
        const int steps = m_form->Undo().Stack().count();

        GoTo(det, 1, 1);
        Press(det, Qt::Key_A, Qt::ControlModifier);

        Press(det, Qt::Key_Delete);
        QCOMPARE(Shown(det, 1, 1), QString());
        QCOMPARE(Shown(det, kOrder, kOrder), QString());
        // Only the header cells stay: the layout's texts.
        for (const auto& [row, cells] : ws.StringGrid1.Texts())
            for (const auto& [col, text] : cells)
                QVERIFY(row == 0 || col == 0);
        QCOMPARE(m_form->Undo().Stack().count(), steps + 1);

        // One undo has to bring back the two cells at the start and the one in the far corner
        // together.
        m_form->Undo().Stack().undo();
        QVERIFY(ws.StringGrid1.Texts() == before);
        QCOMPARE(Shown(det, kOrder, kOrder), QStringLiteral("3"));
        m_form->Undo().Stack().redo();
        QCOMPARE(Shown(det, 2, 1), QString());
        QCOMPARE(ws.StringGrid1.Cell(kOrder, kOrder), std::string());
    }

    void droppingAFileLoadsItAndDroppingTextPastesIt()
    {
        QTemporaryDir folder;
        const QString file = WriteTestFile(folder, "nine.txt", "1\n2\n3\n4\n5\n6\n7\n8\nx\n");
        QVERIFY(!file.isEmpty());

        GridView* det = ShowGrid(0);
        // The lambda deletes the data after the drop, so each call needs its own object from the
        // heap, and the caller must not touch it afterwards.
        const auto drop = [&](QMimeData* data, const QPoint& at) {
            // The drop reaches the widget that accepted the drag's entry.
            QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(det->viewport(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent event(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(det->viewport(), &event);
            delete data;
        };
        auto* files = new QMimeData;
        files->setUrls({QUrl::fromLocalFile(file)});
        drop(files, QPoint(5, 5));
        QCOMPARE(m_form->Label2->text(), QStringLiteral("3x3"));
        QCOMPARE(Shown(det, 3, 3), QStringLiteral("0")); // as the load item reads a word

        auto* text = new QMimeData;
        text->setText(QStringLiteral("a\tb"));
        // The point lies 5 pixels inside section 1 across and section 2 down, counted from 0,
        // which is cell (2,3). The text is pasted from the cell under the pointer, so a goes there
        // and b into (3,3).
        drop(text, QPoint(det->columnViewportPosition(1) + 5, det->rowViewportPosition(2) + 5));
        QCOMPARE(Shown(det, 2, 3), QStringLiteral("a"));
        QCOMPARE(Shown(det, 3, 3), QStringLiteral("b"));
    }

    void keysComputeSwitchTabsAndMoveTheFocusWithinATab()
    {
        GridView* det = ShowGrid(0);
        // A diagonal matrix keeps the expected determinant plain: 2 times 3 is 6.
        SetClipboard(QStringLiteral("2 0\n0 3"));
        GoTo(det, 1, 1);
        Press(det, Qt::Key_V, Qt::ControlModifier);
        Press(det, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(m_form->Edit1->text(), QStringLiteral("6"));

        QTabWidget* tabs = m_form->PageControl1;
        const struct {
            int key;
            Qt::KeyboardModifiers modifiers;
            int page;
        } turns[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                     {Qt::Key_PageDown, Qt::ControlModifier, 2},
                     {Qt::Key_PageDown, Qt::ControlModifier, 3},
                     {Qt::Key_Tab, Qt::ControlModifier, 4},
                     {Qt::Key_Tab, Qt::ControlModifier, 0},
                     {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 4},
                     {Qt::Key_PageUp, Qt::ControlModifier, 3}};
        for (const auto& turn : turns) {
            Press(QApplication::focusWidget(), turn.key, turn.modifiers);
            QCOMPARE(tabs->currentIndex(), turn.page);
        }

        tabs->setCurrentIndex(3);
        m_form->StringGrids[5]->setFocus();
        // Lists where the focus should be after each F6, starting from grid 5. Its last entry is
        // grid 5 again, which shows that the round closes.
        const std::vector<QWidget*> order = {m_form->StringGrids[6], m_form->StringGrids[7],
                                             m_form->ScrollBars[5],  m_form->ScrollBars[4],
                                             m_form->ScrollBars[6],  m_form->BitBtn4,
                                             m_form->StringGrids[5]};
        // A grid may take the focus into a cell editor of its own.
        const auto focusIn = [](QWidget* widget) {
            QWidget* focus = QApplication::focusWidget();
            return focus == widget || widget->isAncestorOf(focus);
        };
        for (QWidget* next : order) {
            Press(QApplication::focusWidget(), Qt::Key_F6);
            QVERIFY(focusIn(next));
        }
        // The focus is back on the first stop, so one step backwards must wrap to the last one,
        // the button.
        Press(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        QVERIFY(focusIn(m_form->BitBtn4));

        // The linear system tab: both buttons are stops; X's shape has no bar to stop at.
        tabs->setCurrentIndex(4);
        m_form->StringGrids[8]->setFocus();
        const std::vector<QWidget*> systemOrder = {m_form->StringGrids[9], m_form->StringGrids[10],
                                                   m_form->ScrollBars[7],  m_form->ScrollBars[8],
                                                   m_form->ScrollBars[9],  m_form->SolveButton,
                                                   m_form->EchelonButton,  m_form->StringGrids[8]};
        for (QWidget* next : systemOrder) {
            Press(QApplication::focusWidget(), Qt::Key_F6);
            QVERIFY(focusIn(next));
        }
        // Ctrl+Enter there solves.
        m_form->Model().StringGrid9.SetCell(1, 1, "4");
        // With 4 in A and 2 in B the equation is 4x = 2, so X must show 0.5.
        m_form->Model().StringGrid10.SetCell(1, 1, "2");
        Press(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(Shown(m_form->StringGrids[10], 1, 1), QStringLiteral("0.5"));

        // Mnemonics: Alt+T on the transposition tab presses its button.
        tabs->setCurrentIndex(1);
        m_form->Model().StringGrid2.SetCell(1, 1, "9");
        // The key goes to the window and not to the button, so the mnemonic has to find it. A
        // button pressed through its mnemonic is clicked after a short animation, which is why the
        // result is waited for.
        Press(m_form.get(), Qt::Key_T, Qt::AltModifier);
        QTRY_COMPARE(Shown(m_form->StringGrids[2], 1, 1), QStringLiteral("9"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output is included below it,
// where the class is complete.
TABULON_WIDGET_TEST_MAIN(EditingTest)
#include "editing_test.moc"
