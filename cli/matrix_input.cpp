/*
 * Turns a file or standard input into the cell texts of a matrix, refusing input that does not
 * suit the requested shape with an InputError. ReadMatrixSource feeds chunks through
 * CappedLineReader and hands the finished lines to a MatrixSource, which also keeps a grid when
 * ReadCellRows yields one. Square, WithColumns and WithRows first require values, then settle the
 * shape, and build the cells through Grid or Lines.
 */
#include "matrix_input.h"

#include "files/file_io.h"
#include "files/matrix_file.h"
#include "files/settings_file.h"

#include <istream>
#include <iterator>

namespace {

// A cell the input does not reach is 0 as a load makes it, without a word.
const std::string kMissingCell = "0";

// Both factors are widened before the multiplication, so the product is formed in size_t rather
// than int.
std::size_t Cells(int rows, int cols)
{
    return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
}

// Counts up to the largest n with n * n <= k, which keeps floating-point rounding out of it: k =
// 10 passes 1, 4 and 9, stops at 16 and gives 3.
int IntegerSquareRoot(std::size_t k)
{
    std::size_t n = 0;
    while ((n + 1) * (n + 1) <= k)
        ++n;
    return static_cast<int>(n);
}

// Rounds up so that a partly filled last row or column still counts: 7 values by 3 give (7 + 2) /
// 3 = 3. The divisor must be at least 1.
int CeilDiv(std::size_t count, int by)
{
    return static_cast<int>((count + static_cast<std::size_t>(by) - 1) /
                            static_cast<std::size_t>(by));
}

std::string ShapeText(int rows, int cols)
{
    return std::to_string(rows) + " x " + std::to_string(cols);
}

// No grid of the program holds more rows or columns; refused before a cell is made.
void RequireShapeFits(const std::string& shownName, int rows, int cols)
{
    if (rows > LargestMaxSiz || cols > LargestMaxSiz)
        throw InputError(
            Tr(TR_TEXT("Tabulon", "%1: macierz %2 jest za duża; największy wymiar to %3."),
               {shownName, ShapeText(rows, cols), std::to_string(LargestMaxSiz)}));
}

// Lines of the input, fed as they are read, refused once the bytes pass the cap.
class CappedLineReader {
public:
    CappedLineReader(const std::string& shownName, std::uint64_t maxBytes)
        : m_shownName(shownName), m_maxBytes(maxBytes)
    {
    }

    // False once no more bytes are wanted.
    bool Feed(std::string_view chunk)
    {
        // m_total grows only by chunks that fit, so it never passes m_maxBytes and this unsigned
        // subtraction cannot wrap. With a cap of 10 and 8 bytes taken, a chunk of 2 still fits and
        // one of 3 does not.
        const std::uint64_t room = m_maxBytes - m_total;
        if (chunk.size() <= room) {
            m_total += chunk.size();
            return m_splitter.Feed(chunk);
        }
        // A NUL within the cap still ends the text in time.
        if (!m_splitter.Feed(chunk.substr(0, static_cast<std::size_t>(room))))
            return false;
        throw InputError(Tr(TR_TEXT("Tabulon", "Dane wejściowe są za duże (%1: ponad %2 MiB)."),
                            {m_shownName, std::to_string(m_maxBytes >> 20)}));
    }

    std::vector<std::string> Finish() { return m_splitter.Finish(); }

private:
    // Held by reference, so the caller's string must outlive the reader.
    const std::string& m_shownName;
    std::uint64_t m_maxBytes;
    std::uint64_t m_total = 0;
    CellLineSplitter m_splitter;
};

std::string ShownName(const std::string& name)
{
    return name == "-" ? Tr(TR_TEXT("Tabulon", "standardowe wejście")) : name;
}

} // namespace

// m_lines is declared before m_grid, so it is already filled when ReadCellRows reads it; swapping
// the two declarations would read an unfilled member.
MatrixSource::MatrixSource(std::string name, std::vector<std::string> lines)
    : m_shownName(ShownName(name)), m_lines(std::move(lines)), m_grid(ReadCellRows(m_lines))
{
}

void MatrixSource::RequireValues() const
{
    if (IsGrid() ? m_grid->Empty() : m_lines.empty())
        throw InputError(Tr(TR_TEXT("Tabulon", "%1: brak wartości."), {m_shownName}));
}

// Fills row by row from the lines: 5 lines in a 2 x 3 shape leave the sixth cell "0", and lines
// beyond rows * cols are dropped.
TextMatrix MatrixSource::Lines(int rows, int cols) const
{
    RequireShapeFits(m_shownName, rows, cols);
    TextMatrix matrix{rows, cols, {}};
    matrix.cells.reserve(Cells(rows, cols));
    for (std::size_t i = 0; i < Cells(rows, cols); ++i)
        matrix.cells.push_back(i < m_lines.size() ? m_lines[i] : kMissingCell);
    return matrix;
}

