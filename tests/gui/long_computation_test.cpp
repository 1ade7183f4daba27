/*
 * Runs the determinant and the product on inputs large enough to take time and answers the real
 * dialogs that come up. ModalWatch::Expect is handed a callback before the button is clicked,
 * because the click returns only after the dialogs are done; the callback gets the modal widget,
 * returns false to go on watching and true when it has finished. A recorder stands in for the
 * error box during each test, and its empty list at the end shows that cancelling or refusing
 * raised no error.
 */
#include "handler_guard.h"
#include "quorvex_.h"
#include "widget_test_fixture.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Long work with the program's real dialogs: a long determinant's question, the progress
// dialog while it runs, and "Przerwij" ending it with the result box unchanged; the same
// dialog and cancel for a large product.
class LongComputationTest : public QObject {
    Q_OBJECT

private:
    std::vector<std::string> m_errorBoxes;

    static void FillDeterminant(TForm1& form, int n)
    {
        Workspace& ws = form.Model();
        ws.ScrollBar1.SetPosition(n);
        // The texts run from 1.1 to 11.1, so none is zero: row 1, column 1 gives (7 + 3) % 11 + 1
        // = 11, which is written "11.1".
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c)
                ws.StringGrid1.SetCell(c, r, std::to_string((r * 7 + c * 3) % 11 + 1) + ".1");
        form.SyncFromModel();
    }

private slots:
    void init()
    {
        m_errorBoxes.clear();
        SetErrorBoxPresenter([this](const std::string& text) { m_errorBoxes.push_back(text); });
    }
    // The recorder captures this, so it is taken out before the test object can go away.
    void cleanup() { SetErrorBoxPresenter({}); }

    void cancellingTheProgressDialogLeavesTheResultBoxUnchanged()
    {
        // Declared before the form, so it is destroyed after it and outlasts the window that uses
        // its path.
        ProgramFolder folder;
        TForm1 form(nullptr, nullptr, folder.Path());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Model().Edit1 = "earlier";
        form.SyncFromModel();
        FillDeterminant(form, 13);

        bool asked = false;
        bool sawProgress = false;
        int progressValue = -1;
        ModalWatch::Expect([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked = box->icon() == QMessageBox::Warning;
                box->button(QMessageBox::Yes)->click();
                // The question is answered, but the progress dialog is still to come, so the watch
                // goes on.
                return false;
            }
            if (auto* progress = qobject_cast<QProgressDialog*>(modal)) {
                sawProgress = true;
                if (progress->value() > 0) { // let it move before cancelling
                    // Kept for the checks below, since the dialog may be gone once the click
                    // returns.
                    progressValue = progress->value();
                    // QProgressDialog has no getter for its cancel button, so it is found by its
                    // label.
                    for (QPushButton* button : progress->findChildren<QPushButton*>())
                        if (button->text() == QStringLiteral("Przerwij"))
                            button->click();
                    return true;
                }
            }
            return false;
        });
        form.BitBtn1->click();

        QVERIFY(asked);
        QVERIFY(sawProgress);
        QVERIFY(progressValue > 0);
        QCOMPARE(form.Edit1->text(), QStringLiteral("earlier"));
        // Window and model are checked apart: either could have been overwritten alone.
        QCOMPARE(form.Model().Edit1, std::string("earlier"));
        QVERIFY(m_errorBoxes.empty());
    }

    // 800 x 800 factors: reading, multiplying and writing would freeze the window for
    // seconds, so the product runs with the progress dialog, and "Przerwij" writes nothing.
    void cancellingALargeProductLeavesTheResultGridUnchanged()
    {
        constexpr int n = 800;
        ProgramFolder folder;
        TForm1 form(nullptr, nullptr, folder.Path());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Workspace& ws = form.Model();
        for (SizeBar* bar : {&ws.ScrollBar5, &ws.ScrollBar6, &ws.ScrollBar7}) {
            // The maximum is raised first so that position 800 lies within the bar's range.
            bar->SetMax(n);
            bar->SetPosition(n);
        }
        std::vector<std::string> factor(static_cast<std::size_t>(n) * n);
        // Numbers from -9.25 to 9.25, repeating after 19 cells: i = 0 gives -9.25 and i = 9 gives
        // 0.25.
        for (std::size_t i = 0; i < factor.size(); ++i)
            factor[i] = std::to_string(static_cast<int>(i % 19) - 9) + ".25";
        ws.StringGrid6.SetBlock(1, 1, n, n, factor);
        ws.StringGrid7.SetBlock(1, 1, n, n, factor);
        // A known text in all 640,000 result cells makes a single overwritten one show in the
        // comparison below.
        ws.StringGrid8.SetBlock(1, 1, n, n, std::vector<std::string>(factor.size(), "old"));
        form.SyncFromModel();

        bool sawProgress = false;
        int progressValue = -1;
        ModalWatch::Expect([&](QWidget* modal) {
            auto* progress = qobject_cast<QProgressDialog*>(modal);
            if (progress == nullptr)
                return false;
            sawProgress = true;
            if (progress->value() <= 0) // let it move before cancelling
                return false;
            progressValue = progress->value();
            for (QPushButton* button : progress->findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("Przerwij"))
                    button->click();
            return true;
        });
        form.BitBtn4->click();

        QVERIFY(sawProgress);
        QVERIFY(progressValue > 0);
        QCOMPARE(ws.StringGrid8.Block(1, 1, n, n), std::vector<std::string>(factor.size(), "old"));
        QVERIFY(m_errorBoxes.empty());
    }

    void answeringNoComputesNothing()
    {
        ProgramFolder folder;
        TForm1 form(nullptr, nullptr, folder.Path());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        FillDeterminant(form, 14);
        bool asked = false;
        ModalWatch::Expect([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked = true;
                box->button(QMessageBox::No)->click();
                return true;
            }
            return false;
        });
        form.BitBtn1->click();
        QVERIFY(asked);
        // The result box of this new window has not been filled, so any text here would come from
        // a computation that ran in spite of No.
        QCOMPARE(form.Edit1->text(), QString());
        QVERIFY(m_errorBoxes.empty());
    }
};

TABULON_WIDGET_TEST_MAIN(LongComputationTest)
#include "long_computation_test.moc"
