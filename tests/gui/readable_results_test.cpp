/*
 * Puts values into the main window's model and checks what the widgets make of them: a data-driven
 * case for the result box, and one for grid columns that widen and shrink again. The box is
 * refreshed by an explicit SyncFromModel, while the grid is polled until it follows the model.
 */
#include "grid_view.h"
#include "quorvex_.h"
#include "recording_dialogs.h"
#include "result_box.h"
#include "widget_test_fixture.h"

#include <QHeaderView>
#include <QtTest>

#include <memory>

// Results are readable whole: the result box steps its font down for long texts and keeps the
// whole text, and grid columns grow to their widest text.
class ReadableResultsTest : public MainWindowCase {
    Q_OBJECT

private slots:
    void resultBoxStepsItsFontDownAndKeepsTheWholeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("designedSize");
        QTest::addColumn<bool>("fits"); // else cut at the smallest size
        QTest::newRow("short text at the designed size") << "-2" << true << true;
        QTest::newRow("twelve figures at a smaller size") << "345005655631" << false << true;
        QTest::newRow("too long even at the smallest size")
            << "34500565563.000000000000000000" << false << false;
    }

    void resultBoxStepsItsFontDownAndKeepsTheWholeText()
    {
        QFETCH(QString, text);
        QFETCH(bool, designedSize);
        QFETCH(bool, fits);
        m_form->Model().Edit1 = text.toStdString();
        m_form->SyncFromModel();
        ResultBox* box = m_form->Edit1;
        QCOMPARE(box->text(), text);
        QCOMPARE(box->toolTip(), text);
        // Both sides are bools, so a row with designedSize false demands a size other than 19; the
        // next check sets the floor.
        QCOMPARE(box->ShownPixelSize() == 19, designedSize);
        QVERIFY(box->ShownPixelSize() >= ResultBox::kSmallestPixelSize);
        const int textWidth = QFontMetrics(box->font()).horizontalAdvance(text);
        QCOMPARE(textWidth < box->width(), fits);
        // Text may be cut only once the font has reached its smallest size, never at a step above
        // it.
        if (!fits)
            QCOMPARE(box->ShownPixelSize(), ResultBox::kSmallestPixelSize);
    }

    void gridColumnsGrowToTheirWidestText()
    {
        m_form->PageControl1->setCurrentIndex(2);
        Workspace& ws = m_form->Model();
        ws.ScrollBar4.SetPosition(3);
        const std::string wide = "-0.0667807329438749";
        // The model's column 2 is section 1 of the header, and column 1 is section 0, since
        // headers count from zero. The wide text therefore has to widen section 1 alone.
        ws.StringGrid5.SetCell(2, 3, wide);
        ws.StringGrid5.SetCell(1, 1, "1");
        GridView* grid = m_form->StringGrids[4];
        QHeaderView* columns = grid->horizontalHeader();
        const int needed =
            QFontMetrics(grid->font()).horizontalAdvance(QString::fromStdString(wide));
        QTRY_VERIFY(columns->sectionSize(1) > needed);
        QCOMPARE(columns->sectionSize(0), 40); // never below the designed width
        QCOMPARE(grid->verticalHeader()->sectionSize(2), 24);
        // A short text in the same cell must bring the column back to 40, so the width follows the
        // present content, not the widest ever shown.
        ws.StringGrid5.SetCell(2, 3, "2");
        QTRY_COMPARE(columns->sectionSize(1), 40);
    }
};

TABULON_WIDGET_TEST_MAIN(ReadableResultsTest)
#include "readable_results_test.moc"
