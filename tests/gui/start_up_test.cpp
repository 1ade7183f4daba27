/*
 * Builds the main window over a temporary folder and checks how far creation got, from the
 * recorded dialogs, the model's values and the widgets' texts. What the folder holds when the
 * constructor runs decides the outcome, so a test puts a settings file or library there before it
 * declares the form. The recording dialogs are declared ahead of the form, which is given their
 * address, so they outlive it.
 */
#include "grid_view.h"
#include "quorvex_.h"
#include "recording_dialogs.h"
#include "widget_test_fixture.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Start-up read from a settings file in the program's folder, seen from the main window.
class StartUpTest : public QObject {
    Q_OBJECT

private:
    // A failed QVERIFY returns from this helper alone, and the calling test runs on with the
    // failure recorded. The file is closed, and so flushed, on return, before the form is built.
    static void WriteSettings(const QTemporaryDir& dir, const QByteArray& body)
    {
        QFile file(dir.filePath(QStringLiteral("quorvex.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Ustawienia]\r\n" + body);
    }

private slots:
    void largestSizeBelowTwoShowsTheErrorAndSkipsTheRestOfCreation()
    {
        QTemporaryDir dir;
        WriteSettings(dir, "Wersja=1\r\nWyswWart=258\r\nIloscZnk=255\r\nMaxSiz=1\r\n");
        RecordingDialogs dialogs;
        TForm1 form(&dialogs, nullptr, dir.path());

        QCOMPARE(dialogs.errorBoxes, std::vector<std::string>{"Scrollbar property out of range."});
        QVERIFY(dialogs.messages.empty()); // no update check, so no missing-library warning
        QVERIFY(!form.TerminateRequested());
        const Workspace& ws = form.Model();
        // Both expected values match the low byte of the number in the file: 258 - 256 = 2, and
        // 255 as a signed byte is 255 - 256 = -1.
        QCOMPARE(int(ws.Display.FWyswWart), 2);
        QCOMPARE(int(ws.Display.FIloscZnk), -1); // read, not yet clamped
        // MaxSiz=1 did not reach these bars: 20 is also what ScrollBar6 has without a settings
        // file.
        QCOMPARE(ws.ScrollBar1.Max(), 20);
        QCOMPARE(ws.ScrollBar7.Max(), 20);
        // Corners, button pictures and layouts never happened: the placeholders show.
        QCOMPARE(form.StringGrids[0]->CornerText(), QString());
        QCOMPARE(form.Label2->text(), QStringLiteral("Label2"));
        QCOMPARE(form.Label21->text(), QStringLiteral("Macierz B : "));
        QVERIFY(form.BitBtn2->icon().isNull());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form)); // the window still opens
    }

    void withoutASettingsFileTheDefaultsApplyAndTheCheckWarnsOfAMissingUpdater()
    {
        QTemporaryDir dir; // holds neither a settings file nor the updater
        RecordingDialogs dialogs;
        TForm1 form(&dialogs, nullptr, dir.path());

        QVERIFY(dialogs.errorBoxes.empty());
        // QCOMPARE leaves the test on a mismatch, so messages[0] below is read only when it
        // exists.
        QCOMPARE(dialogs.messages.size(), size_t(1));
        QCOMPARE(dialogs.messages[0].text,
                 std::string("Nie znaleziono wymaganej biblioteki 'novetto.dll'"));
        QCOMPARE(dialogs.messages[0].caption, std::string("Ostrzeżenie"));
        QVERIFY(dialogs.messages[0].icon == Dialogs::Icon::Warning);
        QCOMPARE(int(form.Model().Display.FWyswWart), 1);
        QCOMPARE(int(form.Model().Display.FIloscZnk), 18);
        QCOMPARE(int(form.Model().Display.FDokl), 15);
        QCOMPARE(form.Model().ScrollBar6.Max(), 20);
        QCOMPARE(form.Label2->text(), QStringLiteral("2x2"));
    }

    void anUpdaterThatSaysEndStopsCreationBeforeTheWindowShows()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(TABULON_UPDATER_FIXTURES "/libtrelvik_answer1.so"),
                            dir.filePath(QStringLiteral("libnovetto.so"))));
        RecordingDialogs dialogs;
        TForm1 form(&dialogs, nullptr, dir.path());
        QVERIFY(form.TerminateRequested());
        QVERIFY(dialogs.messages.empty());
        // Unlike the 2x2 of a full creation, these are the placeholders left when it stops early.
        QCOMPARE(form.StringGrids[0]->CornerText(), QString());
        QCOMPARE(form.Label2->text(), QStringLiteral("Label2"));
    }
};

TABULON_WIDGET_TEST_MAIN(StartUpTest)
#include "start_up_test.moc"
