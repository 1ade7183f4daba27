// The three computing commands in the exact mode: every cell read as the exact rational it
// writes, FLINT's exact determinant, inverse and product, results written in lowest terms.

#include "cell_number.h"
#include "compute_messages.h"
#include "rational_matrix.h"
#include "workspace.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The validated read, kept exact: a cell that is neither a number nor a fraction becomes "0".
RationalMatrix ReadExact(Workspace& workspace, CellGrid& grid, int rows, int cols)
{
    RationalMatrix matrix(rows, cols);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            if (IsCellNumber(grid.Cell(c, r)))
                matrix.Set(r - 1, c - 1, ExactCellNumber(grid.Cell(c, r)));
            else
                workspace.ReadCellValue(grid, c, r);
        }
    }
    return matrix;
}

std::vector<std::string> Texts(const RationalMatrix& matrix)
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(matrix.Rows()) * matrix.Cols());
    for (int r = 0; r < matrix.Rows(); ++r)
        for (int c = 0; c < matrix.Cols(); ++c)
            texts.push_back(matrix.At(r, c).Text());
    return texts;
}

using ExactWork = std::function<bool(const RationalMatrix::Checkpoint&)>;

// Small work runs in place; large work through the progress dialog, whose cancel is seen at
// the work's checkpoints. False when the work stopped or the user cancelled.
bool RunExact(Dialogs& dialogs, bool large, const ExactWork& work)
{
    if (!large)
        return work({});
    bool finished = false;
    const bool completed = dialogs.RunLong([&](TaskProgress& progress) {
        finished = work([&progress](std::uint64_t done, std::uint64_t total) {
            progress.SetTotal(total);
            progress.SetDone(done);
            return !progress.Cancelled();
        });
    });
    return completed && finished;
}

} // namespace

void Workspace::DeterminantExact()
{
    const int n = ScrollBar1.Position();
    const RationalMatrix a = ReadExact(*this, StringGrid1, n, n);
    std::string text;
    // FLINT's determinant is one call: a cancel takes effect when it returns.
    if (!RunExact(UserDialogs(), n * n >= kLongExactCells, [&](const RationalMatrix::Checkpoint&) {
            text = a.Determinant().Text();
            return true;
        }))
        return;
    Edit1 = std::move(text);
}

void Workspace::InvertExact()
{
    const int n = ScrollBar4.Position();
    const RationalMatrix a = ReadExact(*this, StringGrid4, n, n);
    RationalMatrix inverse(n, n);
    RationalMatrix::Outcome outcome = RationalMatrix::Outcome::Stopped;
    std::vector<std::string> texts;
    if (!RunExact(UserDialogs(), n * n >= kLongExactCells,
                  [&](const RationalMatrix::Checkpoint& checkpoint) {
                      outcome = a.Invert(inverse, checkpoint);
                      if (outcome == RationalMatrix::Outcome::Done)
                          texts = Texts(inverse);
                      return outcome != RationalMatrix::Outcome::Stopped;
                  }))
        return;
    if (outcome == RationalMatrix::Outcome::Singular) {
        UserDialogs().MessageBox(kZeroDeterminantText, Dialogs::Icon::Information);
        return;
    }
    StringGrid5.SetBlock(1, 1, n, n, std::move(texts));
}

void Workspace::MultiplyExact()
{
    const int k = ScrollBar5.Position();
    const int m = ScrollBar6.Position();
    const int q = ScrollBar7.Position();
    const RationalMatrix a = ReadExact(*this, StringGrid6, m, k);
    const RationalMatrix b = ReadExact(*this, StringGrid7, k, q);
    RationalMatrix product(m, q);
    std::vector<std::string> texts;
    const bool large = static_cast<double>(m) * k * q >= static_cast<double>(kLongExactCells) * 60;
    if (!RunExact(UserDialogs(), large, [&](const RationalMatrix::Checkpoint& checkpoint) {
            if (RationalMatrix::Multiply(a, b, product, checkpoint) !=
                RationalMatrix::Outcome::Done)
                return false;
            texts = Texts(product);
            return true;
        }))
        return;
    StringGrid8.SetBlock(1, 1, q, m, std::move(texts));
}
