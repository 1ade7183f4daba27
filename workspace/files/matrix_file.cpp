/*
 * Turns matrix text into cell texts and back. For reading, chunks go to a CellLineSplitter, which
 * carries a half-read line and a pending CR from one chunk to the next and answers false once it
 * wants no more; Finish then hands the lines over. For writing a grid, the whole text is measured
 * first, one buffer of that length is filled in a single pass over the stored cells, and it is
 * saved only if no stop came while filling it.
 */
#include "files/matrix_file.h"

#include "files/file_io.h"
#include "grids/cell_grid.h"
#include "memory_margin.h"

#include <algorithm>
#include <utility>

void CellLineSplitter::Push()
{
    SpendMemory(CellTextCost(m_current.size()));
    m_lines.push_back(std::move(m_current));
    // A moved-from string has unspecified contents, so it is cleared before the next line is
    // gathered in it.
    m_current.clear();
    m_done = m_lines.size() >= m_maxLines;
}

bool CellLineSplitter::Feed(std::string_view chunk)
{
    // The length is given because a literal without it would end at its NUL.
    constexpr std::string_view stops("\r\n\0", 3);
    while (!m_done && !chunk.empty()) {
        // A CR LF cut between two chunks is still one break: "a" CR, then LF "b", gives the lines
        // "a" and "b".
        if (m_afterCr && chunk.front() == '\n')
            chunk.remove_prefix(1);
        m_afterCr = false;
        const std::size_t stop = chunk.find_first_of(stops);
        m_current.append(chunk.substr(0, stop));
        if (stop == std::string_view::npos)
            break;
        const char c = chunk[stop];
        chunk.remove_prefix(stop + 1);
        if (c == '\0') {
            m_done = true;
            break;
        }
        m_afterCr = c == '\r';
        Push();
    }
    return !m_done;
}

std::vector<std::string> CellLineSplitter::Finish()
{
    // "a" and "a" CR LF both give one line; "a" CR LF CR LF gives two, the second empty.
    if (!m_current.empty() && m_lines.size() < m_maxLines)
        m_lines.push_back(std::move(m_current));
    m_current.clear();
    m_done = true;
    return std::move(m_lines);
}

std::vector<std::string> SplitLinesUntilNul(std::string_view bytes)
{
    CellLineSplitter splitter;
    splitter.Feed(bytes);
    return splitter.Finish();
}

std::vector<std::string> ReadLines(const std::string& fileName, std::size_t maxLines)
{
    CellLineSplitter splitter(maxLines);
    ReadRegularFile(fileName, NoSizeCap,
                    [&splitter](std::string_view chunk) { return splitter.Feed(chunk); });
    return splitter.Finish();
}

namespace {

using StoredTexts = std::map<int, std::map<int, std::string>>;

// Calls told(line, text) for each stored text of the rectangle, line = its place row by row.
template <typename Told>
void EachStoredLine(const StoredTexts& stored, int col, int row, int cols, int rows, Told&& told)
{
    ForEachStoredIn(stored, {col, row, cols, rows}, [&](int r, int c, const std::string& text) {
        told(static_cast<std::size_t>(r - row) * static_cast<std::size_t>(cols) +
                 static_cast<std::size_t>(c - col),
             text);
    });
}

std::size_t LineCount(int cols, int rows)
{
    return cols > 0 && rows > 0 ? static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows)
                                : 0;
}

} // namespace

std::uint64_t CellLinesBytes(const StoredTexts& stored, int col, int row, int cols, int rows)
{
    // Two bytes of line end per cell, plus the texts: 2 rows of 3 cells holding only "12" take 12
    // + 2 = 14 bytes.
    std::uint64_t length = 2 * LineCount(cols, rows);
    EachStoredLine(stored, col, row, cols, rows,
                   [&length](std::size_t, const std::string& text) { length += text.size(); });
    return length;
}

bool WriteCellLines(const std::string& fileName, const StoredTexts& stored, int col, int row,
                    int cols, int rows, const std::function<bool()>& stopRequested)
{
    static constexpr char kLineEnd[] = "\r\n";
    const std::size_t lines = LineCount(cols, rows);
    // Filled with LF, so an empty line needs only its CR put in. The length must match what is
    // written below exactly, since `out` moves on without a bounds check.
    std::string bytes(CellLinesBytes(stored, col, row, cols, rows), '\n');
    char* out = bytes.data();
    std::size_t line = 0;
    // A stop is seen every million lines here too: making the text takes as long as saving it.
    constexpr std::size_t kLinesBetweenStops = std::size_t{1} << 20;
    bool stopped = false;
    const auto emptyLinesTo = [&](std::size_t next) {
        while (line < next && !stopped) {
            const std::size_t end = std::min(next, line + kLinesBetweenStops);
            for (; line < end; ++line, out += 2)
                *out = '\r';
            // Asked only between blocks with lines still to go: a gap of 2,500,000 empty lines
            // asks twice, a short gap not at all.
            stopped = stopRequested && line < next && stopRequested();
        }
    };
    EachStoredLine(stored, col, row, cols, rows, [&](std::size_t at, const std::string& text) {
        // Relies on the texts coming in ascending line order, as `line` and `out` only move
        // forward.
        emptyLinesTo(at);
        if (stopped)
            return;
        out = std::copy(text.begin(), text.end(), out);
        out = std::copy(kLineEnd, kLineEnd + 2, out);
        ++line;
    });
    emptyLinesTo(lines);
    return !stopped && SaveFileUnlessStopped(fileName, bytes, stopRequested);
}

void WriteLines(const std::string& fileName, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    SaveFile(fileName, bytes);
}
