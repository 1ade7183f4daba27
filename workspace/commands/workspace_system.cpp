// The linear system tab's two commands, always exact: the solution set of A·X = B, and the
// ranks with the reduced row echelon form of [A | B], on the engine's one elimination.

#include "commands/compute_pipeline.h"
#include "commands/linear_system_text.h"
#include "exact_matrix.h"
#include "linear_system.h"
#include "workspace.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The sentence first; the cells read as "0", which the pipeline has just named, after it.
std::string WithZeroedText(const std::string& sentence, const std::string& zeroed)
{
    return zeroed.empty() ? sentence : sentence + " " + zeroed;
}

// Both commands read A (m x n) and B (m x k), and may take long as their cells and digits say.
void ReadSystem(ComputeJob& job, CellGrid& a, CellGrid& b, int m, int n, int k)
{
    job.tab = Tab::System;
    job.inputs.emplace_back(a, m, n);
    job.inputs.emplace_back(b, m, k);
    job.runsLong = [&inputs = job.inputs, m, n] {
        return ExactSystemRunsLong(m, n, inputs[0].TextBytes() + inputs[1].TextBytes());
    };
}

// The column headers of the reduced form of [A | B]: the unknowns x1 .. xn, then b (or
// b1 .. bk); a pivot column is marked with "*".
std::vector<std::string> EchelonHeaders(int unknowns, int rightHandSides,
                                        const std::vector<int>& pivotColumns)
{
    std::vector<std::string> headers;
    for (int c = 1; c <= unknowns; ++c)
        headers.push_back("x" + std::to_string(c));
    for (int c = 1; c <= rightHandSides; ++c)
        headers.push_back(rightHandSides == 1 ? std::string("b") : "b" + std::to_string(c));
    for (int pivot : pivotColumns)
        headers[static_cast<std::size_t>(pivot)] += "*";
    return headers;
}

void WriteHeaderRow(CellGrid& grid, const std::vector<std::string>& headers)
{
    for (std::size_t c = 0; c < headers.size(); ++c)
        grid.SetCell(static_cast<int>(c) + 1, 0, headers[c]);
}

} // namespace

ComputeOutcome Workspace::ComputeSolve()
{
    const int n = ScrollBar9.Position();
    const int k = ScrollBar10.Position();
    ComputeJob job;
    ReadSystem(job, StringGrid9, StringGrid10, ScrollBar8.Position(), n, k);
    std::optional<SolutionSet> solution;
    job.work = [&](TaskProgress& progress, WorkReport&) {
        const ExactMatrix a = ExactMatrix::From(job.inputs[0].ReadExact());
        const ExactMatrix b = ExactMatrix::From(job.inputs[1].ReadExact());
        solution =
            SolveLinearSystem(a, b, {.observer = {}, .checkpoint = ProgressCheckpoint(progress)});
        return solution.has_value();
    };
    const DisplayFormat display = Display;
    job.write = [&] {
        RankLabel = RankText(*solution) + ".";
        StatusLine = WithZeroedText(SolutionSentence(*solution, k), StatusLine);
        if (!solution->Consistent())
            return;
        const ExactMatrix x = SolutionMatrix(*solution);
        SetShape(StringGrid11, {x.Rows(), x.Cols()});
        UpdateSystemTab(); // the headers of a shape that did not change, too
        StringGrid11.SetBlock(1, 1, x.Cols(), x.Rows(), ExactResultTexts(x, display));
        WriteHeaderRow(StringGrid11, SolutionHeaders(*solution));
        for (int r = 1; r <= x.Rows(); ++r)
            StringGrid11.SetCell(0, r, "x" + std::to_string(r));
    };
    ComputeOutcome outcome = Compute(job);
    if (outcome.status == ComputeOutcome::Status::Done && !solution->Consistent()) {
        // X still shows the last solution, of other inputs.
        m_results.Unfinished(Tab::System);
        outcome.status = ComputeOutcome::Status::Failed;
        outcome.message = SolutionSentence(*solution, k);
    }
    return outcome;
}

ComputeOutcome Workspace::ComputeRankAndEchelon()
{
    const int n = ScrollBar9.Position();
    const int k = ScrollBar10.Position();
    ComputeJob job;
    ReadSystem(job, StringGrid9, StringGrid10, ScrollBar8.Position(), n, k);
    std::optional<EchelonForm> echelon;
    job.work = [&](TaskProgress& progress, WorkReport&) {
        ExactMatrix augmented = ExactMatrix::Beside(ExactMatrix::From(job.inputs[0].ReadExact()),
                                                    ExactMatrix::From(job.inputs[1].ReadExact()));
        echelon = ReducedEchelon(std::move(augmented),
                                 {.observer = {}, .checkpoint = ProgressCheckpoint(progress)});
        return echelon.has_value();
    };
    const DisplayFormat display = Display;
    job.write = [&] {
        const std::vector<int>& pivots = echelon->pivotColumns;
        const auto rankA =
            std::count_if(pivots.begin(), pivots.end(), [n](int c) { return c < n; });
        RankLabel = RankText(static_cast<int>(rankA), static_cast<int>(pivots.size())) + ".";
        const ExactMatrix& reduced = echelon->reduced;
        SetShape(StringGrid11, {reduced.Rows(), reduced.Cols()});
        UpdateSystemTab();
        StringGrid11.SetBlock(1, 1, reduced.Cols(), reduced.Rows(),
                              ExactResultTexts(reduced, display));
        WriteHeaderRow(StringGrid11, EchelonHeaders(n, k, pivots));
    };
    return Compute(job);
}

void Workspace::SolveButtonClick()
{
    ComputeSolve();
}

void Workspace::EchelonButtonClick()
{
    ComputeRankAndEchelon();
}
