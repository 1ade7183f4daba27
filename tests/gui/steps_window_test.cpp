#include "cell_grid_model.h"
#include "grid_view.h"
#include "quorvex_.h"
#include "result_box.h"
#include "steps_layout.h"
#include "steps_window.h"
#include "widget_test_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

// The window "Kroki obliczeń" as the main window opens it: the link beside the tabs after a
// compute, F9, the results' menus; the window follows the tab shown.
class StepsWindowTest : public MainWindowCase {
    Q_OBJECT

private:
    void TypeCells(int grid, const QStringList& texts, int order)
    {
        CellGridModel* cells = m_form->StringGrids[grid]->GridModel();
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY(cells->setData(cells->index(i / order, i % order), texts[i], Qt::EditRole));
    }

    // A 2 x 2 inverse computed on its tab.
    void InvertTwoByTwo()
    {
        m_form->PageControl1->setCurrentIndex(2);
        TypeCells(3, {"2", "1", "4", "3"}, 2);
        QTest::mouseClick(m_form->BitBtn3, Qt::LeftButton);
    }

    QString CopiedWorking()
    {
        QApplication::clipboard()->clear();
        m_form->Steps()->CopyText();
        return QApplication::clipboard()->text();
    }

    // The menu a right click on the widget opens, closed again; null when none opened.
    QMenu* ContextMenuOf(QWidget* widget)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                widget->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(widget, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu)
            menu->close();
        return menu;
    }

    QPushButton* Button(const char* caption)
    {
        for (QPushButton* button : m_form->Steps()->findChildren<QPushButton*>())
            if (button->text() == QString::fromUtf8(caption))
                return button;
        return nullptr;
    }

