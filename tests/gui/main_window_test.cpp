/*
 * Checks the main window's start state, its layout under resizing, the effect of size bars and
 * typing, the marks on zeroed cells and outdated results, and the order in which an error is
 * reported. Tests act on the bars, buttons and grid models of the form and then compare the
 * widgets with the texts or the model behind them. Grids and bars are reached by index in
 * StringGrids and ScrollBars, while the same grid in the model has a number one higher, so
 * StringGrids[0] shows StringGrid1. Model indexes count from 0 and CellGrid cells from 1, because
 * row 0 and column 0 hold the headers.
 */
#include "cell_grid_model.h"
#include "grid_view.h"
#include "grids/result_freshness.h"
#include "grids/zeroed_cells.h"
#include "handler_guard.h"
#include "not_done.h"
#include "program_version.h"
#include "quorvex_.h"
#include "recording_dialogs.h"
#include "result_box.h"
#include "size_bar_view.h"
#include "widget_parts.h"
#include "widget_test_fixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

// The main window as the user meets it: what it shows at start, how bars and typing change it,
// and how errors reach the error box.
class MainWindowTest : public MainWindowCase {
    Q_OBJECT

private slots:
    void opensWithFiveCaptionedTabsAtItsDesignedSize()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Tabulon v") + kProgramVersion);
        // The designed size is where the window starts and the smallest it can be made.
        QCOMPARE(m_form->size(), QSize(537, 375));
        QCOMPARE(m_form->minimumSize(), QSize(537, 375));
        // The designed size is a lower bound alone: a maximum equal to it would make the maximize
        // button and the resizing tests pointless.
        QVERIFY(m_form->maximumSize().width() > 537 && m_form->maximumSize().height() > 375);
        QVERIFY(m_form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QTabWidget* tabs = m_form->PageControl1;
        QCOMPARE(tabs->count(), 5);
        // The captions are in tab order, and other tests rely on that order when they select a
        // page by number.
        const QStringList captions = {"Wyznacznik", "Transponowanie", "Odwracanie",
                                      QString::fromUtf8("Mnożenie"),
                                      QString::fromUtf8("Układ równań")};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(tabs->tabText(i), captions[i]);
            QVERIFY(!tabs->tabIcon(i).isNull());
        }
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(m_form->Label4->text(), QStringLiteral("o programie"));
        QCOMPARE(m_form->Label5->text(), QStringLiteral("Ustawienia programu"));
    }

    void showsTheLaidOutGridsAndLabels()
    {
        QCOMPARE(m_form->Label2->text(), QStringLiteral("2x2"));
        QCOMPARE(m_form->Label6->text(), QStringLiteral("2x2"));
        QCOMPARE(m_form->Label7->text(), QString::fromUtf8("Ilość kolumn : 1"));
        QCOMPARE(m_form->Label8->text(), QString::fromUtf8("Ilość wierszy : 1"));
        QCOMPARE(m_form->Label21->text(), QStringLiteral("1 x 1"));
        // In index order: the determinant's A, the transposition's pair, the inverse's pair, the
        // product's three grids, then A, B and X of the linear system.
        const QStringList corners = {"A", "A",   "A(Tr)", "A", "A(-1)", "A",
                                     "B", "A*B", "A",     "B", "X"};
        for (int i = 0; i < 11; ++i)
            QCOMPARE(m_form->StringGrids[i]->CornerText(), corners[i]);
        GridView* grid = m_form->StringGrids[0];
        QCOMPARE(grid->model()->rowCount(), 2);
        // Section 1 counts from 0, so it is the second column and its header reads (2).
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("(2)"));
        QCOMPARE(grid->horizontalHeader()->sectionSize(0), 40);
        QCOMPARE(grid->verticalHeader()->sectionSize(0), 24);
        QVERIFY(!m_form->BitBtn2->icon().isNull()); // the picture copied from the first button
        QCOMPARE(m_form->BitBtn1->text(), QStringLiteral("&Oblicz wyznacznik")); // Alt+O
    }

    void aLargerWindowGivesItsRoomToTheGrids_data()
    {
        QTest::addColumn<int>("grid");
        QTest::addColumn<QSize>("growth");
        // The window below is 300 x 200 pixels larger than designed.
        // The rest of the determinant's width goes to its result box.
        QTest::newRow("determinant: most of the width") << 0 << QSize(210, 200);
        QTest::newRow("transposition A: half the width") << 1 << QSize(150, 200);
        QTest::newRow("transposition A(Tr): half the width") << 2 << QSize(150, 200);
        QTest::newRow("inverse A: half the width") << 3 << QSize(150, 200);
        QTest::newRow("inverse A(-1): half the width") << 4 << QSize(150, 200);
        // The product page splits the extra room both ways, so each grid gets half of the width,
        // 150, and half of the height, 100.
        QTest::newRow("product A: a quarter") << 5 << QSize(150, 100);
        QTest::newRow("product B: a quarter") << 6 << QSize(150, 100);
        QTest::newRow("product A*B: a quarter") << 7 << QSize(150, 100);
    }

    void aLargerWindowGivesItsRoomToTheGrids()
    {
        QFETCH(int, grid);
        QFETCH(QSize, growth);
        // Measured before the resize, so the check is on the growth alone and does not depend on
        // the designed size of each grid.
        const QSize designed = m_form->StringGrids[grid]->size();
        m_form->resize(537 + 300, 375 + 200);
        // The layout may follow the resize only after some events have been handled, so the size
        // is waited for.
        QTRY_COMPARE(m_form->StringGrids[grid]->size(), designed + growth);
        m_form->resize(537, 375);
        // Going back must give exactly the designed size, so no rounding may be left over from the
        // larger one.
        QTRY_COMPARE(m_form->StringGrids[grid]->size(), designed);
    }

    void theResultBoxTakesTheRestOfTheDeterminantsWidth()
    {
        // The box moves right by the 210 pixels its grid gains and widens by 90, and 210 + 90 is
        // the full 300. Its height stays as it was, although the window is 200 pixels taller.
        const QRect designed = m_form->Edit1->geometry();
        m_form->resize(537 + 300, 375 + 200);
        // It moves with the grid and grows by the rest: its right edge keeps its distance
        // from the page's.
        QTRY_COMPARE(m_form->Edit1->geometry(),
                     QRect(designed.topLeft() + QPoint(210, 0), designed.size() + QSize(90, 0)));
        m_form->resize(537, 375);
        QTRY_COMPARE(m_form->Edit1->geometry(), designed);
    }

    void controlsBesideTheGridsKeepTheirPlacesToThem()
    {
        // Where a control lies from a grid: beyond its right edge, its bottom edge, or both.
        enum Side { Right = 1, Below = 2, BelowRight = 3 };
        using Pick = QWidget* (*)(TForm1&);
        struct Case {
            const char* name;
            Pick grid;
            Pick control;
            Side side;
        };
        // Each case names a widget, a control near it and the edge the distance is measured from,
        // so a new control needs one more entry here. The last case uses the whole tab widget in
        // place of a grid.
        const Case cases[] = {
            {"determinant button right of its grid",
             [](TForm1& f) -> QWidget* { return f.StringGrids[0]; },
             [](TForm1& f) -> QWidget* { return f.BitBtn1; }, Right},
            {"determinant result right of its grid",
             [](TForm1& f) -> QWidget* { return f.StringGrids[0]; },
             [](TForm1& f) -> QWidget* { return f.Edit1; }, Right},
            {"transposition result grid right of A",
             [](TForm1& f) -> QWidget* { return f.StringGrids[1]; },
             [](TForm1& f) -> QWidget* { return f.StringGrids[2]; }, Right},
            {"inverse result grid right of A",
             [](TForm1& f) -> QWidget* { return f.StringGrids[3]; },
             [](TForm1& f) -> QWidget* { return f.StringGrids[4]; }, Right},
            {"product rows bar right of A", [](TForm1& f) -> QWidget* { return f.StringGrids[5]; },
             [](TForm1& f) -> QWidget* { return f.ScrollBars[5]; }, Right},
            {"product columns bar under A", [](TForm1& f) -> QWidget* { return f.StringGrids[5]; },
             [](TForm1& f) -> QWidget* { return f.ScrollBars[4]; }, Below},
            {"product B right of A", [](TForm1& f) -> QWidget* { return f.StringGrids[5]; },
             [](TForm1& f) -> QWidget* { return f.StringGrids[6]; }, Right},
            {"product B's bar under B", [](TForm1& f) -> QWidget* { return f.StringGrids[6]; },
             [](TForm1& f) -> QWidget* { return f.ScrollBars[6]; }, Below},
            {"product button right of A*B", [](TForm1& f) -> QWidget* { return f.StringGrids[7]; },
             [](TForm1& f) -> QWidget* { return f.BitBtn4; }, Right},
            {"system equations bar right of A",
             [](TForm1& f) -> QWidget* { return f.StringGrids[8]; },
             [](TForm1& f) -> QWidget* { return f.ScrollBars[7]; }, Right},
            {"system B's bar under B", [](TForm1& f) -> QWidget* { return f.StringGrids[9]; },
             [](TForm1& f) -> QWidget* { return f.ScrollBars[9]; }, Below},
            {"system buttons right of X", [](TForm1& f) -> QWidget* { return f.StringGrids[10]; },
             [](TForm1& f) -> QWidget* { return f.EchelonButton; }, Right},
            {"links under the tabs' bottom right",
             [](TForm1& f) -> QWidget* { return f.PageControl1; },
             [](TForm1& f) -> QWidget* { return f.Label4; }, BelowRight},
        };
        // From the grid's edge the control lies beyond to its top-left corner.
        const auto gap = [this](const Case& c) {
            QWidget* grid = c.grid(*m_form);
            // For a control on the right this is the grid's top-right corner, so the horizontal
            // gap is the space between the two and the vertical one the difference of their tops.
            // Both ends are mapped to the window, because the widgets may have different parents.
            const QPoint corner(c.side & Right ? grid->width() : 0,
                                c.side & Below ? grid->height() : 0);
            return c.control(*m_form)->mapTo(m_form.get(), QPoint(0, 0)) -
                   grid->mapTo(m_form.get(), corner);
        };
        // The designed gaps are taken before the window grows, in the order of the cases, so that
        // index i means the same case in both loops.
        std::vector<QPoint> designed;
        for (const Case& c : cases)
            designed.push_back(gap(c));
        // Odd growth makes the shares uneven: half of 301 is 150.5 and 70 percent of it is 210.7.
        // Such parts have to be rounded, which is why a gap may differ by one pixel below.
        m_form->resize(537 + 301, 375 + 201);
        // Waits until the tabs have their new width, so that the gaps are not measured on the old
        // layout.
        QTRY_COMPARE(m_form->PageControl1->width(), 521 + 301);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const QPoint grown = gap(cases[i]);
            QVERIFY2((grown - designed[i]).manhattanLength() <= 1,
                     qPrintable(QStringLiteral("%1: gap (%2, %3), designed (%4, %5)")
                                    .arg(QString::fromUtf8(cases[i].name))
                                    .arg(grown.x())
                                    .arg(grown.y())
                                    .arg(designed[i].x())
                                    .arg(designed[i].y())));
        }
    }

    void cellsTurnedIntoZeroAreNamedAndMarkedUntilEdited()
    {
        CellGridModel* cells = m_form->StringGrids[0]->GridModel();
        // Takes the row first and counts from 1, as the report does. A cell is marked when the
        // model gives it a background of its own; an unmarked one returns an invalid value.
        const auto marked = [cells](int row, int col) {
            return cells->data(cells->index(row - 1, col - 1), Qt::BackgroundRole).isValid();
        };
        // The two texts that are not numbers lie on the diagonal and the numbers off it, so a mark
        // with row and column swapped would not show here, but a mark on a wrong cell would.
        QVERIFY(cells->setData(cells->index(0, 0), QStringLiteral("x"), Qt::EditRole));
        QVERIFY(cells->setData(cells->index(0, 1), QStringLiteral("1"), Qt::EditRole));
        QVERIFY(cells->setData(cells->index(1, 0), QStringLiteral("2"), Qt::EditRole));
        QVERIFY(cells->setData(cells->index(1, 1), QStringLiteral("y"), Qt::EditRole));
        QTest::mouseClick(m_form->BitBtn1, Qt::LeftButton);
        QCOMPARE(m_form->StatusLabel->text(),
                 QString::fromUtf8("Komórki A(1,1) i A(2,2) nie zawierały liczb – przyjęto 0."));
        QVERIFY(marked(1, 1) && marked(2, 2));
        QVERIFY(!marked(1, 2) && !marked(2, 1));

        // Typing into a marked cell takes its mark away; undoing the command takes the other's.
        QVERIFY(cells->setData(cells->index(0, 0), QStringLiteral("3"), Qt::EditRole));
        QVERIFY(!marked(1, 1) && marked(2, 2));
        // The first undo takes back the typed 3, the second the determinant command. The mark on
        // (2,2) goes with the command, even though the cell holds y again.
        m_form->Undo().Stack().undo();
        m_form->Undo().Stack().undo();
        QCOMPARE(m_form->Model().StringGrid1.Cell(2, 2), std::string("y"));
        QVERIFY(!marked(2, 2));

        // Numbers alone: nothing to tell, and the line of the command before is gone.
        QVERIFY(cells->setData(cells->index(0, 0), QStringLiteral("3"), Qt::EditRole));
        QVERIFY(cells->setData(cells->index(1, 1), QStringLiteral("2"), Qt::EditRole));
        QTest::mouseClick(m_form->BitBtn1, Qt::LeftButton);
        QCOMPARE(m_form->StatusLabel->text(), QString());
    }

    // The result box and a result grid greyed as their inputs change, their texts kept; an
    // undo of the change or a recompute draws them as current again.
    void resultsNoLongerMatchingTheirInputsAreGreyedUntilRecomputed()
    {
        const QString stale = QString::fromUtf8(kOutOfDateText);
        CellGridModel* a = m_form->StringGrids[0]->GridModel();
        // Fills the cells row by row with i / 2 as the row and i % 2 as the column: 1 2 / 3 4. The
        // determinant is 1*4 - 2*3 = -2.
        for (int i = 0; i < 4; ++i)
            QVERIFY(a->setData(a->index(i / 2, i % 2), QString::number(i + 1), Qt::EditRole));
        QTest::mouseClick(m_form->BitBtn1, Qt::LeftButton);
        ResultBox* box = m_form->Edit1;
        QCOMPARE(box->text(), QStringLiteral("-2"));
        // The normal colour is read while the result is current, to be compared after the undo.
        const QColor ink = box->palette().color(QPalette::Text);
        QVERIFY(!box->IsOutOfDate());

        // With 5 in the first cell the determinant would be 5*4 - 2*3 = 14, but the box keeps -2
        // until the button is pressed, and says through its colour and tooltip that it is out of
        // date.
        QVERIFY(a->setData(a->index(0, 0), QStringLiteral("5"), Qt::EditRole));
        QCOMPARE(box->text(), QStringLiteral("-2"));
        QVERIFY(box->IsOutOfDate());
        QCOMPARE(box->toolTip(), stale);
        QCOMPARE(box->palette().color(QPalette::Text), kOutOfDateInk);
        // The undo restores the inputs the result was computed from, so it counts as current
        // without being computed again. The tooltip goes back to the result's own text.
        m_form->Undo().Stack().undo();
        QVERIFY(!box->IsOutOfDate());
        QCOMPARE(box->palette().color(QPalette::Text), ink);
        QCOMPARE(box->toolTip(), QStringLiteral("-2"));

        CellGridModel* inverseA = m_form->StringGrids[3]->GridModel();
        CellGridModel* inverse = m_form->StringGrids[4]->GridModel();
        // Only the diagonal is filled; the empty cells count as 0. The inverse of a diagonal
        // matrix holds the reciprocals, so the first cell becomes 1/2 = 0.5.
        QVERIFY(inverseA->setData(inverseA->index(0, 0), QStringLiteral("2"), Qt::EditRole));
        QVERIFY(inverseA->setData(inverseA->index(1, 1), QStringLiteral("4"), Qt::EditRole));
        QTest::mouseClick(m_form->BitBtn3, Qt::LeftButton);
        const QModelIndex first = inverse->index(0, 0);
        QCOMPARE(inverse->data(first, Qt::DisplayRole).toString(), QStringLiteral("0.5"));
        // An invalid foreground leaves the view its normal colour, so this is how a current result
        // looks in the model.
        QVERIFY(!inverse->data(first, Qt::ForegroundRole).isValid());
        m_form->ScrollBars[3]->setValue(3); // the order, as the user moves its bar
        QCOMPARE(inverse->data(first, Qt::DisplayRole).toString(), QStringLiteral("0.5"));
        QCOMPARE(inverse->data(first, Qt::ForegroundRole).value<QBrush>().color(), kOutOfDateInk);
        QCOMPARE(inverse->data(first, Qt::ToolTipRole).toString(), stale);
        QVERIFY(!box->IsOutOfDate()); // another tab's result is not touched
        // At order 3 the new row and column are empty, and without a number on the diagonal the
        // matrix would have no inverse. With 1 there the determinant is 2*4*1 = 8.
        QVERIFY(inverseA->setData(inverseA->index(2, 2), QStringLiteral("1"), Qt::EditRole));
        QTest::mouseClick(m_form->BitBtn3, Qt::LeftButton);
        QVERIFY(!inverse->data(first, Qt::ForegroundRole).isValid());
    }

    void sizeBarsSayWhatTheySize()
    {
        QCOMPARE(m_form->ScrollBars[0]->toolTip(),
                 QString::fromUtf8("Liczba wierszy i kolumn macierzy A"));
        // This bar sizes two matrices at once, because A*B has as many rows as A.
        QCOMPARE(m_form->ScrollBars[5]->toolTip(),
                 QString::fromUtf8("Liczba wierszy macierzy A i A*B"));
    }

    void theLongestZeroReportFitsTheFootOfTheDesignedWindow()
    {
        // The corner cell carries the matrix's name, as in the grids on screen. The entries below
        // point to this grid, so it has to live as long as they do.
        CellGrid a;
        a.SetCell(0, 0, "A");
        // Wide names: order 20, the largest at start, and order 200.
        const std::vector<ZeroedCell> two = {{&a, 20, 19}, {&a, 20, 20}};
        // A long list must still give a line that fits, so the width of the report may not grow
        // with the number of cells.
        const std::vector<ZeroedCell> many(399, ZeroedCell{&a, 200, 199});
        const QFontMetrics metrics(m_form->StatusLabel->font());
        // The text is measured in the label's own font against the label's width in the designed
        // window, the narrowest the window can get.
        for (const auto& cells : {two, many}) {
            const QString text = QString::fromUtf8(ZeroedCellsText(cells).c_str());
            QVERIFY2(metrics.horizontalAdvance(text) <= m_form->StatusLabel->width(),
                     qPrintable(text));
        }
    }

    void arrowClickOnABarRelaysOutItsTab()
    {
        SizeBarView* bar = m_form->ScrollBars[0];
        // The action goes through the slider as an arrow click does. The model's position, the
        // label and the grid are checked separately, since each of them has to follow the bar.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(m_form->Model().ScrollBar1.Position(), 3);
        QCOMPARE(m_form->Label2->text(), QStringLiteral("3x3"));
        QCOMPARE(m_form->StringGrids[0]->model()->rowCount(), 3);
        // The ends of the range are 20 and 2, so the order cannot go below 2 by the bar.
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(m_form->Label2->text(), QStringLiteral("20x20"));
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(m_form->Label2->text(), QStringLiteral("2x2"));
    }

    void upperArrowOfTheUprightBarLowersRowsOfA()
    {
        m_form->PageControl1->setCurrentIndex(3);
        SizeBarView* rows = m_form->ScrollBars[5];
        QCOMPARE(rows->orientation(), Qt::Vertical);
        // Two steps down take the rows from 1 to 3. The value of an upright bar grows downwards,
        // so its upper arrow is the one that subtracts and leaves 2.
        rows->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        rows->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(m_form->Label21->text(), QStringLiteral("3 x 1"));
        rows->triggerAction(QAbstractSlider::SliderSingleStepSub); // the upper arrow
        QCOMPARE(m_form->Label21->text(), QStringLiteral("2 x 1"));
        // The result's label follows as well, because A*B takes its rows from A.
        QCOMPARE(m_form->Label23->text(), QStringLiteral("2 x 1"));
    }

    void typingWritesEveryKeystrokeIntoTheGrid()
    {
        GridView* grid = m_form->StringGrids[0];
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClick(editor, '1');
        // The editor is still open here, so the text reached the model from the keystroke itself
        // and not from closing the editor.
        QCOMPARE(m_form->Model().StringGrid1.Cell(1, 1), std::string("1"));
        QTest::keyClicks(editor, "2,5");
        QCOMPARE(m_form->Model().StringGrid1.Cell(1, 1), std::string("12,5"));
        // The cursor goes between the comma and the 5, so Backspace removes the comma and leaves
        // 125.
        QTest::keyClick(editor, Qt::Key_Left);
        QTest::keyClick(editor, Qt::Key_Backspace); // editing mid-text keeps the cursor
        QCOMPARE(m_form->Model().StringGrid1.Cell(1, 1), std::string("125"));
        // The 0 lands where the comma was and gives 1205. If writing to the model reset the
        // editor, the cursor would be at the end and the text would become 1250.
        QTest::keyClick(editor, '0');
        QCOMPARE(m_form->Model().StringGrid1.Cell(1, 1), std::string("1205"));
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 1));
    }

    void resultGridsOfTransposeAndInverseAreReadOnly()
    {
        // Indexes 2 and 4 are A(Tr) and A(-1). The grid of A*B at index 7 is checked the other way
        // round, since it accepts typing although it shows a result.
        for (int i : {2, 4}) {
            auto* model = m_form->StringGrids[i]->model();
            QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        }
        auto* product = m_form->StringGrids[7]->model();
        QVERIFY(product->flags(product->index(0, 0)) & Qt::ItemIsEditable);
    }

    void anErrorInAHandlerEndsInTheErrorBoxAfterTheWindowShowsWhatTheHandlerLeft()
    {
        Workspace& model = m_form->Model();
        // Notes how many error boxes exist whenever the refresh runs. The single 0 expected below
        // means that the refresh ran once and before the box appeared.
        std::vector<std::size_t> boxesWhenShown;
        Guarded(
            [&] {
                model.ScrollBar1.SetPosition(4);
                // The new maximum of 1 lies below the position 4 just set, so the bar refuses it
                // with an error and the handler ends here.
                model.ScrollBar1.SetMax(1);
                model.ScrollBar1.SetPosition(6); // never reached
            },
            [&] {
                boxesWhenShown.push_back(m_dialogs->errorBoxes.size());
                m_form->SyncFromModel();
            },
            m_form.get(), NotDone::kResize);
        QCOMPARE(boxesWhenShown, std::vector<std::size_t>{0});
        QCOMPARE(m_dialogs->errorBoxes,
                 std::vector<std::string>{"Scrollbar property out of range."});
        // The change made before the error is kept: the window shows order 4, neither the old 2
        // nor the 6 that was not reached.
        QCOMPARE(m_form->Label2->text(), QStringLiteral("4x4"));
        // This error was expected, so its record is emptied before the test ends.
        m_dialogs->errorBoxes.clear();
    }
};

TABULON_WIDGET_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
