#include "command_line.h"

#include "cli_arguments.h"
#include "commands/command_working.h"
#include "commands/linear_system_text.h"
#include "console_dialogs.h"
#include "error_text.h"
#include "errors.h"
#include "files/ini_file.h"
#include "files/settings_file.h"
#include "grids/zeroed_cells.h"
#include "matrix_input.h"
#include "numbers/cell_number.h"
#include "numbers/locale_separator.h"
#include "numbers/number_text.h"
#include "program_version.h"
#include "workspace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <streambuf>

namespace {

constexpr char kInterruptedText[] = TR_TEXT("Tabulon", "Przerwano.");
// Between the working and the result with --steps: part of the working's fixed grammar, which
// other tools parse, the same in every language as are "Krok N:" and the row operations.
constexpr char kResultHeading[] = "Wynik:";

// A system of few equations in many unknowns has an answer of many more numbers than it was
// given: one equation in 8857 unknowns, 78 million, some 5 GB to make and print. The answer is
// refused past 2^24 numbers (their text at least 32 MiB, twice the input's cap).
constexpr std::uint64_t kLargestAnswerCells = std::uint64_t{1} << 24;

std::string ShapeOfAnswer(const SolutionSet& solution, int unknowns, int rightHandSides)
{
    return std::to_string(unknowns) + " x " +
           std::to_string(rightHandSides + static_cast<int>(solution.freeUnknowns.size()));
}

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
    workspace.SetLargestSize(std::max(workspace.ScrollBar1.Max(), largest));
    workspace.LayOutAllTabs();
}

// Sizes the grid to the matrix through its bars and writes the matrix's texts into it; the
// cells that hold no number are added to `notNumbers`, in the order a compute reads them.
void Fill(Workspace& workspace, CellGrid& grid, const TextMatrix& matrix,
          std::vector<ZeroedCell>& notNumbers)
{
    workspace.SetShape(grid, {matrix.rows, matrix.cols});
    for (int r = 0; r < matrix.rows; ++r)
        for (int c = 0; c < matrix.cols; ++c) {
            grid.SetCell(c + 1, r + 1, matrix.At(r, c));
            if (!IsCellNumber(matrix.At(r, c)))
                notNumbers.push_back({&grid, c + 1, r + 1});
        }
}

// The window's foot line goes to standard error once the command is over, however it ended,
// so a script hears of the cells read as 0 as a user of the window would.
class FootLineOnExit {
public:
    FootLineOnExit(const Workspace& workspace, std::ostream& err)
        : m_workspace(workspace), m_err(err)
    {
    }
    FootLineOnExit(const FootLineOnExit&) = delete;
    FootLineOnExit& operator=(const FootLineOnExit&) = delete;
    ~FootLineOnExit()
    {
        if (!m_workspace.StatusLine.empty())
            m_err << m_workspace.StatusLine << '\n';
    }

private:
    const Workspace& m_workspace;
    std::ostream& m_err;
};

// The value cells of a result grid.
void PrintGrid(std::ostream& out, const CellGrid& grid)
{
    for (int r = 1; r < grid.RowCount(); ++r) {
        for (int c = 1; c < grid.ColCount(); ++c)
            out << (c > 1 ? "\t" : "") << grid.Cell(c, r);
        out << '\n';
    }
}

// Rows of tab-separated texts.
// Rows of `cols` cells, tab-separated, each row ended by a line break; text(r, c) gives a cell.
template <typename CellText>
void PrintRowsOf(std::ostream& out, int rows, int cols, const CellText& text)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            out << text(r, c) << (c + 1 == cols ? '\n' : '\t');
}

void PrintRows(std::ostream& out, const std::vector<std::string>& texts, int cols)
{
    PrintRowsOf(out, cols > 0 ? static_cast<int>(texts.size()) / cols : 0, cols,
                [&](int r, int c) -> const std::string& {
                    return texts[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
                                 static_cast<std::size_t>(c)];
                });
}

// X0 and V side by side, a cell at a time: the answer is kept once, as numbers, not again as
// a matrix and its texts.
void PrintSolution(std::ostream& out, const SolutionSet& solution, const DisplayFormat& display)
{
    const ExactMatrix& x0 = solution.particular;
    const ExactMatrix& v = solution.directions;
    PrintRowsOf(out, x0.Rows(), x0.Cols() + v.Cols(), [&](int r, int c) {
        return ExactResultText(c < x0.Cols() ? x0.At(r, c) : v.At(r, c - x0.Cols()), display);
    });
}

