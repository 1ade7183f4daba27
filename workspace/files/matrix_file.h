#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Matrix text files: one cell text per line, bytes kept as they are.

// Splits matrix file bytes into cell texts: a line ends at CR LF, CR or LF (LF CR is two
// breaks), a final single break adds no line, and a NUL ends the text. Unlike the settings
// file's lines, the line ends are dropped, since a cell text never holds one. Fed chunk by chunk
// so a reader can stop as soon as it holds the lines it needs.
class CellLineSplitter {
public:
    explicit CellLineSplitter(std::size_t maxLines = std::numeric_limits<std::size_t>::max())
        : m_maxLines(maxLines), m_done(maxLines == 0)
    {
    }

    // False once no more bytes are wanted: maxLines lines are complete, or a NUL ended the text.
    bool Feed(std::string_view chunk);
    // The lines, the last one unterminated included.
    std::vector<std::string> Finish();

private:
    void Push();

    std::vector<std::string> m_lines;
    std::string m_current;
    std::size_t m_maxLines;
    bool m_done;
    bool m_afterCr = false; // a LF next belongs to that CR
};

std::vector<std::string> SplitLinesUntilNul(std::string_view bytes);

// The first maxLines lines of a regular file, read no further than they need. Throws
// EFOpenError "Cannot open file "<full path>". <reason>".
std::vector<std::string> ReadLines(const std::string& fileName,
                                   std::size_t maxLines = std::numeric_limits<std::size_t>::max());

// Every line followed by CR LF, saved by the rules of SaveFile (file_io.h).
void WriteLines(const std::string& fileName, const std::vector<std::string>& lines);
// The same file with a line for each cell of `rows` rows of `cols` cells from (col, row), row by
// row, of which only `stored` holds texts (row -> column -> text; the other lines are empty).
// The file's bytes are sized first and written in one allocation: a large, mostly empty grid
// costs its file's length and no more. A stop requested before the file is in place leaves the
// old one whole (SaveFileUnlessStopped); false then.
bool WriteCellLines(const std::string& fileName,
                    const std::map<int, std::map<int, std::string>>& stored, int col, int row,
                    int cols, int rows, const std::function<bool()>& stopRequested = {});
// The length of that file, known before it is made.
std::uint64_t CellLinesBytes(const std::map<int, std::map<int, std::string>>& stored, int col,
                             int row, int cols, int rows);
