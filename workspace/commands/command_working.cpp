#include "commands/command_working.h"

#include "commands/compute_pipeline.h"
#include "grids/cell_grid.h"
#include "texts.h"
#include "working_text.h"
#include "workspace.h"

#include <algorithm>

bool WorkingTooLong(int rows, int cols)
{
    return std::max(rows, cols) > kWorkingMaxSide;
}

CommandWorking TooLongWorking()
{
    Working working;
    WorkingStep step;
    step.lines = {Tr(TR_TEXT("Tabulon", "Kroki obliczeń pominięto: macierz ma więcej niż %1 "
                                        "wierszy lub kolumn, a zapis kroków byłby zbyt długi, by "
                                        "dało się go śledzić."),
                     {std::to_string(kWorkingMaxSide)})};
    working.steps.push_back(std::move(step));
    return {{std::move(working)}, true};
}

std::string CommandWorkingText(const CommandWorking& working)
{
    std::string text;
    for (const Working& part : working.parts) {
        // Parts are paragraphs apart.
        if (!text.empty() && !text.ends_with("\n\n"))
            text += '\n';
        text += WorkingText(part);
    }
    return text;
}

std::optional<CommandWorking> SystemWorking(WorkingCommand command, const ExactMatrix& a,
                                            const ExactMatrix& b,
                                            const RationalMatrix::Checkpoint& checkpoint)
{
    // As for the other commands, the sides of the matrices read: A and B, not [A | B].
    if (WorkingTooLong(a.Rows(), std::max(a.Cols(), b.Cols())))
        return TooLongWorking();
    CommandWorking result;
    if (command == WorkingCommand::Solve) {
        auto worked = WorkedSolve(a, b, checkpoint);
        if (!worked)
            return std::nullopt;
        result.parts.push_back(std::move(worked->working));
    } else {
        auto worked = WorkedReducedEchelon(ExactMatrix::Beside(a, b), checkpoint);
        if (!worked)
            return std::nullopt;
        // Drawn with the bar between A and B, as the solve's [A | B].
        worked->working.leftColumns = b.Cols() > 0 ? a.Cols() : 0;
        result.parts.push_back(std::move(worked->working));
    }
    return result;
}

namespace {

bool IsSystemCommand(WorkingCommand command)
{
    return command == WorkingCommand::Solve || command == WorkingCommand::ReducedEchelon;
}

// A as its bars size it, then B: below A's columns for A·B, beside A's rows for [A | B].
void AddPair(const Workspace& workspace, CellGrid& a, CellGrid& b, bool beside,
             std::vector<CellInput>& inputs)
{
    const GridShape shape = workspace.Shape(a);
    inputs.emplace_back(a, shape.rows, shape.cols);
    inputs.emplace_back(b, beside ? shape.rows : shape.cols, workspace.Shape(b).cols);
}

// The input grids the command's compute reads, at the sizes it reads them.
void AddInputs(Workspace& workspace, WorkingCommand command, std::vector<CellInput>& inputs)
{
    switch (command) {
    case WorkingCommand::Determinant:
    case WorkingCommand::Inverse: {
        CellGrid& grid =
            command == WorkingCommand::Determinant ? workspace.StringGrid1 : workspace.StringGrid4;
        const int n = workspace.Shape(grid).rows;
        inputs.emplace_back(grid, n, n);
        return;
    }
    case WorkingCommand::Transposition: {
        const GridShape shape = workspace.Shape(workspace.StringGrid2);
        inputs.emplace_back(workspace.StringGrid2, shape.rows, shape.cols);
        return;
    }
    case WorkingCommand::Product:
        AddPair(workspace, workspace.StringGrid6, workspace.StringGrid7, false, inputs);
        return;
    case WorkingCommand::Solve:
    case WorkingCommand::ReducedEchelon:
        AddPair(workspace, workspace.StringGrid9, workspace.StringGrid10, true, inputs);
        return;
    }
}

} // namespace

std::optional<CommandWorking> Workspace::WorkingOf(WorkingCommand command)
{
    ComputeJob job;
    AddInputs(*this, command, job.inputs);
    // The system's working judges its own length, as it does for the command line.
    if (!IsSystemCommand(command)) {
        int largest = 0;
        for (const CellInput& input : job.inputs)
            largest = std::max({largest, input.Rows(), input.Cols()});
        if (WorkingTooLong(largest, largest))
            return TooLongWorking();
    }

    // Exact numbers may grow long whatever the order: always off the window's thread.
    job.runsLong = [] { return true; };
    // A working asked for while reading is shown at once or behind the dialog: the window
    // never waits more than a tenth of a second on it.
    job.quiet = std::chrono::milliseconds(100);
    std::optional<CommandWorking> result;
    job.work = [&](TaskProgress& progress, WorkReport&) {
        const ExactMatrix a = ExactMatrix::From(job.inputs[0].ReadExact());
        const RationalMatrix::Checkpoint checkpoint = ProgressCheckpoint(progress);
        CommandWorking& working = result.emplace();
        switch (command) {
        case WorkingCommand::Determinant: {
            if (a.Rows() <= kDefinitionMaxOrder)
                working.parts.push_back(DeterminantByDefinition(a));
            auto worked = WorkedDeterminant(a, checkpoint);
            if (!worked)
                return false;
            working.parts.push_back(std::move(worked->working));
            return true;
        }
        case WorkingCommand::Inverse: {
            auto worked = WorkedInverse(a, checkpoint);
            if (!worked)
                return false;
            working.parts.push_back(std::move(worked->working));
            return true;
        }
        case WorkingCommand::Transposition:
            working.parts.push_back(TranspositionWorking(a));
            return true;
        case WorkingCommand::Product:
            working.parts.push_back(
                ProductWorking(a, ExactMatrix::From(job.inputs[1].ReadExact())));
            return true;
        case WorkingCommand::Solve:
        case WorkingCommand::ReducedEchelon: {
            auto system =
                SystemWorking(command, a, ExactMatrix::From(job.inputs[1].ReadExact()), checkpoint);
            if (!system)
                return false;
            working = std::move(*system);
            return true;
        }
        }
        return false;
    };
    job.write = [] {};
    if (Compute(job).status != ComputeOutcome::Status::Done)
        return std::nullopt;
    return result;
}