private slots:
    void linkShowsBesideTheComputedTabOnlyAndOpensTheWindow()
    {
        QLabel* link = m_form->StepsLink;
        QCOMPARE(link->text(), QString::fromUtf8("Pokaż kroki"));
        QVERIFY(!link->isVisible());
        InvertTwoByTwo();
        QVERIFY(link->isVisible());
        // In the tab row beside the tab bar (which scrolls its five tabs in the designed
        // width), clear of the foot line.
        QTabBar* bar = m_form->PageControl1->tabBar();
        const QRect tabs(bar->mapTo(m_form.get(), QPoint(0, 0)), bar->size());
        const QRect place(link->mapTo(m_form.get(), QPoint(0, 0)), link->size());
        QVERIFY2(!place.intersects(tabs), "the link covers a tab");
        QVERIFY(place.bottom() < m_form->PageControl1->geometry().top() + bar->height() + 2);
        QCOMPARE(m_form->PageControl1->tabBar()->count(), 5);
        QVERIFY(!bar->rect().isEmpty());

        m_form->PageControl1->setCurrentIndex(1);
        QVERIFY(!link->isVisible());
        m_form->PageControl1->setCurrentIndex(2);
        QVERIFY(link->isVisible());

        QVERIFY(!m_form->Steps());
        QTest::mouseClick(link, Qt::LeftButton);
        QVERIFY(m_form->Steps() && m_form->Steps()->isVisible());
        QVERIFY(!m_form->Steps()->isModal());
        QCOMPARE(m_form->Steps()->windowTitle(), QString::fromUtf8("Kroki obliczeń"));
        QVERIFY(CopiedWorking().contains(QString::fromUtf8("Krok 1: w1 ← 1/2·w1\n")));
    }

    void openWindowFollowsTheTabAndItsNextCompute()
    {
        InvertTwoByTwo();
        QTest::keyClick(m_form.get(), Qt::Key_F9);
        StepsWindow* steps = m_form->Steps();
        QVERIFY(steps && steps->isVisible());
        QVERIFY(CopiedWorking().startsWith(QString::fromUtf8("Metoda Gaussa–Jordana")));

        // One window per main window: another F9 reuses it.
        QTest::keyClick(m_form.get(), Qt::Key_F9);
        QCOMPARE(m_form->findChildren<StepsWindow*>().size(), 1);

        m_form->PageControl1->setCurrentIndex(0);
        QVERIFY(CopiedWorking().startsWith(QString::fromUtf8("Z definicji")));
        m_form->PageControl1->setCurrentIndex(2);
        TypeCells(3, {"1", "2", "2", "4"}, 2);
        QTest::mouseClick(m_form->BitBtn3, Qt::LeftButton);
        QVERIFY(CopiedWorking().contains(QString::fromUtf8("A jest osobliwa")));
    }

    void resultsMenusOpenTheWorking()
    {
        InvertTwoByTwo();
        QMenu* menu = ContextMenuOf(m_form->StringGrids[4]->viewport());
        QVERIFY(menu);
        QAction* item = menu->actions().last();
        QCOMPARE(item->text(), QString::fromUtf8("Pokaż kroki"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F9));
        item->trigger();
        QVERIFY(m_form->Steps() && m_form->Steps()->isVisible());
        m_form->Steps()->close();

        // The determinant's box keeps its editing items and gains the same one.
        m_form->PageControl1->setCurrentIndex(0);
        QTest::mouseClick(m_form->BitBtn1, Qt::LeftButton);
        menu = ContextMenuOf(m_form->Edit1);
        QVERIFY(menu);
        QVERIFY(menu->actions().size() > 2); // copy, select all, …
        item = menu->actions().last();
        QCOMPARE(item->text(), QString::fromUtf8("Pokaż kroki"));
        item->trigger();
        QVERIFY(m_form->Steps()->isVisible());
        QVERIFY(CopiedWorking().startsWith(QString::fromUtf8("Z definicji")));
    }

    // Each step's block marks the rows its operation wrote: one for an addition or a
    // scaling, both for a swap; [A | I] is drawn with its bar.
    void blocksMarkTheRowsTheOperationChanged()
    {
        m_form->PageControl1->setCurrentIndex(2);
        TypeCells(3, {"0", "1", "1", "0"}, 2);
        QTest::mouseClick(m_form->BitBtn3, Qt::LeftButton);
        const std::optional<CommandWorking> working =
            m_form->Model().WorkingOf(WorkingCommand::Inverse);
        QVERIFY(working);
        const std::vector<StepBlock> blocks = StepBlocks(*working);
        int steps = 0;
        for (const StepBlock& block : blocks) {
            // [A | I] has its bar after A; the inverse alone at the end has none.
            const bool augmented = !block.rows.empty() && block.rows[0].size() == 4;
            QCOMPARE(block.barAfter, augmented ? 2 : 0);
            if (block.heading.isEmpty()) {
                QVERIFY(block.changedRows.empty());
                continue;
            }
            ++steps;
            const bool swap = block.heading.contains(QString::fromUtf8("↔"));
            QCOMPARE(block.changedRows.size(), swap ? 2u : 1u);
            QCOMPARE(block.rows.size(), 2u);
        }
        QCOMPARE(blocks.front().heading, QString());
        QCOMPARE(blocks[1].heading, QString::fromUtf8("Krok 1: w1 ↔ w2"));
        QCOMPARE(blocks[1].changedRows, (std::vector<int>{0, 1}));
        QVERIFY(steps >= 1);
    }

    // The system tab has two commands: the window shows the working of the one last computed
    // there, "Rozwiąż układ" until then, under its own title.
    void systemTabShowsTheWorkingOfItsLastCommand()
    {
        Workspace& model = m_form->Model();
        model.ScrollBar8.SetPosition(3);
        model.ScrollBar9.SetPosition(3);
        model.ScrollBar10.SetPosition(1);
        m_form->SyncFromModel();
        m_form->PageControl1->setCurrentIndex(4);
        // x + 2y + 3z = 6 twice over, and x + y + z = 3: a line of solutions.
        TypeCells(8, {"1", "2", "3", "2", "4", "6", "1", "1", "1"}, 3);
        TypeCells(9, {"6", "12", "3"}, 1);
        QVERIFY(!m_form->StepsLink->isVisible());

        QTest::keyClick(m_form.get(), Qt::Key_F9);
        QVERIFY(m_form->Steps() && m_form->Steps()->isVisible());
        const QString solveText = CopiedWorking();
        QVERIFY(solveText.startsWith(QString::fromUtf8("Macierz rozszerzona [A | B]:\n"
                                                       "1\t2\t3\t6\n2\t4\t6\t12\n1\t1\t1\t3\n")));
        QVERIFY(solveText.contains(QString::fromUtf8("Niewiadome swobodne: x3 = t1.")));
        QVERIFY(solveText.endsWith(QString::fromUtf8("0\t1\n3\t-2\n0\t1\n\n")));
        const auto title = [this] {
            for (QLabel* label : m_form->Steps()->findChildren<QLabel*>())
                if (label->font().bold())
                    return label->text();
            return QString();
        };
        QCOMPARE(title(), QString::fromUtf8("Rozwiązanie układu A · X = B"));

        QTest::mouseClick(m_form->EchelonButton, Qt::LeftButton);
        QVERIFY(m_form->StepsLink->isVisible());
        QCOMPARE(title(), QString::fromUtf8("Rząd i postać schodkowa macierzy [A | B]"));
        const QString echelonText = CopiedWorking();
        QVERIFY(echelonText.startsWith(QString::fromUtf8("Macierz:\n1\t2\t3\t6\n")));
        QVERIFY(echelonText.endsWith(QString::fromUtf8(
            "Postać schodkowa zredukowana; kolumny z elementem wiodącym: 1, 2; rząd = 2.\n")));

        // [A | B] drawn with its bar after A, as the solve draws it.
        const std::optional<CommandWorking> echelon =
            m_form->Model().WorkingOf(WorkingCommand::ReducedEchelon);
        QVERIFY(echelon);
        for (const StepBlock& block : StepBlocks(*echelon))
            QCOMPARE(block.barAfter, block.rows.empty() ? 0 : 3);

        // Another tab and back: still the last command's.
        m_form->PageControl1->setCurrentIndex(0);
        m_form->PageControl1->setCurrentIndex(4);
        QCOMPARE(CopiedWorking(), echelonText);
        QTest::mouseClick(m_form->SolveButton, Qt::LeftButton);
        QCOMPARE(CopiedWorking(), solveText);

        // X's menu opens it too.
        m_form->Steps()->close();
        QMenu* menu = ContextMenuOf(m_form->StringGrids[10]->viewport());
        QVERIFY(menu);
        QAction* item = menu->actions().last();
        QCOMPARE(item->text(), QString::fromUtf8("Pokaż kroki"));
        item->trigger();
        QVERIFY(m_form->Steps()->isVisible());
        QCOMPARE(CopiedWorking(), solveText);
    }

    void pastTheLimitTheWindowSaysSoAndHasNothingToCopy()
    {
        m_form->Model().ScrollBar1.SetMax(13);
        m_form->Model().SetShape(m_form->Model().StringGrid1, {13, 13});
        m_form->Model().LayOutAllTabs();
        m_form->PageControl1->setCurrentIndex(0);
        m_form->ShowSteps();
        QVERIFY(m_form->Steps()->isVisible());
        QVERIFY(!Button("Kopiuj")->isEnabled());
        QVERIFY(!Button("Kopiuj jako LaTeX")->isEnabled());
        QVERIFY(!Button("Zapisz jako PDF…")->isEnabled());
        QVERIFY(!Button("Drukuj…")->isEnabled());
        QVERIFY(CopiedWorking().startsWith(QString::fromUtf8("Kroki obliczeń pominięto")));
    }
};

TABULON_WIDGET_TEST_MAIN(StepsWindowTest)
#include "steps_window_test.moc"
