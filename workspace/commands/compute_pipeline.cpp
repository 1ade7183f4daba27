/*
 * Runs a compute command from the texts of its input grids to its written result. Each CellInput
 * copies its texts when built; the work reads numbers from that copy and notes the index of every
 * text that is no number. Workspace::Compute runs the work in place or behind the progress dialog
 * and, once it has ended, well or not, writes 0 into the noted cells and names them in the status
 * line. The result is written last, and only when the work finished without a refusal.
 */
#include "commands/compute_pipeline.h"

#include "grids/cell_grid.h"
#include "numbers/cell_number.h"
#include "workspace.h"

#include <utility>

CellInput::CellInput(CellGrid& grid, int rows, int cols)
    : m_grid(&grid), m_rows(rows), m_cols(cols), m_texts(grid.Block(1, 1, cols, rows))
{
}

std::uint64_t CharactersOf(const std::vector<std::string>& texts)
{
    std::uint64_t characters = 0;
    for (const std::string& text : texts)
        characters += text.size();
    return characters;
}

// The count in done runs on from the caller's value, so several inputs can share one progress
// total. An input is read once: a second reading would note its cells again.
bool CellInput::ReadValues(Extended* const* rows, TaskProgress& progress, std::uint64_t& done)
{
    std::size_t i = 0;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c, ++i) {
            Extended value = 0;
            if (!TryCellNumber(m_texts[i], value))
                m_notNumbers.push_back(i);
            rows[r][c] = value;
        }
        done += static_cast<std::uint64_t>(m_cols);
        progress.SetDone(done);
        if (progress.Cancelled())
            return false;
    }
    return true;
}

RationalMatrix CellInput::ReadExact()
{
    RationalMatrix matrix(m_rows, m_cols);
    // Texts lie row by row: with 5 columns, index 7 is row 1, column 2, counted from 0.
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        if (const std::optional<Rational> value = TryExactCellNumber(m_texts[i]))
            matrix.Set(static_cast<int>(i / m_cols), static_cast<int>(i % m_cols), *value);
        else
            m_notNumbers.push_back(i);
    }
    return matrix;
}

// Needs the list an earlier reading left, so it has to run before WriteZeros empties it.
RationalMatrix CellInput::ExactValues() const
{
    RationalMatrix matrix(m_rows, m_cols);
    auto notNumber = m_notNumbers.begin(); // ascending, as read
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        if (notNumber != m_notNumbers.end() && *notNumber == i) {
            ++notNumber;
            continue;
        }
        matrix.Set(static_cast<int>(i / m_cols), static_cast<int>(i % m_cols),
                   ExactCellNumber(m_texts[i]));
    }
    return matrix;
}

std::vector<ZeroedCell> CellInput::WriteZeros()
{
    std::vector<ZeroedCell> zeroed;
    // The exchange leaves the list empty, so a second call writes nothing. With 5 columns, index 7
    // becomes column 3, row 2 of the grid, past the headers.
    for (std::size_t i : std::exchange(m_notNumbers, {})) {
        const int col = static_cast<int>(i % m_cols) + 1;
        const int row = static_cast<int>(i / m_cols) + 1;
        m_grid->SetCell(col, row, "0");
        zeroed.push_back({m_grid, col, row});
    }
    return zeroed;
}

// The callback keeps a reference to progress and must not outlive it; false tells the calculation
// to stop.
RationalMatrix::Checkpoint ProgressCheckpoint(TaskProgress& progress)
{
    return [&progress](std::uint64_t done, std::uint64_t total) {
        progress.SetTotal(total);
        progress.SetDone(done);
        return !progress.Cancelled();
    };
}

void WorkReport::Refuse(std::string text, bool plain)
{
    m_refusal = std::move(text);
    m_plainRefusal = plain;
}

std::string WorkReport::WithFootNotes(std::string statusLine) const
{
    for (const std::string& note : m_footNotes) {
        if (!statusLine.empty())
            statusLine += ' ';
        statusLine += note;
    }
    return statusLine;
}

std::string WorkReport::ShowRefusal(Dialogs& dialogs) const
{
    if (m_refusal.empty())
        return {};
    if (m_plainRefusal)
        dialogs.ShowMessage(m_refusal);
    else
        dialogs.MessageBox(m_refusal, Dialogs::Icon::Information);
    return m_refusal;
}

namespace {

// The question, then the work in place or behind the progress dialog; false when the user
// declined or cancelled.
bool RunWork(ComputeJob& job, Dialogs& dialogs, WorkReport& report)
{
    if (job.ask && !job.ask(dialogs))
        return false;
    bool finished = false;
    const auto run = [&](TaskProgress& progress) { finished = job.work(progress, report); };
    // A run through the dialog counts as finished only if RunLong and the work itself both report
    // true.
    if (job.runsLong && job.runsLong())
        return dialogs.RunLong(run, job.quiet) && finished;
    TaskProgress inPlace;
    run(inPlace);
    return finished;
}

} // namespace

ComputeOutcome Workspace::Compute(ComputeJob& job)
{
    WorkReport report;
    const auto unfinished = [&] {
        if (job.tab)
            m_results.Unfinished(*job.tab);
    };
    const auto writeZeros = [&] {
        m_zeroed.clear();
        for (CellInput& input : job.inputs)
            for (const ZeroedCell& cell : input.WriteZeros())
                m_zeroed.push_back(cell);
        StatusLine = ZeroedCellsText(m_zeroed);
    };
    bool finished = false;
    try {
        finished = RunWork(job, m_dialogs, report);
    } catch (...) {
        // Cells already found are zeroed and named before the exception goes on.
        writeZeros();
        StatusLine = report.WithFootNotes(StatusLine);
        unfinished();
        throw;
    }
    writeZeros();

    ComputeOutcome outcome;
    outcome.zeroed = m_zeroed;
    outcome.footNotes = report.FootNotes();
    // A cancelled command still leaves its zeros in the grid, but its foot notes go to the outcome
    // alone.
    if (!finished) {
        outcome.status = ComputeOutcome::Status::Cancelled;
        unfinished();
        return outcome;
    }
    StatusLine = report.WithFootNotes(StatusLine);
    outcome.message = report.ShowRefusal(m_dialogs);
    if (!outcome.message.empty()) {
        outcome.status = ComputeOutcome::Status::Failed;
        unfinished();
        return outcome;
    }
    job.write();
    // The print is taken after the zeros went in, so it matches the inputs as they now stand.
    if (job.tab)
        m_results.Written(*job.tab, InputPrint(*this, *job.tab));
    return outcome;
}