ExactMatrix Exact(const TextMatrix& matrix)
{
    return ReadExactTexts(matrix.rows, matrix.cols, matrix.cells);
}

// With --steps: the working of the system's elimination, the row operations on [A | B] from
// the same routine that gives the result, as the window shows it. Rank and rref share the
// reduction of [A | B]. Run as the command itself is, so Ctrl+C stops it; false then.
bool PrintSystemWorking(const Invocation& invocation, const ExactMatrix& a, const ExactMatrix& b,
                        bool runsLong, Workspace& workspace, const CommandLineContext& context)
{
    const WorkingCommand command = invocation.command == Invocation::Command::Solve
                                       ? WorkingCommand::Solve
                                       : WorkingCommand::ReducedEchelon;
    std::optional<CommandWorking> working;
    ComputeJob job;
    job.runsLong = [runsLong] { return runsLong; };
    job.work = [&](TaskProgress& progress, WorkReport&) {
        working = SystemWorking(command, a, b, ProgressCheckpoint(progress));
        return working.has_value();
    };
    job.write = [] {};
    workspace.Compute(job);
    if (working)
        context.out << CommandWorkingText(*working);
    return working.has_value();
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
        context.err << Tr(kInterruptedText) << '\n';
        return ExitStatus::Interrupted;
    }
    return ExitStatus::ComputationFailed;
}

// Ctrl+C while the working was built: no result.
ExitStatus WorkingInterrupted(const CommandLineContext& context)
{
    ComputeOutcome cancelled;
    cancelled.status = ComputeOutcome::Status::Cancelled;
    return Finish(cancelled, context, [] {});
}

// A and B of a linear-system command, whether its work may take long, and the cells it reads
// as 0, named after the system tab's grids.
struct SystemInput {
    ExactMatrix a;
    ExactMatrix b;
    bool runsLong = false;
    std::vector<ZeroedCell> notNumbers;
};

// The cells of `matrix` that are no number; from column `split` on (0-based) they belong to
// the grid `beyond`, as its columns from 1.
void NoteNotNumbers(const TextMatrix& matrix, CellGrid& grid, int split, CellGrid& beyond,
                    std::vector<ZeroedCell>& notNumbers)
{
    for (int r = 0; r < matrix.rows; ++r)
        for (int c = 0; c < matrix.cols; ++c)
            if (!IsExactCellNumber(matrix.At(r, c)))
                notNumbers.push_back(c < split ? ZeroedCell{&grid, c + 1, r + 1}
                                               : ZeroedCell{&beyond, c - split + 1, r + 1});
}

// Two files, or one whose last column is B (solve) or that is A alone (rank, rref: B has no
// columns).
SystemInput SystemOf(const Invocation& invocation, const std::vector<MatrixSource>& sources,
                     Workspace& workspace)
{
    const TextMatrix a = sources[0].WithColumns(invocation.cols, "--cols");
    std::uint64_t bytes = CharactersOf(a.cells);
    const ExactMatrix exactA = Exact(a);
    SystemInput system;
    int splitA = a.cols;
    std::optional<TextMatrix> b;
    if (sources.size() == 2) {
        b = sources[1].WithRows(a.rows, TR_TEXT("Tabulon", "liczby wierszy pierwszej macierzy"));
        bytes += CharactersOf(b->cells);
        system.a = exactA;
        system.b = Exact(*b);
    } else if (invocation.command != Invocation::Command::Solve) {
        system.a = exactA;
        system.b = ExactMatrix(a.rows, 0);
    } else if (a.cols < 2) {
        throw InputError(Tr(TR_TEXT("Tabulon", "%1: bez pliku B macierz musi mieć co najmniej dwie "
                                               "kolumny, ostatnia jest prawą stroną układu."),
                            {sources[0].Name()}));
    } else {
        system.a = exactA.Columns(0, a.cols - 1);
        system.b = exactA.Columns(a.cols - 1, 1);
        splitA = a.cols - 1;
    }
    system.runsLong = ExactSystemRunsLong(a.rows, system.a.Cols(), bytes);
    workspace.WriteCornerTexts();
    NoteNotNumbers(a, workspace.StringGrid9, splitA, workspace.StringGrid10, system.notNumbers);
    if (b)
        NoteNotNumbers(*b, workspace.StringGrid10, b->cols, workspace.StringGrid10,
                       system.notNumbers);
    return system;
}

