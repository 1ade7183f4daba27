#pragma once

// Room commands/: the compute pipeline, the worker thread and the compute commands.
//
// How every compute command runs. The texts of the cells it reads are copied first; its work
// reads only that copy and tells what it has to say through a WorkReport, so the same work
// runs in place or on a worker behind the progress dialog. Afterwards, on the calling thread:
// the cells the work read as no number become "0", what it told is shown in order, and its
// results are written in one update.

#include "dialogs.h"
#include "extended.h"
#include "grids/grid_roles.h"
#include "grids/zeroed_cells.h"
#include "rational_matrix.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CellGrid;

// What a compute command came to. An error (a floating-point error, no memory) is not an
// outcome: it is thrown, after the cells read as "0" are written and the notices told before
// it are shown.
struct ComputeOutcome {
    enum class Status {
        Done,      // the results are written
        Failed,    // the command refused with a message and wrote no result
        Cancelled, // the user declined a question or cancelled the work: no result, no message
    };
    Status status = Status::Done;
    std::string message;                // Failed: the message the user was shown
    std::vector<ZeroedCell> zeroed;     // the cells read as "0", in reading order
    std::vector<std::string> footNotes; // what the work said besides, also on the status line
};

// The characters of all the texts: exact arithmetic costs what the numbers' digits cost.
std::uint64_t CharactersOf(const std::vector<std::string>& texts);

// The value cells of one input grid, `rows` rows of `cols` from the top left, copied as texts.
// Reading them records which were no number; the pipeline writes "0" there afterwards.
class CellInput {
public:
    CellInput(CellGrid& grid, int rows, int cols);

    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    std::uint64_t TextBytes() const { return CharactersOf(m_texts); }

    // Every value into rows[r][c], row by row, one progress unit per cell; false when the
    // user cancelled meanwhile (seen after each row; the rows read so far count as read).
    bool ReadValues(Extended* const* rows, TaskProgress& progress, std::uint64_t& done);
    // Every value exactly.
    RationalMatrix ReadExact();
    // Every value exactly, after a reading has recorded the cells that are no number: those
    // are 0 here as the reading took them.
    RationalMatrix ExactValues() const;

    // Writes "0" into every cell read as no number; those cells, in reading order.
    std::vector<ZeroedCell> WriteZeros();

private:
    CellGrid* m_grid;
    int m_rows;
    int m_cols;
    std::vector<std::string> m_texts;      // row by row
    std::vector<std::size_t> m_notNumbers; // indexes into m_texts, in reading order
};

// An exact computation's checkpoints report to the progress and see a cancel there.
RationalMatrix::Checkpoint ProgressCheckpoint(TaskProgress& progress);

// What the work has to tell the user, kept for the calling thread to show after it.
class WorkReport {
public:
    // A line for the foot of the window, after the cells read as "0"; the command goes on. An
    // empty text says nothing.
    void FootNote(std::string text)
    {
        if (!text.empty())
            m_footNotes.push_back(std::move(text));
    }
    // The command ends without a result after this message: an information box, or the plain
    // message dialog.
    void Refuse(std::string text, bool plain = false);

    // The foot notes added to the status line's text.
    std::string WithFootNotes(std::string statusLine) const;
    const std::vector<std::string>& FootNotes() const { return m_footNotes; }
    // Shows the refusal, if any; its text, or "" when the work refused nothing.
    std::string ShowRefusal(Dialogs& dialogs) const;

private:
    std::vector<std::string> m_footNotes;
    std::string m_refusal;
    bool m_plainRefusal = false;
};

// One compute command, as the pipeline (Workspace::Compute) runs it.
struct ComputeJob {
    // Its results are the results of this tab; none for work that shows what it found
    // elsewhere (a working), which leaves every tab's results as they stand.
    std::optional<Tab> tab;
    std::vector<CellInput> inputs;
    // In place before the work, for a question that depends on the values (they may be read
    // here): false when the user declined. Optional.
    std::function<bool(Dialogs&)> ask;
    // Asked after `ask`: whether the work may take long enough for the progress dialog.
    std::function<bool()> runsLong;
    // How long long work runs before the progress dialog shows.
    std::chrono::milliseconds quiet = kQuietBeforeProgress;
    // On any thread; reads only `inputs` and what the command set up for it. False when it
    // stopped on a cancel.
    std::function<bool(TaskProgress&, WorkReport&)> work;
    // The results into the grids, in one update.
    std::function<void()> write;
};
