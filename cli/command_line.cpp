#include "command_line.h"

#include "cli_arguments.h"
#include "console_dialogs.h"
#include "error_text.h"
#include "errors.h"
#include "files/ini_file.h"
#include "files/settings_file.h"
#include "matrix_input.h"
#include "numbers/locale_separator.h"
#include "numbers/number_text.h"
#include "program_version.h"
#include "workspace.h"

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <iostream>

namespace {

constexpr char kInterruptedText[] = "Przerwano.";
// Between the working and the result with --steps.
constexpr char kResultHeading[] = "Wynik:";

// The display fields as the window's start-up reads and clamps them.
void ApplyDisplaySettings(Workspace& workspace, const std::string& settingsFile)
{
    workspace.Display = ReadDisplayFormat(IniFile(settingsFile));
    workspace.Display.Clamp();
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

// The value cells of a result grid.
void PrintGrid(std::ostream& out, const CellGrid& grid)
{
    for (int r = 1; r < grid.RowCount(); ++r) {
        for (int c = 1; c < grid.ColCount(); ++c)
            out << (c > 1 ? "\t" : "") << grid.Cell(c, r);
        out << '\n';
    }
}

// The exit status of what a command came to; its result printed when it is done.
ExitStatus Finish(const ComputeOutcome& outcome, const CommandLineContext& context,
                  const std::function<void()>& print)
{
    switch (outcome.status) {
    case ComputeOutcome::Status::Done:
        print();
        return ExitStatus::Success;
    case ComputeOutcome::Status::Failed:
        return ExitStatus::ComputationFailed; // the window's message is on standard error
    case ComputeOutcome::Status::Cancelled:
        // The command line answers every question yes: only Ctrl+C cancels.
        context.err << kInterruptedText << '\n';
        return ExitStatus::Interrupted;
    }
    return ExitStatus::ComputationFailed;
}

// Runs the command on a Workspace; with --steps its working goes first.
ExitStatus Compute(const Invocation& invocation, Workspace& workspace,
                   const CommandLineContext& context)
{
    std::vector<MatrixSource> sources;
    for (const std::string& name : invocation.files)
        sources.push_back(ReadMatrixSource(name, context.in));

    WorkingCommand working = WorkingCommand::Determinant;
    std::function<ComputeOutcome()> run;
    std::function<void()> print;
    switch (invocation.command) {
    case Invocation::Command::Det: {
        const TextMatrix a = sources[0].Square();
        MakeRoom(workspace, a.rows);
        Fill(workspace, workspace.StringGrid1, a);
        run = [&] { return workspace.ComputeDeterminant(); };
        print = [&] { context.out << workspace.Edit1 << '\n'; };
        break;
    }
    case Invocation::Command::Inv: {
        const TextMatrix a = sources[0].Square();
        MakeRoom(workspace, a.rows);
        Fill(workspace, workspace.StringGrid4, a);
        working = WorkingCommand::Inverse;
        run = [&] { return workspace.ComputeInverse(); };
        print = [&] { PrintGrid(context.out, workspace.StringGrid5); };
        break;
    }
    case Invocation::Command::Tr: {
        const TextMatrix a = sources[0].WithColumns(invocation.cols, "--cols");
        MakeRoom(workspace, std::max(a.rows, a.cols));
        Fill(workspace, workspace.StringGrid2, a);
        working = WorkingCommand::Transposition;
        run = [&] {
            workspace.BitBtn2Click();
            return ComputeOutcome{};
        };
        print = [&] { PrintGrid(context.out, workspace.StringGrid3); };
        break;
    }
    case Invocation::Command::Mul: {
        const TextMatrix a = sources[0].WithColumns(invocation.cols, "--cols-a");
        const int k = a.cols;
        const TextMatrix b = sources[1].WithRows(k);
        MakeRoom(workspace, std::max({a.rows, k, b.cols}));
        Fill(workspace, workspace.StringGrid6, a);
        Fill(workspace, workspace.StringGrid7, b);
        working = WorkingCommand::Product;
        run = [&] { return workspace.ComputeProduct(); };
        print = [&] { PrintGrid(context.out, workspace.StringGrid8); };
        break;
    }
    case Invocation::Command::Help:
    case Invocation::Command::Version:
        return ExitStatus::Success;
    }

    if (invocation.steps) {
        const auto steps = workspace.WorkingOf(working);
        if (!steps) {
            ComputeOutcome cancelled;
            cancelled.status = ComputeOutcome::Status::Cancelled;
            return Finish(cancelled, context, print);
        }
        context.out << CommandWorkingText(*steps);
    }
    return Finish(run(), context, [&] {
        if (invocation.steps)
            context.out << kResultHeading << '\n';
        print();
    });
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

        return Compute(invocation, workspace, context);
    } catch (const InputError& e) {
        context.err << e.Message() << '\n';
        return ExitStatus::UsageError;
    } catch (const EStreamError&) {
        context.err << ErrorTextOf(std::current_exception()) << '\n';
        return ExitStatus::UsageError;
    } catch (const std::exception&) {
        context.err << ErrorTextOf(std::current_exception()) << '\n';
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