// solve, rank and rref, always exact, on the engine's one elimination, run as the window runs
// its commands: large or digit-heavy work behind the progress, which Ctrl+C cancels.
ExitStatus ComputeLinearSystem(const Invocation& invocation,
                               const std::vector<MatrixSource>& sources, Workspace& workspace,
                               const CommandLineContext& context)
{
    const SystemInput system = SystemOf(invocation, sources, workspace);
    // Under --strict a cell that is no number is an input error, as for the other commands.
    if (invocation.strict && !system.notNumbers.empty()) {
        context.err << ZeroedCellsText(system.notNumbers) << '\n';
        return ExitStatus::UsageError;
    }
    const ExactMatrix& a = system.a;
    const ExactMatrix& b = system.b;
    if (invocation.steps &&
        !PrintSystemWorking(invocation, a, b, system.runsLong, workspace, context))
        return WorkingInterrupted(context);
    const DisplayFormat display = workspace.Display;
    std::optional<SolutionSet> solution;
    std::optional<EchelonForm> echelon;
    std::optional<int> rank;
    ComputeJob job;
    job.runsLong = [&] { return system.runsLong; };
    job.work = [&](TaskProgress& progress, WorkReport&) {
        const EliminationWatch watch{.observer = {}, .checkpoint = ProgressCheckpoint(progress)};
        switch (invocation.command) {
        case Invocation::Command::Solve:
            solution = SolveLinearSystem(a, b, watch, kLargestAnswerCells);
            return solution.has_value();
        case Invocation::Command::Rank:
            rank = Rank(ExactMatrix::Beside(a, b), watch);
            return rank.has_value();
        default:
            echelon = ReducedEchelon(ExactMatrix::Beside(a, b), watch);
            return echelon.has_value();
        }
    };
    job.write = [] {};
    const ComputeOutcome outcome = workspace.Compute(job);
    // The foot line's notice, written to standard error as the command ends.
    workspace.StatusLine = ZeroedCellsText(system.notNumbers);
    if (solution) {
        context.err << SolutionSentence(*solution, b.Cols()) << '\n';
        if (!solution->Consistent())
            return ExitStatus::ComputationFailed;
        if (solution->answerTooLarge) {
            context.err << Tr(TR_TEXT("Tabulon", "Rozwiązanie ma za dużo liczb, by je wypisać: %1 "
                                                 "(najwyżej %2)."),
                              {ShapeOfAnswer(*solution, a.Cols(), b.Cols()),
                               std::to_string(kLargestAnswerCells)})
                        << '\n';
            return ExitStatus::ComputationFailed;
        }
    }
    return Finish(outcome, context, [&] {
        if (invocation.steps)
            context.out << kResultHeading << '\n';
        if (solution) {
            PrintSolution(context.out, *solution, display);
        } else if (rank) {
            context.out << *rank << '\n';
        } else {
            PrintRows(context.out, ExactResultTexts(echelon->reduced, display),
                      echelon->reduced.Cols());
        }
    });
}

