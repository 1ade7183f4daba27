#include "command_line.h"
#include "files/language_choice.h"
#include "files/program_files.h"
#include "handler_guard.h"
#include "numbers/locale_separator.h"
#include "numbers/number_text.h"
#include "program_language.h"
#include "quorvex_.h"
#include "stoppable_call.h"

#include <QApplication>

#include <malloc.h>

namespace {

// The setting in the settings file, else the locale; a settings file that cannot be read
// leaves the choice to the locale (the window reports the file itself).
Language ChosenLanguage(const std::string& programFolder)
{
    try {
        return StartUpLanguage(
            LocateProgramFiles(programFolder, UserFolders::FromEnvironment()).SettingsFile);
    } catch (...) {
        return ChooseLanguage(LanguageSetting::Automatic, MessagesLocaleFromEnvironment());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // One heap for all threads. Otherwise each thread that allocates, Qt's painting helpers
    // among them, reserves a heap of its own of 64 MB or more: 700 MB of address space on 15
    // cores for a 3 x 3 matrix. What a failed paste freed went back to the system only from
    // the one heap.
    mallopt(M_ARENA_MAX, 1);
    // Before anything else, while the program is small: the children of long exact calls are
    // then cheap to start whatever it holds later.
    StartCallLauncher();
    // Both front ends speak the chosen language, the command line included.
    const std::string programFolder = RunningProgramFolder();
    ProgramLanguage language(ChosenLanguage(programFolder),
                             QString::fromStdString(TranslationsFolder(programFolder)));

    // With arguments the program is a command-line tool: no window, no display needed.
    if (argc > 1)
        return RunCommandLineMain(argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabulon"));
    language.InstallInto();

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
