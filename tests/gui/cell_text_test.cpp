#include "cell_grid_model.h"
#include "grid_view.h"
#include "quorvex_.h"
#include "widget_test_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include <string>

// A cell holds one line of any length: a line break typed or pasted into the editor ends the
// edit, and a long text is drawn from a bounded prefix while the editor gets all of it.
class CellTextTest : public MainWindowCase {
    Q_OBJECT

private:
    QLineEdit* OpenEditor(GridView* grid)
    {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_F2);
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }

private slots:
    void lineBreakInTheEditorEndsTheEdit_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("CR LF") << "7\r\n8"
                               << "17";
        QTest::newRow("LF") << "7\n8\n9"
                            << "17";
        QTest::newRow("CR") << "\r8"
                            << "1";
    }

    void lineBreakInTheEditorEndsTheEdit()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        GridView* grid = m_form->StringGrids[0];
        QLineEdit* editor = OpenEditor(grid);
        QVERIFY(editor);
        QTest::keyClick(editor, '1');
        // As an input method or a middle-click paste would put it into the line; Ctrl+V pastes
        // a block through the paste rules instead.
        editor->insert(pasted);
        QTRY_VERIFY(QApplication::focusWidget() != editor);
        QCOMPARE(QString::fromStdString(m_form->Model().StringGrid1.Cell(1, 1)), kept);
        QCOMPARE(grid->model()->index(0, 0).data().toString(), kept);
    }

    void longTextIsDrawnFromAPrefixAndEditedWhole()
    {
        // Two-byte letters, so a cut in the middle of one would show; more of them than a line edit
        // holds unless told otherwise.
        std::string text;
        for (int i = 0; i < 64 * 1024; ++i)
            text += "ż";
        m_form->Model().StringGrid1.SetCell(1, 1, text);
        GridView* grid = m_form->StringGrids[0];
        const QModelIndex cell = grid->model()->index(0, 0);

        const QString drawn = cell.data(Qt::DisplayRole).toString();
        QVERIFY(!drawn.isEmpty());
        QVERIFY(drawn.size() <= 1024);
        QCOMPARE(drawn, QString(drawn.size(), QChar(0x017C)));
        QCOMPARE(cell.data(Qt::EditRole).toString().toUtf8().size(), qsizetype(text.size()));
        grid->viewport()->repaint();

        QLineEdit* editor = OpenEditor(grid);
        QVERIFY(editor);
        QCOMPARE(editor->text().size(), qsizetype(64 * 1024));
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(m_form->Model().StringGrid1.Cell(1, 1).size(), text.size());
    }
};

TABULON_WIDGET_TEST_MAIN(CellTextTest)
#include "cell_text_test.moc"
