#include "command_line.h"
#include "locale_separator.h"
#include "number_text.h"
#include "widget_test_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <locale.h>

#include <fstream>
#include <iostream>
#include <sstream>

// The window and the command line must read a file alike: under each locale the same cell
// texts give the same determinant in both. Its cells mix a comma and a point, and the
// determinant is the sum of the two first cells, so the separator decides which one counts:
//   | 2,5  1.5 |
//   | -1   1   |
class DecimalSeparatorTest : public MainWindowCase {
    Q_OBJECT

private:
    // The window as the locale-change event leaves it, the cells typed into the grid.
    QString WindowDeterminant()
    {
        QEvent localeChange(QEvent::LocaleChange);
        QApplication::sendEvent(m_form.get(), &localeChange);
        CellGrid& grid = m_form->Model().StringGrid1;
        grid.SetCell(1, 1, "2,5");
        grid.SetCell(2, 1, "1.5");
        grid.SetCell(1, 2, "-1");
        grid.SetCell(2, 2, "1");
        QTest::mouseClick(m_form->BitBtn1, Qt::LeftButton);
        return m_form->Edit1->text();
    }

    // The command line through the entry main() gives it, with its output caught.
    static QString CommandLineDeterminant(const QTemporaryDir& dir)
    {
        const std::string file = dir.filePath(QStringLiteral("a.txt")).toStdString();
        std::ofstream(file) << "2,5\t1.5\n-1\t1\n";
        std::ostringstream out;
        std::ostringstream err;
        std::streambuf* const coutWas = std::cout.rdbuf(out.rdbuf());
        std::streambuf* const cerrWas = std::cerr.rdbuf(err.rdbuf());
        const char* argv[] = {"tabulon", "det", file.c_str()};
        RunCommandLineMain(3, const_cast<char**>(argv));
        std::cout.rdbuf(coutWas);
        std::cerr.rdbuf(cerrWas);
        return QString::fromStdString(out.str()).trimmed();
    }

    static bool Installed(const char* name)
    {
        const locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
        if (locale)
            freelocale(locale);
        return locale != static_cast<locale_t>(nullptr);
    }

private slots:
    void bothFrontEndsReadTheCellsAlike_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("determinant");
        QTest::newRow("C") << QByteArray("C") << true << QStringLiteral("1.5");
        QTest::newRow("English") << QByteArray("en_US.UTF-8") << true << QStringLiteral("1.5");
        QTest::newRow("Polish") << QByteArray("pl_PL.UTF-8") << true << QStringLiteral("2,5");
        // Qt knows its comma from its own tables; the C library has no such locale.
        QTest::newRow("a locale glibc lacks")
            << QByteArray("de_XX.UTF-8") << false << QStringLiteral("1.5");
    }

    void bothFrontEndsReadTheCellsAlike()
    {
        QFETCH(QByteArray, locale);
        QFETCH(bool, installed);
        QFETCH(QString, determinant);
        QVERIFY2(Installed(locale.constData()) == installed,
                 "scripts/setup.sh generates the English and Polish locales");
        QTemporaryDir dir;
        const QByteArray configWas = qgetenv("XDG_CONFIG_HOME");
        const QByteArray localeWas = qgetenv("LC_ALL");
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit()); // no user settings file
        qputenv("LC_ALL", locale);

        const QString window = WindowDeterminant();
        const QString commandLine = CommandLineDeterminant(dir);

        qputenv("XDG_CONFIG_HOME", configWas);
        qputenv("LC_ALL", localeWas);
        QEvent localeChange(QEvent::LocaleChange);
        QApplication::sendEvent(m_form.get(), &localeChange);
        QCOMPARE(window, commandLine);
        QCOMPARE(window, determinant);
    }
};

TABULON_WIDGET_TEST_MAIN(DecimalSeparatorTest)
#include "decimal_separator_test.moc"
