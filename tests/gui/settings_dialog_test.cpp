/*
 * Drives the settings dialog with simulated clicks and keys, then checks where its values land:
 * the workspace's display fields, the maxima of its bars, and the settings file. Before each test
 * init builds a folder, a dialog recorder, a workspace and a move log, in that order, because the
 * workspace uses the first two and the log watches the workspace. Most tests put TForm3 straight
 * over that workspace. Those that open it from a main window use that window's own model, and must
 * register a ModalWatch callback before the click. Key counts are reckoned from starting values of
 * 18, 15 and 20.
 */
#include "bar_move_log.h"
#include "quorvex_.h"
#include "quorvex__.h"
#include "recording_dialogs.h"
#include "size_bar_view.h"
#include "up_down.h"
#include "widget_test_fixture.h"
#include "workspace.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <array>
#include <memory>
#include <vector>

// The settings dialog over a Workspace whose program folder is a fresh temporary folder.
class SettingsDialogTest : public QObject {
    Q_OBJECT

private:
    // Declared in order of dependence, so that even implicit destruction, which runs from the last
    // member to the first, removes the log before the workspace and the workspace before the
    // recorder.
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<Workspace> model;
    std::unique_ptr<BarMoveLog> moveLog; // bars whose position moved, in order

    QString IniPath() const { return folder->FilePath(QStringLiteral("quorvex.ini")); }
    // A failed QVERIFY returns from this helper only; the calling test runs on with its failure
    // recorded.
    void WriteIni(const QByteArray& content)
    {
        QFile file(IniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The marker for a file that can't be opened keeps that case apart from an empty file. Reading
    // is binary, so comparisons see the \r\n line ends as they are on disk.
    QByteArray ReadIni() const
    {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    // Index 0 is ScrollBar1 and index 6 is ScrollBar7, so Maxima() reports in the same order. The
    // move log numbers bars from one instead.
    std::array<SizeBar*, 7> Bars()
    {
        return {&model->ScrollBar1, &model->ScrollBar2, &model->ScrollBar3, &model->ScrollBar4,
                &model->ScrollBar5, &model->ScrollBar6, &model->ScrollBar7};
    }
    std::vector<int> Maxima()
    {
        std::vector<int> result;
        for (SizeBar* bar : Bars())
            result.push_back(bar->Max());
        return result;
    }
    static void Press(QWidget* target, Qt::Key key, int times)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(target, key);
    }

private slots:
    void init()
    {
        folder = std::make_unique<ProgramFolder>();
        dialogs = std::make_unique<RecordingDialogs>();
        model = std::make_unique<Workspace>(*dialogs);
        model->Files = ProgramFiles::Beside(QDir(folder->Path()).absolutePath().toStdString());
        // Mode 1 is the one that checks RadioButton1 and disables the custom controls, so a test
        // that needs the Edit1 or Edit2 spinner has to click RadioButton2 first.
        model->Display.FWyswWart = 1;
        model->Display.FIloscZnk = 18;
        model->Display.FDokl = 15;
        model->LayOutAllTabs();
        // Created after the layout, so bar moves made while laying out are not in the log.
        moveLog = std::make_unique<BarMoveLog>(*model);
    }

    void cleanup()
    {
        // Must come before the resets, as it reads the recorder. A question that no test queued an
        // answer for fails the test here.
        QVERIFY(dialogs->NothingUnexpected());
        moveLog.reset();
        model.reset();
        dialogs.reset();
        folder.reset();
    }

    void opening_showsCustomModeAndValuesInForce()
    {
        model->Display.FWyswWart = 2;
        model->Display.FIloscZnk = 5;
        model->Display.FDokl = 3;
        model->ScrollBar1.SetMax(31);
        // The file disagrees with the model on purpose: it holds mode 1 and 9, the model holds
        // mode 2, 5 and 31. The dialog must take mode, digits and size from the model, and only
        // the two check boxes from the file, where both keys are 0.
        WriteIni("[Ustawienia]\r\nWersja=0\r\nWyswWart=1\r\nIloscZnk=9\r\nMaxSiz=9\r\n"
                 "PrzywracajMacierze=0\r\n");

        TForm3 form(*model);

        QCOMPARE(form.windowTitle(), QStringLiteral("Ustawienia programu"));
        QCOMPARE(form.size(), QSize(272, 385));
        QVERIFY(form.RadioButton2->isChecked());
        QVERIFY(!form.RadioButton1->isChecked());
        for (QWidget* custom : std::initializer_list<QWidget*>{
                 form.Label1, form.Label2, form.Edit1, form.Edit2, form.UpDown1, form.UpDown2})
            QVERIFY(custom->isEnabled());
        QCOMPARE(form.Edit1->text(), QStringLiteral("5"));
        QCOMPARE(form.Edit2->text(), QStringLiteral("3"));
        QCOMPARE(form.Edit3->text(), QStringLiteral("31"));
        QVERIFY(!form.CheckBox1->isChecked());
        QVERIFY(!form.CheckBox2->isChecked());
    }

    void opening_automaticModeDisablesCustomControlsUntilDostosowaneIsChosen()
    {
        TForm3 form(*model);
        form.show();
        // Counts enabled controls by adding bools, so 0 means none and 6 means all; a control that
        // was forgotten shows up as a number in between.
        const auto customEnabled = [&form] {
            int enabled = 0;
            for (QWidget* custom : std::initializer_list<QWidget*>{
                     form.Label1, form.Label2, form.Edit1, form.Edit2, form.UpDown1, form.UpDown2})
                enabled += custom->isEnabled();
            return enabled;
        };
        QVERIFY(form.RadioButton1->isChecked());
        QCOMPARE(customEnabled(), 0);
        QVERIFY(form.CheckBox1->isChecked()); // no file: the check is on by default
        QVERIFY(form.CheckBox2->isChecked()); // and so is the restore

        QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
        QCOMPARE(customEnabled(), 6);
        QTest::mouseClick(form.RadioButton1, Qt::LeftButton);
        QCOMPARE(customEnabled(), 0);
        // The exact mode needs no spinner either.
        QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
        // RadioButton2 was chosen again just before, so the drop from 6 to 0 is the work of this
        // click and not left over from automatic mode.
        QTest::mouseClick(form.RadioButton3, Qt::LeftButton);
        QCOMPARE(customEnabled(), 0);
        QVERIFY(!form.RadioButton2->isChecked());
    }

    void opening_exactModeChecksTheThirdButton()
    {
        model->Display.FWyswWart = kExactMode;
        TForm3 form(*model);
        QVERIFY(form.RadioButton3->isChecked());
        QVERIFY(!form.RadioButton1->isChecked() && !form.RadioButton2->isChecked());
        QCOMPARE(form.RadioButton3->text(), QString::fromUtf8("Ułamki zwykłe (wynik dokładny)"));
        QVERIFY(!form.Edit1->isEnabled());
    }

    void controls_carryTheirTextsAndHints()
    {
        TForm3 form(*model);
        const QString hintA =
            QString::fromUtf8("Całkowita długość wyświetlanej liczby w wynikach oliczeń");
        const QString hintB = QString::fromUtf8("Ilość wyświetlanych liczb po przecinku");
        for (QWidget* w : std::initializer_list<QWidget*>{form.Label1, form.Edit1, form.UpDown1})
            QCOMPARE(w->toolTip(), hintA);
        for (QWidget* w : std::initializer_list<QWidget*>{form.Label2, form.Edit2, form.UpDown2})
            QCOMPARE(w->toolTip(), hintB);
        QCOMPARE(form.Label1->text(), QString::fromUtf8("Ilośc znaków :"));
        QCOMPARE(form.Label2->text(), QString::fromUtf8("Dokładność :"));
        QCOMPARE(form.CheckBox1->text(),
                 QStringLiteral("Sprawdanie nowej wersji programu przy starcie"));
        QCOMPARE(form.Button2->text(), QStringLiteral("Anuluj"));
        // Each spinner sits at the right edge of its edit.
        QCOMPARE(form.UpDown1->geometry().left(), form.Edit1->geometry().right() + 1);
        // QRect::right() is left + width - 1, so the added 1 names the first pixel past the edit:
        // no gap and no overlap.
        QCOMPARE(form.UpDown3->geometry().left(), form.Edit3->geometry().right() + 1);
    }

    void spinner_stepsByOneWithinItsRangeAndIgnoresTyping()
    {
        TForm3 form(*model);
        form.show();
        QTest::mouseClick(form.RadioButton2, Qt::LeftButton);

        Press(form.Edit1, Qt::Key_Up, 2);
        QCOMPARE(form.Edit1->text(), QStringLiteral("18")); // no wrap past 18
        // The arrow is found by its object name, so renaming that child in the spinner breaks this
        // test. One click takes Edit2 from 15 to 14.
        auto* down = form.UpDown2->findChild<QToolButton*>(QStringLiteral("down"));
        QVERIFY(down);
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(form.Edit2->text(), QStringLiteral("14"));

        QTest::keyClicks(form.Edit3, QStringLiteral("5"));
        QCOMPARE(form.Edit3->text(), QStringLiteral("20"));
        // From 20, 19 steps reach 1; the other 6 must change nothing, which shows the lower end
        // does not wrap either.
        Press(form.Edit3, Qt::Key_Down, 25);
        QCOMPARE(form.Edit3->text(), QStringLiteral("1"));
    }

    void ok_appliesWritesItsKeysAndLaysOutOnlyTabsWhoseBarsMoved()
    {
        // These bars stand at 5, above the coming maximum of 3, so lowering it has to pull them
        // down. The others are not expected to move.
        model->ScrollBar5.SetPosition(5);
        model->ScrollBar6.SetPosition(5);
        model->ScrollBar7.SetPosition(5);
        // Setting the positions above may itself be logged; clearing leaves only the moves that OK
        // causes.
        moveLog->moved.clear();
        TForm3 form(*model);
        form.show();

        QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
        // 18 - 11 = 7 characters, then 15 - 12 = 3 decimals and 20 - 17 = 3 for the size.
        Press(form.Edit1, Qt::Key_Down, 11);
        Press(form.Edit2, Qt::Key_Down, 12);
        Press(form.Edit3, Qt::Key_Down, 17);
        // Both boxes start checked because there is no file yet, so one click each turns them off
        // and yields the two 0 values in the file.
        QTest::mouseClick(form.CheckBox1, Qt::LeftButton);
        QTest::mouseClick(form.CheckBox2, Qt::LeftButton);
        QTest::mouseClick(form.Button1, Qt::LeftButton);

        QVERIFY(dialogs->errorBoxes.empty());
        QVERIFY(!form.isVisible());
        // OK closes the dialog without an Accepted result, so a caller can't use the result to
        // learn that settings were applied.
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(model->Display.FWyswWart, 2);
        QCOMPARE(model->Display.FIloscZnk, 7);
        QCOMPARE(model->Display.FDokl, 3);
        QCOMPARE(Maxima(), std::vector<int>(7, 3));
        QCOMPARE(moveLog->moved, (std::vector<int>{5, 6, 7}));
        QCOMPARE(model->StringGrid8.RowCount(), 4);
        // The whole file is compared, which fixes key order and line ends too. Jezyk is written
        // although the test never touches it.
        QCOMPARE(ReadIni(),
                 QByteArray("[Ustawienia]\r\nWersja=0\r\nWyswWart=2\r\nIloscZnk=7\r\n"
                            "Dokl=3\r\nMaxSiz=3\r\nPrzywracajMacierze=0\r\nJezyk=0\r\n"));
    }

    void ok_withSpinnerAt1_showsErrorWritesNothingAndStaysOpen()
    {
        const QByteArray before = "[Ustawienia]\r\nWyswWart=1\r\nMaxSiz=20\r\n";
        WriteIni(before);
        TForm3 form(*model);
        form.show();
        QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
        // 20 - 19 = 1, a value the spinner allows but the bars refuse as a maximum.
        Press(form.Edit3, Qt::Key_Down, 19);

        QTest::mouseClick(form.Button1, Qt::LeftButton);

        QCOMPARE(dialogs->errorBoxes, std::vector<std::string>{"Scrollbar property out of range."});
        QVERIFY(form.isVisible());
        QCOMPARE(model->Display.FWyswWart, 2); // the display fields were already set
        // The refusal comes after the display fields are set but before any maximum changes or the
        // file is written. Moving the write ahead of the bars would save a size that was never in
        // force.
        QCOMPARE(Maxima(), std::vector<int>(7, 20));
        QVERIFY(moveLog->moved.empty());
        QCOMPARE(ReadIni(), before);

        // Cancel must still close the dialog after a failed OK, and must leave the file untouched
        // as well.
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(ReadIni(), before);
    }

    void ok_whenTheFileCannotBeWritten_showsThePathAndStaysOpen()
    {
        // A folder in the file's place stops the write even for root.
        QVERIFY(QDir(folder->Path()).mkdir(QStringLiteral("quorvex.ini")));
        TForm3 form(*model);
        form.show();
        Press(form.Edit3, Qt::Key_Down, 10);

        QTest::mouseClick(form.Button1, Qt::LeftButton);

        QCOMPARE(dialogs->errorBoxes,
                 std::vector<std::string>{"Unable to write to " + model->Files.SettingsFile + "."});
        QVERIFY(form.isVisible());
        // Sizes are applied before the write, and a failed write does not roll them back: 20 - 10
        // = 10 stays in force while the dialog remains open.
        QCOMPARE(Maxima(), std::vector<int>(7, 10));
    }

    void mainWindowLink_opensAFreshModalDialogOverTheModel()
    {
        TForm1 mainWindow(dialogs.get(), nullptr, folder->Path());
        mainWindow.show();
        // Set on the window's own model, not on the one from init, so reading 12 in Edit3 proves
        // which model the dialog was opened over.
        mainWindow.Model().ScrollBar1.SetMax(12);
        bool sawDialog = false;
        // Registered before the click on Label5, because that click does not return until the
        // modal dialog has closed. The callback therefore has to close it, here with Cancel.
        ModalWatch::Expect([&](QWidget* modal) {
            sawDialog = modal == Form3 && Form3->parentWidget() == &mainWindow &&
                        Form3->Edit3->text() == QStringLiteral("12");
            QTest::mouseClick(Form3->Button2, Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(mainWindow.Label5, Qt::LeftButton);
        QVERIFY(sawDialog);
        QCOMPARE(Form3, nullptr);
        // With Form3 null and no TForm3 child left, the dialog is gone and not merely hidden, so
        // the next opening reads the model anew.
        QVERIFY(mainWindow.findChildren<TForm3*>().isEmpty());
    }

    void ok_showsTheNewSizesInTheMainWindowAtOnce()
    {
        TForm1 mainWindow(dialogs.get(), nullptr, folder->Path());
        mainWindow.show();
        mainWindow.Model().ScrollBar1.SetPosition(9);
        mainWindow.SyncFromModel();
        QCOMPARE(mainWindow.Label2->text(), QStringLiteral("9x9"));
        ModalWatch::Expect([&](QWidget* modal) {
            if (modal != Form3)
                return false;
            // 5 is below the current position of 9, so OK has to lower both the maximum and the
            // position. The label then goes from 9x9 to 5x5.
            Form3->UpDown3->SetPosition(5);
            QTest::mouseClick(Form3->Button1, Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(mainWindow.Label5, Qt::LeftButton);
        QCOMPARE(Form3, nullptr);
        // No SyncFromModel is called after the dialog closes; the window itself has to bring its
        // bars and labels up to date.
        QCOMPARE(mainWindow.ScrollBars[0]->maximum(), 5);
        QCOMPARE(mainWindow.Label2->text(), QStringLiteral("5x5"));
    }

    void escape_doesNotCloseTheDialog()
    {
        TForm3 form(*model);
        form.show();
        // QDialog rejects on Escape by default, so this holds only while TForm3 keeps that key
        // from the base class.
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
    }
};

TABULON_WIDGET_TEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"
