/*
 * Checks which language the window, the dialogs and the help appear in, and where the help opens.
 * The first tests act on the fixture's window, which is Polish: F1 on a focused control must lead
 * to that control's section, and the "?" link to the contents. ProgramLanguage puts a language in
 * force with InstallInto, so the English test installs it first and builds a form of its own
 * afterwards; destroying the object gives the Polish texts back. The last test picks a language in
 * the settings, reads the written file and finds the open window unchanged.
 */
#include "grid_view.h"
#include "grids/zeroed_cells.h"
#include "help_window.h"
#include "program_language.h"
#include "quorvex_.h"
#include "quorvex__.h"
#include "texts.h"
#include "widget_test_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

// The window in the chosen language, and its help: F1 and the "Pomoc" link.
class LanguageAndHelpTest : public MainWindowCase {
    Q_OBJECT

    static QString Translations() { return QStringLiteral(TABULON_TRANSLATIONS_DIR); }

    void PressF1()
    {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key_F1);
    }

private slots:
    void f1_opensTheHelpAtTheSectionOfTheFocusedControl_data()
    {
        // tab is the page index in PageControl1, and grid the index in StringGrids, which counts
        // on across the pages: product B is 6 on page 3.
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("grid"); // -1: the settings link
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("heading");
        QTest::newRow("determinant grid")
            << 0 << 0 << "determinant" << QString::fromUtf8("Zakładka „Wyznacznik”");
        QTest::newRow("transpose result")
            << 1 << 2 << "transpose" << QString::fromUtf8("Zakładka „Transponowanie”");
        QTest::newRow("inverse grid")
            << 2 << 3 << "inverse" << QString::fromUtf8("Zakładka „Odwracanie”");
        QTest::newRow("product B")
            << 3 << 6 << "product" << QString::fromUtf8("Zakładka „Mnożenie”");
        QTest::newRow("settings link")
            << 0 << -1 << "settings" << QStringLiteral("Ustawienia programu");
    }

    void f1_opensTheHelpAtTheSectionOfTheFocusedControl()
    {
        QFETCH(int, tab);
        QFETCH(int, grid);
        QFETCH(QString, section);
        QFETCH(QString, heading);
        // Switched first, because a widget on a hidden page cannot hold the focus.
        m_form->PageControl1->setCurrentIndex(tab);
        QWidget* control =
            grid < 0 ? static_cast<QWidget*>(m_form->Label5) : m_form->StringGrids[grid];
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), control);

        PressF1();

        QVERIFY(m_form->Help && m_form->Help->isVisible());
        QTextBrowser* browser = m_form->Help->Browser;
        QCOMPARE(browser->source().fragment(), section);
        // Scrolled down to the section: its heading (the last place its words appear, past the
        // contents list) is in view.
        QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
        const QTextCursor at = browser->document()->find(
            heading, browser->document()->characterCount(),
            QTextDocument::FindBackward | QTextDocument::FindCaseSensitively);
        // Checked before the cursor is used: a heading that is not found gives a null cursor, and
        // the test on its position would mean nothing.
        QVERIFY(!at.isNull());
        QVERIFY(browser->viewport()->rect().contains(browser->cursorRect(at).center()));
        // The section's heading is added to the title, as in "Tabulon – pomoc – Ustawienia
        // programu"; opened at the contents, the title goes without one.
        QCOMPARE(m_form->Help->windowTitle(), QString::fromUtf8("Tabulon – pomoc – ") + heading);
    }

    void helpLink_opensTheContentsAndSitsLeftOfTheSettings()
    {
        QLabel* link = m_form->HelpLink;
        QCOMPARE(link->text(), QStringLiteral("?"));
        // The visible text is just "?", so the accessible name carries the word for screen
        // readers.
        QCOMPARE(link->accessibleName(), QStringLiteral("Pomoc"));
        QVERIFY(link->geometry().right() < m_form->Label5->x());
        QVERIFY(m_form->StatusLabel->geometry().right() < link->x());

        QTest::mouseClick(link, Qt::LeftButton);

        QVERIFY(m_form->Help && m_form->Help->isVisible());
        QTextBrowser* browser = m_form->Help->Browser;
        QCOMPARE(browser->source().fragment(), QStringLiteral("start"));
        const QTextCursor contents = browser->document()->find(QString::fromUtf8("Spis treści"));
        QVERIFY(!contents.isNull());
        QVERIFY(browser->viewport()->rect().contains(browser->cursorRect(contents).center()));
        QCOMPARE(m_form->Help->windowTitle(), QString::fromUtf8("Tabulon – pomoc"));
        // One help window, raised again.
        HelpWindow* first = m_form->Help;
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(m_form->Help, first);
    }

    void polish_qtsOwnDialogsSpeakPolish()
    {
        ProgramLanguage language(Language::Polish, Translations());
        language.InstallInto();
        // "Cancel" in the QPlatformTheme context is the label Qt puts on its own dialogs' buttons,
        // so "Anuluj" shows that Qt's Polish table is loaded.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
        // The program's own texts are written in Polish in the source, so Tr hands its argument
        // back unchanged here.
        QCOMPARE(Tr("Przerwano."), std::string("Przerwano."));
    }

    void english_theWindowTheCoreAndTheHelpSpeakEnglish()
    {
        // Held by pointer so that the test can end the language before the function ends and look
        // at what is left.
        auto language = std::make_unique<ProgramLanguage>(Language::English, Translations());
        language->InstallInto();
        TForm1 form(m_dialogs.get(), nullptr, m_folder->Path());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        const QStringList tabs = {"Determinant", "Transpose", "Inverse", "Product",
                                  "Linear system"};
        QCOMPARE(form.PageControl1->count(), int(tabs.size()));
        for (int i = 0; i < int(tabs.size()); ++i)
            QCOMPARE(form.PageControl1->tabText(i), tabs[i]);
        QCOMPARE(form.StepsLink->text(), QStringLiteral("Show steps"));
        QCOMPARE(form.Label5->text(), QStringLiteral("Program settings"));
        QCOMPARE(form.HelpLink->accessibleName(), QStringLiteral("Help"));
        QCOMPARE(form.Label8->text(), QStringLiteral("Rows : 1")); // built in the Qt-free model
        {
            TForm3 settings(form.Model());
            QCOMPARE(settings.CheckBox2->text(),
                     QStringLiteral("Restore the matrices at start-up"));
        }
        CellGrid a;
        // The text in cell (0, 0), the grid's corner, is the name the report puts before the
        // indices: "A" gives A(1,1).
        a.SetCell(0, 0, "A");
        QCOMPARE(QString::fromStdString(ZeroedCellsText({{&a, 1, 1}, {&a, 2, 2}})),
                 QString::fromUtf8("Cells A(1,1) and A(2,2) held no numbers – 0 was used."));
        // Qt speaks English by itself: no Polish table of Qt's is in force.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

        form.HelpLinkClick();
        QVERIFY(form.Help->Browser->toPlainText().contains(QStringLiteral("Contents")));
        form.Help->close();

        // Destroying the object takes the English texts out of force, so Tr returns the Polish
        // source text again, also for tests that run later in this process.
        language.reset();
        QCOMPARE(Tr("Przerwano."), std::string("Przerwano."));
    }

    void settings_languageIsSavedForTheNextStart()
    {
        TForm3 dialog(m_form->Model());
        dialog.show();
        QCOMPARE(dialog.LanguageBox->currentText(), QStringLiteral("automatyczny"));
        QVERIFY(dialog.LanguageNote->isVisible());
        QVERIFY(dialog.LanguageNote->geometry().bottom() < dialog.Button1->y());
        dialog.LanguageBox->setFocus();
        // Two steps down the list from "automatyczny" reach "English", and 2 is the number the
        // file then holds.
        QTest::keyClick(dialog.LanguageBox, Qt::Key_Down);
        QTest::keyClick(dialog.LanguageBox, Qt::Key_Down);
        QCOMPARE(dialog.LanguageBox->currentText(), QStringLiteral("English"));
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);

        QFile ini(m_folder->FilePath(QStringLiteral("quorvex.ini")));
        // Opened without the Text flag, so the bytes arrive unconverted and the check covers the
        // \r\n line end too.
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("Jezyk=2\r\n"));
        QCOMPARE(StartUpLanguage(ini.fileName().toStdString()), Language::English);
        // The window keeps its language until the restart.
        QCOMPARE(m_form->PageControl1->tabText(0), QStringLiteral("Wyznacznik"));
    }
};

TABULON_WIDGET_TEST_MAIN(LanguageAndHelpTest)
#include "language_and_help_test.moc"