// Runs the command on a Workspace; with --steps its working goes first.
ExitStatus Compute(const Invocation& invocation, Workspace& workspace,
                   const CommandLineContext& context)
{
    std::vector<MatrixSource> sources;
    for (const std::string& name : invocation.files)
        sources.push_back(ReadMatrixSource(name, context.in));

    // Under --strict a cell that is no number stops the command before any work, with the
    // notice the compute would have given.
    std::vector<ZeroedCell> notNumbers;
    const auto refused = [&] {
        if (!invocation.strict || notNumbers.empty())
            return false;
        context.err << ZeroedCellsText(notNumbers) << '\n';
        return true;
    };
    const FootLineOnExit footLine(workspace, context.err);

    WorkingCommand working = WorkingCommand::Determinant;
    std::function<ComputeOutcome()> run;
    std::function<void()> print;
    switch (invocation.command) {
    case Invocation::Command::Det: {
        const TextMatrix a = sources[0].Square();
        MakeRoom(workspace, a.rows);
        Fill(workspace, workspace.StringGrid1, a, notNumbers);
        run = [&] { return workspace.ComputeDeterminant(); };
        print = [&] { context.out << workspace.Edit1 << '\n'; };
        break;
    }
    case Invocation::Command::Inv: {
        const TextMatrix a = sources[0].Square();
        MakeRoom(workspace, a.rows);
        Fill(workspace, workspace.StringGrid4, a, notNumbers);
        working = WorkingCommand::Inverse;
        run = [&] { return workspace.ComputeInverse(); };
        print = [&] { PrintGrid(context.out, workspace.StringGrid5); };
        break;
    }
    case Invocation::Command::Tr: {
        const TextMatrix a = sources[0].WithColumns(invocation.cols, "--cols");
        MakeRoom(workspace, std::max(a.rows, a.cols));
        Fill(workspace, workspace.StringGrid2, a, notNumbers);
        working = WorkingCommand::Transposition;
        run = [&] {
            // The transposition moves texts; the command line prints numbers, so a text that
            // is none is 0 here as a compute would read it.
            for (const ZeroedCell& cell : notNumbers)
                workspace.StringGrid2.SetCell(cell.col, cell.row, "0");
            workspace.StatusLine = ZeroedCellsText(notNumbers);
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
        Fill(workspace, workspace.StringGrid6, a, notNumbers);
        Fill(workspace, workspace.StringGrid7, b, notNumbers);
        working = WorkingCommand::Product;
        run = [&] { return workspace.ComputeProduct(); };
        print = [&] { PrintGrid(context.out, workspace.StringGrid8); };
        break;
    }
    case Invocation::Command::Solve:
    case Invocation::Command::Rank:
    case Invocation::Command::Rref:
        return ComputeLinearSystem(invocation, sources, workspace, context);
    case Invocation::Command::Help:
    case Invocation::Command::Version:
        return ExitStatus::Success;
    }
    if (refused())
        return ExitStatus::UsageError;

    if (invocation.steps) {
        const auto steps = workspace.WorkingOf(working);
        if (!steps)
            return WorkingInterrupted(context);
        context.out << CommandWorkingText(*steps);
    }
    return Finish(run(), context, [&] {
        if (invocation.steps)
            context.out << kResultHeading << '\n';
        print();
    });
}

ExitStatus Run(const std::vector<std::string>& args, const CommandLineContext& context)
{
    try {
        const Invocation invocation = ParseArguments(args);
        if (invocation.command == Invocation::Command::Help) {
            context.out << Tr(kUsageText);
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

// What the output's stream reports after the last flush; a result cut short is no success.
ExitStatus CheckOutput(ExitStatus status, const CommandLineContext& context)
{
    errno = 0;
    context.out.flush();
    if (context.out)
        return status;
    const int error = errno;
    context.err
        << (error != 0
                ? Tr(TR_TEXT("Tabulon", "Nie można zapisać wyniku na standardowe wyjście (%1)."),
                     {std::strerror(error)})
                : Tr(TR_TEXT("Tabulon", "Nie można zapisać wyniku na standardowe wyjście.")))
        << '\n';
    return status == ExitStatus::Success ? ExitStatus::ComputationFailed : status;
}

// Standard input read straight from its descriptor, so that a failing read (a folder gives
// EISDIR) is an error rather than the end of the data. A device other than a terminal is
// refused as the matrix files refuse one.
class StandardInputBuffer : public std::streambuf {
protected:
    int_type underflow() override
    {
        if (!m_looked) {
            m_looked = true;
            struct stat info {};
            if (::fstat(STDIN_FILENO, &info) == 0 &&
                (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) && isatty(STDIN_FILENO) != 1)
                Fail("Not a regular file");
        }
        for (;;) {
            const ssize_t n = ::read(STDIN_FILENO, m_buffer, sizeof m_buffer);
            if (n > 0) {
                setg(m_buffer, m_buffer, m_buffer + n);
                return traits_type::to_int_type(m_buffer[0]);
            }
            if (n == 0)
                return traits_type::eof();
            if (errno != EINTR)
                Fail(std::strerror(errno));
        }
    }

private:
    [[noreturn]] static void Fail(const std::string& reason)
    {
        throw InputError(
            Tr(TR_TEXT("Tabulon", "standardowe wejście: błąd odczytu (%1)."), {reason}));
    }

    char m_buffer[65536];
    bool m_looked = false;
};

} // namespace

ExitStatus RunCommandLine(const std::vector<std::string>& args, const CommandLineContext& context)
{
    return CheckOutput(Run(args, context), context);
}

int RunCommandLineMain(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    StandardInputBuffer inputBuffer;
    std::istream input(&inputBuffer);
    input.exceptions(std::ios::badbit); // the read error reaches the reader
    const CommandLineContext context{
        input,
        std::cout,
        std::cerr,
        isatty(STDERR_FILENO) == 1,
        LocateProgramFiles(RunningProgramFolder(), UserFolders::FromEnvironment()),
        LocaleDecimalSeparator()};
    return static_cast<int>(RunCommandLine(args, context));
}
