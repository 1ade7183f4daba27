#include "command_line.h"

#include "cli_arguments.h"
#include "console_dialogs.h"
#include "error_text.h"
#include "errors.h"
#include "ini_file.h"
#include "matrix_input.h"
#include "number_text.h"
#include "program_version.h"
#include "settings_file.h"
#include "workspace.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>

namespace {

constexpr char kInterruptedText[] = "Przerwano.";

// The display fields as the window's start-up reads and clamps them.
void ApplyDisplaySettings(Workspace& workspace, const std::string& settingsFile)
{
    const IniFile ini(settingsFile);
    DisplayFormat& display = workspace.Display;
    display.FWyswWart = LowByte(ini.ReadInteger(SettingsSection, KeyWyswWart, DefaultWyswWart));
    display.FIloscZnk = LowByte(ini.ReadInteger(SettingsSection, KeyIloscZnk, DefaultIloscZnk));
    display.FDokl = LowByte(ini.ReadInteger(SettingsSection, KeyDokl, DefaultDokl));
    display.Clamp();
}

// Room on every bar for the largest dimension, then every tab laid out once, so a bar that
// keeps its position still has its grid in shape.
void MakeRoom(Workspace& workspace, int largest)
{
    for (SizeBar* bar : workspace.SizeBars())
        bar->SetMax(std::max(bar->Max(), largest));
    workspace.LayOutAllTabs();
}

// Sizes the grid to the matrix through its bars and writes the matrix's texts into it.
void Fill(Workspace& workspace, CellGrid& grid, const TextMatrix& matrix)
{
    workspace.SetShape(grid, {matrix.rows, matrix.cols});
    for (int r = 0; r < matrix.rows; ++r)
        for (int c = 0; c < matrix.cols; ++c)
            grid.SetCell(c + 1, r + 1, matrix.At(r, c));
}

// The value cells of a result grid, or false when the command wrote none.
bool PrintGrid(std::ostream& out, const CellGrid& grid)
{
    if (grid.RowCount() < 2 || grid.ColCount() < 2 || grid.Cell(1, 1).empty())
        return false;
    for (int r = 1; r < grid.RowCount(); ++r) {
        for (int c = 1; c < grid.ColCount(); ++c)
            out << (c > 1 ? "\t" : "") << grid.Cell(c, r);
        out << '\n';
    }
    return true;
}

// Runs the command on a Workspace; true when it wrote its result.
bool Compute(const Invocation& invocation, Workspace& workspace, const CommandLineContext& context)
{
    std::vector<MatrixSource> sources;
    for (const std::string& name : invocation.files)
        sources.push_back(ReadMatrixSource(name, context.in));

    switch (invocation.command) {
    case Invocation::Command::Det: {
        const TextMatrix a = sources[0].Square();
        MakeRoom(workspace, a.rows);
        Fill(workspace, workspace.StringGrid1, a);
        workspace.Edit1.clear();
        workspace.BitBtn1Click();
        if (workspace.Edit1.empty())
            return false;
        context.out << workspace.Edit1 << '\n';
        return true;
    }
    case Invocation::Command::Inv: {
        const TextMatrix a = sources[0].Square();
        MakeRoom(workspace, a.rows);
        Fill(workspace, workspace.StringGrid4, a);
        workspace.BitBtn3Click();
        return PrintGrid(context.out, workspace.StringGrid5);
    }
    case Invocation::Command::Tr: {
        const TextMatrix a = sources[0].WithColumns(invocation.cols, "--cols");
        MakeRoom(workspace, std::max(a.rows, a.cols));
        Fill(workspace, workspace.StringGrid2, a);
        workspace.BitBtn2Click();
        return PrintGrid(context.out, workspace.StringGrid3);
    }
    case Invocation::Command::Mul: {
        const TextMatrix a = sources[0].WithColumns(invocation.cols, "--cols-a");
        const int k = a.cols;
        const TextMatrix b = sources[1].WithRows(k);
        MakeRoom(workspace, std::max({a.rows, k, b.cols}));
        Fill(workspace, workspace.StringGrid6, a);
        Fill(workspace, workspace.StringGrid7, b);
        workspace.BitBtn4Click();
        return PrintGrid(context.out, workspace.StringGrid8);
    }
    case Invocation::Command::Help:
    case Invocation::Command::Version:
        break;
    }
    return false;
}

char LocaleDecimalSeparator()
{
    // The user's locale without changing the process's own (the parser and printer rely on
    // the "C" locale's behaviour).
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale)
        return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    const char separator = radix && radix[0] && !radix[1] ? radix[0] : '.';
    freelocale(locale);
    return separator;
}

} // namespace

ExitStatus RunCommandLine(const std::vector<std::string>& args, const CommandLineContext& context)
{
    try {
        const Invocation invocation = ParseArguments(args);
        if (invocation.command == Invocation::Command::Help) {
            context.out << kUsageText;
            return ExitStatus::Success;
        }
        if (invocation.command == Invocation::Command::Version) {
            context.out << kProgramName << " " << kProgramVersion << "\n";
            return ExitStatus::Success;
        }

        DecimalSeparator = invocation.separator.value_or(context.localeSeparator);
        ConsoleDialogs dialogs(context.err, context.showProgress);
        Workspace workspace(dialogs);
        workspace.Files = context.files;
        ApplyDisplaySettings(workspace, context.files.SettingsFile);
        if (invocation.format)
            workspace.Display = *invocation.format;

        if (Compute(invocation, workspace, context))
            return ExitStatus::Success;
        if (dialogs.Interrupted()) {
            context.err << kInterruptedText << '\n';
            return ExitStatus::Interrupted;
        }
        return ExitStatus::ComputationFailed; // the window's message is on standard error
    } catch (const InputError& e) {
        context.err << e.Message() << '\n';
        return ExitStatus::UsageError;
    } catch (const EStreamError& e) {
        context.err << ErrorBoxText(e.Message()) << '\n';
        return ExitStatus::UsageError;
    } catch (const Exception& e) {
        context.err << ErrorBoxText(e.Message()) << '\n';
        return ExitStatus::ComputationFailed;
    } catch (const std::bad_alloc&) {
        context.err << ErrorBoxText("Out of memory") << '\n';
        return ExitStatus::ComputationFailed;
    } catch (const std::exception&) {
        // As in the window: an error from outside the program's own classes has no text.
        context.err << '\n';
        return ExitStatus::ComputationFailed;
    }
}

int RunCommandLineMain(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLineContext context{
        std::cin,
        std::cout,
        std::cerr,
        isatty(STDERR_FILENO) == 1,
        LocateProgramFiles(RunningProgramFolder(), UserFolders::FromEnvironment()),
        LocaleDecimalSeparator()};
    const ExitStatus status = RunCommandLine(args, context);
    std::cout.flush();
    return static_cast<int>(status);
}
