#include "cell_grid_model.h"
#include "grid_view.h"
#include "handler_guard.h"
#include "program_version.h"
#include "quorvex_.h"
#include "recording_dialogs.h"
#include "size_bar_view.h"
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
    void opensWithFourCaptionedTabsAtTheirFixedSize()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Tabulon v") + kProgramVersion);
        QCOMPARE(m_form->size(), QSize(537, 375));
        QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
        QTabWidget* tabs = m_form->PageControl1;
        QCOMPARE(tabs->count(), 4);
        const QStringList captions = {"Wyznacznik", "Transponowanie", "Odwracanie",
                                      QString::fromUtf8("Mnożenie")};
        for (int i = 0; i < 4; ++i) {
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
        const QStringList corners = {"A", "A", "A(Tr)", "A", "A(-1)", "A", "B", "A*B"};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(m_form->StringGrids[i]->CornerText(), corners[i]);
        GridView* grid = m_form->StringGrids[0];
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("(2)"));
        QCOMPARE(grid->horizontalHeader()->sectionSize(0), 40);
        QCOMPARE(grid->verticalHeader()->sectionSize(0), 24);
        QVERIFY(!m_form->BitBtn2->icon().isNull()); // the picture copied from the first button
        QCOMPARE(m_form->BitBtn1->text(), QStringLiteral("&Oblicz wyznacznik")); // Alt+O
    }

    void arrowClickOnABarRelaysOutItsTab()
    {
        SizeBarView* bar = m_form->ScrollBars[0];
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(m_form->Model().ScrollBar1.Position(), 3);
        QCOMPARE(m_form->Label2->text(), QStringLiteral("3x3"));
        QCOMPARE(m_form->StringGrids[0]->model()->rowCount(), 3);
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
        rows->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        rows->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(m_form->Label21->text(), QStringLiteral("3 x 1"));
        rows->triggerAction(QAbstractSlider::SliderSingleStepSub); // the upper arrow
        QCOMPARE(m_form->Label21->text(), QStringLiteral("2 x 1"));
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
        QCOMPARE(m_form->Model().StringGrid1.Cell(1, 1), std::string("1"));
        QTest::keyClicks(editor, "2,5");
        QCOMPARE(m_form->Model().StringGrid1.Cell(1, 1), std::string("12,5"));
        QTest::keyClick(editor, Qt::Key_Left);
        QTest::keyClick(editor, Qt::Key_Backspace); // editing mid-text keeps the cursor
        QCOMPARE(m_form->Model().StringGrid1.Cell(1, 1), std::string("125"));
        QTest::keyClick(editor, '0');
        QCOMPARE(m_form->Model().StringGrid1.Cell(1, 1), std::string("1205"));
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 1));
    }

    void resultGridsOfTransposeAndInverseAreReadOnly()
    {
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
        std::vector<std::size_t> boxesWhenShown;
        Guarded(
            [&] {
                model.ScrollBar1.SetPosition(4);
                model.ScrollBar1.SetMax(1);
                model.ScrollBar1.SetPosition(6); // never reached
            },
            [&] {
                boxesWhenShown.push_back(m_dialogs->errorBoxes.size());
                m_form->SyncFromModel();
            },
            m_form.get());
        QCOMPARE(boxesWhenShown, std::vector<std::size_t>{0});
        QCOMPARE(m_dialogs->errorBoxes,
                 std::vector<std::string>{"Scrollbar property out of range."});
        QCOMPARE(m_form->Label2->text(), QStringLiteral("4x4"));
        m_dialogs->errorBoxes.clear();
    }
};

TABULON_WIDGET_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
