/*
 * Drives the about window with synthetic mouse input and checks its layout, its closing on a
 * click, its two links and their hover underline. Most tests get a window from Open, whose
 * injected opener appends to the shared list of URLs instead of launching anything. The last test
 * goes through the main window instead, where the about window is modal and has to be closed from
 * inside a callback.
 */
#include "aboutformex.h"
#include "program_version.h"
#include "quorvex_.h"
#include "recording_dialogs.h"
#include "widget_test_fixture.h"

#include <QLabel>
#include <QUrl>
#include <QtTest>

#include <memory>
#include <vector>

// The about window with a recording link opener, so no browser or mail program starts.
class AboutWindowTest : public QObject {
    Q_OBJECT

private:
    // Filled by the opener that Open passes in; it belongs to the test object and so outlives the
    // windows the tests create.
    std::vector<QUrl> opened;

    // Uses show() rather than exec(), so control returns to the test while the window is still up.
    std::unique_ptr<TForm2> Open()
    {
        auto form =
            std::make_unique<TForm2>(nullptr, [this](const QUrl& url) { opened.push_back(url); });
        form->show();
        return form;
    }
    // The number runs from 1 to 7, matching the member names, and is not range-checked.
    static QLabel* Label(TForm2& form, int number)
    {
        QLabel* const labels[] = {form.Label1, form.Label2, form.Label3, form.Label4,
                                  form.Label5, form.Label6, form.Label7};
        return labels[number - 1];
    }

private slots:
    // QtTest calls this before each test function and each data row, so links recorded by one do
    // not reach the next.
    void init() { opened.clear(); }

    void looksAsDesigned()
    {
        auto form = Open();
        QCOMPARE(form->size(), QSize(360, 224));
        QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(form->windowOpacity(), 190.0 / 255);
        QCOMPARE(form->Panel1->geometry(), form->rect());
        QCOMPARE(form->Label1->text(), QStringLiteral("Tabulon v") + kProgramVersion);
        QCOMPARE(form->Label2->text(), QStringLiteral("Autor programu :"));
        QCOMPARE(form->Label7->text(), QStringLiteral("Opis programu :"));
        QCOMPARE(form->Label4->text(), QStringLiteral("zespol@tabulon.pl"));
        QCOMPARE(form->Label5->text(), QStringLiteral("www.tabulon.pl/bcc-quorvex.html"));
        for (int i = 1; i <= 7; ++i) {
            const QRect place = Label(*form, i)->geometry();
            // One pixel of slack covers integer halving: a label 101 wide placed at 129 gives 129
            // + 50 = 179, not 180.
            QVERIFY2(qAbs(place.left() + place.width() / 2 - 180) <= 1,
                     qPrintable(QStringLiteral("Label%1 is not centred").arg(i)));
            // QRect::right() is left + width - 1, the last pixel inside, hence the strict
            // comparison with the window width.
            QVERIFY2(place.left() >= 0 && place.right() < 360,
                     qPrintable(QStringLiteral("Label%1 does not fit").arg(i)));
            QVERIFY(!Label(*form, i)->font().underline());
        }
        QVERIFY(form->Label1->font().bold());
    }

    // QtTest pairs this with the test of the same name and runs that once per row. Labels 4 and 5
    // are left out because they are the links.
    void clickOutsideTheLinks_closes_data()
    {
        QTest::addColumn<int>("label"); // 0: the bare panel
        QTest::newRow("title") << 1;
        QTest::newRow("author heading") << 2;
        QTest::newRow("author") << 3;
        QTest::newRow("notice") << 6;
        QTest::newRow("description heading") << 7;
        QTest::newRow("panel") << 0;
    }

    void clickOutsideTheLinks_closes()
    {
        QFETCH(int, label);
        auto form = Open();
        if (label == 0)
            QTest::mouseClick(form->Panel1, Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::mouseClick(Label(*form, label), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QVERIFY(opened.empty());
    }

    void linkClick_opensItAndLeavesTheWindowOpen()
    {
        auto form = Open();
        QTest::mouseClick(form->Label4, Qt::LeftButton);
        QTest::mouseClick(form->Label5, Qt::LeftButton);
        QVERIFY(form->isVisible());
        QCOMPARE(opened, (std::vector<QUrl>{
                             QUrl(QStringLiteral("mailto:zespol@tabulon.pl?subject=temacik")),
                             QUrl(QStringLiteral("https://www.tabulon.pl/bcc-quorvex.html"))}));

        // A click on ordinary text still closes the window after links have been used.
        QTest::mouseClick(form->Label3, Qt::LeftButton);
        QVERIFY(!form->isVisible());
    }

    void link_isUnderlinedExactlyWhileThePointerIsOverIt()
    {
        auto form = Open();
        // The window must be on screen before pointer moves can reach its labels as hover events.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        for (QLabel* link : {form->Label4, form->Label5}) {
            QTest::mouseMove(link, link->rect().center());
            // Enter and leave events arrive through the event loop, so the check is retried until
            // it holds or times out.
            QTRY_VERIFY(link->font().underline());
            QVERIFY(!form->Label4->font().bold() && !form->Label5->font().bold());
            QTest::mouseMove(form->Panel1, QPoint(5, 5));
            QTRY_VERIFY(!link->font().underline());
        }
    }

    void mainWindowLink_opensAFreshModalWindowEachTime()
    {
        ProgramFolder folder;
        RecordingDialogs dialogs;
        TForm1 mainWindow(&dialogs, nullptr, folder.Path());
        mainWindow.show();
        for (int showing = 0; showing < 2; ++showing) {
            bool sawWindow = false;
            // Registered before the click because sawWindow is checked straight after it. The
            // callback must also close the window, which its click on Label1 does.
            ModalWatch::Expect([&](QWidget* modal) {
                sawWindow = modal == Form2 && !Form2->Label4->font().underline();
                QTest::mouseClick(Form2->Label1, Qt::LeftButton);
                return true;
            });
            QTest::mouseClick(mainWindow.Label4, Qt::LeftButton);
            QVERIFY(sawWindow);
            // The global pointer is cleared once the window closes, so the second round cannot
            // pass on a leftover from the first.
            QCOMPARE(Form2, nullptr);
        }
        QVERIFY(mainWindow.findChildren<TForm2*>().isEmpty());
        QVERIFY(dialogs.NothingUnexpected());
    }
};

TABULON_WIDGET_TEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