// Needs m_grid to be set, so callers test IsGrid first. Rows shorter than the column count are
// filled up on the right, which gives every row the same width.
TextMatrix MatrixSource::Grid() const
{
    RequireShapeFits(m_shownName, GridRows(), GridCols());
    TextMatrix matrix{GridRows(), GridCols(), {}};
    matrix.cells.reserve(Cells(matrix.rows, matrix.cols));
    for (int r = 0; r < matrix.rows; ++r) {
        const auto& row = m_grid->Rows()[static_cast<std::size_t>(r)];
        for (int c = 0; c < matrix.cols; ++c)
            matrix.cells.push_back(static_cast<std::size_t>(c) < row.size() ? m_grid->Cell(r, c)
                                                                            : kMissingCell);
    }
    return matrix;
}

TextMatrix MatrixSource::Square() const
{
    RequireValues();
    if (IsGrid()) {
        if (GridRows() != GridCols())
            throw InputError(Tr(TR_TEXT("Tabulon", "%1: macierz nie jest kwadratowa (%2)."),
                                {m_shownName, ShapeText(GridRows(), GridCols())}));
        if (GridRows() < 2)
            throw InputError(
                Tr(TR_TEXT("Tabulon", "%1: macierz kwadratowa musi mieć stopień co najmniej 2."),
                   {m_shownName}));
        return Grid();
    }
    // 10 lines give order 3 and leave the tenth out; 3 lines give order 1 and are refused below.
    const int n = IntegerSquareRoot(m_lines.size());
    if (n < 2)
        throw InputError(
            Tr(TR_TEXT("Tabulon", "%1: za mało wartości na macierz kwadratową stopnia 2 (%2)."),
               {m_shownName, std::to_string(m_lines.size())}));
    return Lines(n, n);
}

TextMatrix MatrixSource::WithColumns(std::optional<int> cols, const char* option) const
{
    RequireValues();
    if (IsGrid()) {
        if (cols && *cols != GridCols())
            throw InputError(
                Tr(TR_TEXT("Tabulon", "%1: liczba kolumn z opcji %2 (%3) różni się "
                                      "od liczby kolumn macierzy (%4)."),
                   {m_shownName, option, std::to_string(*cols), std::to_string(GridCols())}));
        return Grid();
    }
    if (!cols)
        throw InputError(
            Tr(TR_TEXT("Tabulon", "%1: podaj liczbę kolumn opcją %2."), {m_shownName, option}));
    // The width is checked by itself, with 1 standing in for the rows, before it is used as a
    // divisor; Lines checks the complete shape once the row count is known.
    RequireShapeFits(m_shownName, 1, *cols);
    return Lines(CeilDiv(m_lines.size(), *cols), *cols);
}

// Mirrors WithColumns with the height fixed: 7 lines for 3 rows make 3 columns, and the last two
// cells become "0".
TextMatrix MatrixSource::WithRows(int rows, const char* agreeing) const
{
    RequireValues();
    if (IsGrid()) {
        if (GridRows() != rows)
            throw InputError(
                Tr(TR_TEXT("Tabulon", "%1: liczba wierszy (%2) różni się od %3 (%4)."),
                   {m_shownName, std::to_string(GridRows()), Tr(agreeing), std::to_string(rows)}));
        return Grid();
    }
    RequireShapeFits(m_shownName, rows, 1);
    return Lines(rows, CeilDiv(m_lines.size(), rows));
}

MatrixSource ReadMatrixSource(const std::string& name, std::istream& standardInput,
                              std::uint64_t maxBytes)
{
    const std::string shownName = ShownName(name);
    CappedLineReader reader(shownName, maxBytes);
    if (name != "-") {
        // No cap is set here because the reader counts the bytes itself, so a file and standard
        // input are refused at the same size with the same message.
        ReadRegularFile(name, NoSizeCap,
                        [&reader](std::string_view chunk) { return reader.Feed(chunk); });
    } else {
        char buffer[65536];
        // A short last block makes read fail although its bytes are in the buffer, so gcount
        // decides whether there is still something to feed. For 70000 bytes the second pass
        // delivers the remaining 4464.
        while (standardInput.read(buffer, sizeof buffer) || standardInput.gcount() > 0) {
            if (!reader.Feed(
                    std::string_view(buffer, static_cast<std::size_t>(standardInput.gcount()))))
                break;
        }
    }
    // The raw name is passed on because the constructor derives the shown name itself.
    return {name, reader.Finish()};
}
