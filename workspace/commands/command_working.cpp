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

std::optional<CommandWorking> Workspace::WorkingOf(WorkingCommand command)
{
    CellGrid& first = command == WorkingCommand::Determinant ? StringGrid1
                      : command == WorkingCommand::Inverse   ? StringGrid4
                      : command == WorkingCommand::Product   ? StringGrid6
                                                             : StringGrid2;
    const GridShape shape = Shape(first);
    ComputeJob job;
    int rows = shape.rows;
    int cols = command == WorkingCommand::Determinant || command == WorkingCommand::Inverse
                   ? shape.rows
                   : shape.cols;
    job.inputs.emplace_back(first, rows, cols);
    int largest = std::max(rows, cols);
    if (command == WorkingCommand::Product) {
        const int q = Shape(StringGrid7).cols;
        job.inputs.emplace_back(StringGrid7, cols, q);
        largest = std::max(largest, q);
    }
    if (WorkingTooLong(largest, largest))
        return TooLongWorking();

    // Exact numbers may grow long whatever the order: always off the window's thread.
    job.runsLong = [] { return true; };
    // A working asked for while reading is shown at once or behind the dialog: the window
    // never waits more than a tenth of a second on it.
    job.quiet = std::chrono::milliseconds(100);
    CommandWorking result;
    job.work = [&](TaskProgress& progress, WorkReport&) {
        const ExactMatrix a = ExactMatrix::From(job.inputs[0].ReadExact());
        const RationalMatrix::Checkpoint checkpoint = ProgressCheckpoint(progress);
        switch (command) {
        case WorkingCommand::Determinant: {
            if (a.Rows() <= kDefinitionMaxOrder)
                result.parts.push_back(DeterminantByDefinition(a));
            auto worked = WorkedDeterminant(a, checkpoint);
            if (!worked)
                return false;
            result.parts.push_back(std::move(worked->working));
            return true;
        }
        case WorkingCommand::Inverse: {
            auto worked = WorkedInverse(a, checkpoint);
            if (!worked)
                return false;
            result.parts.push_back(std::move(worked->working));
            return true;
        }
        case WorkingCommand::Transposition:
            result.parts.push_back(TranspositionWorking(a));
            return true;
        case WorkingCommand::Product:
            result.parts.push_back(ProductWorking(a, ExactMatrix::From(job.inputs[1].ReadExact())));
            return true;
        }
        return false;
    };
    job.write = [] {};
    if (Compute(job).status != ComputeOutcome::Status::Done)
        return std::nullopt;
    return result;
}
