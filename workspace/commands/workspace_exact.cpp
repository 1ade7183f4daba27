// The three computing commands in the exact mode: every cell read as the exact rational it
// writes, FLINT's exact determinant, inverse and product, results written in lowest terms.

#include "commands/compute_messages.h"
#include "commands/compute_pipeline.h"
#include "rational_matrix.h"
#include "workspace.h"

#include <string>
#include <utility>
#include <vector>

ComputeOutcome Workspace::DeterminantExact()
{
    const int n = Shape(StringGrid1).rows;
    ComputeJob job;
    job.tab = Tab::Determinant;
    job.inputs.emplace_back(StringGrid1, n, n);
    job.runsLong = [&] { return ExactWorkRunsLong(n, job.inputs[0].TextBytes()); };
    std::string text;
    // FLINT's determinant is one call; on the worker a cancel ends it (stoppable_call.h).
    job.work = [&](TaskProgress&, WorkReport&) {
        text = job.inputs[0].ReadExact().Determinant().Text();
        return true;
    };
    job.write = [&] { Edit1 = std::move(text); };
    return Compute(job);
}

ComputeOutcome Workspace::InverseExact()
{
    const int n = Shape(StringGrid4).rows;
    ComputeJob job;
    job.tab = Tab::Inverse;
    job.inputs.emplace_back(StringGrid4, n, n);
    job.runsLong = [&] { return ExactWorkRunsLong(n, job.inputs[0].TextBytes()); };
    std::vector<std::string> texts;
    job.work = [&](TaskProgress& progress, WorkReport& report) {
        RationalMatrix inverse(n, n);
        switch (job.inputs[0].ReadExact().Invert(inverse, ProgressCheckpoint(progress))) {
        case RationalMatrix::Outcome::Done:
            texts = inverse.Texts();
            return true;
        case RationalMatrix::Outcome::Singular:
            report.Refuse(Tr(kZeroDeterminantText));
            return true;
        case RationalMatrix::Outcome::Stopped:
            break;
        }
        return false;
    };
    job.write = [&] { StringGrid5.SetBlock(1, 1, n, n, std::move(texts)); };
    return Compute(job);
}

ComputeOutcome Workspace::ProductExact()
{
    const GridShape shapeA = Shape(StringGrid6);
    const int m = shapeA.rows;
    const int k = shapeA.cols;
    const int q = Shape(StringGrid7).cols;
    ComputeJob job;
    job.tab = Tab::Product;
    job.inputs.emplace_back(StringGrid6, m, k);
    job.inputs.emplace_back(StringGrid7, k, q);
    // Each entry of the product reads a row of A and a column of B.
    job.runsLong = [&] {
        return ExactWorkRunsLong(q, job.inputs[0].TextBytes()) ||
               ExactWorkRunsLong(m, job.inputs[1].TextBytes());
    };
    std::vector<std::string> texts;
    job.work = [&](TaskProgress& progress, WorkReport&) {
        const RationalMatrix a = job.inputs[0].ReadExact();
        const RationalMatrix b = job.inputs[1].ReadExact();
        RationalMatrix product(m, q);
        if (RationalMatrix::Multiply(a, b, product, ProgressCheckpoint(progress)) !=
            RationalMatrix::Outcome::Done)
            return false;
        texts = product.Texts();
        return true;
    };
    job.write = [&] { StringGrid8.SetBlock(1, 1, q, m, std::move(texts)); };
    return Compute(job);
}
