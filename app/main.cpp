#include "command_line.h"
#include "handler_guard.h"
#include "locale_separator.h"
#include "number_text.h"
#include "quorvex_.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[])
{
    // With arguments the program is a command-line tool: no window, no display needed.
    if (argc > 1)
        return RunCommandLineMain(argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabulon"));

    // The interface speaks Polish, so Qt's own buttons and file dialogs do too.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    try {
        DecimalSeparator = LocaleDecimalSeparator();
        TForm1 form;
        if (form.TerminateRequested())
            return 0;
        form.show();
        QApplication::exec();
    } catch (...) {
        ShowErrorBox(std::current_exception());
    }
    return 0;
}
