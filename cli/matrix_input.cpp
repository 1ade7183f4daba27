#include "matrix_input.h"

#include "files/matrix_file.h"

#include <istream>
#include <iterator>

namespace {

// A cell the input does not reach is 0 as a load makes it, without a word.
const std::string kMissingCell = "0";

std::size_t Cells(int rows, int cols)
{
    return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
}

int IntegerSquareRoot(std::size_t k)
{
    std::size_t n = 0;
    while ((n + 1) * (n + 1) <= k)
        ++n;
    return static_cast<int>(n);
}

int CeilDiv(std::size_t count, int by)
{
    return static_cast<int>((count + static_cast<std::size_t>(by) - 1) /
                            static_cast<std::size_t>(by));
}

std::string ShapeText(int rows, int cols)
{
    return std::to_string(rows) + " x " + std::to_string(cols);
}

} // namespace

MatrixSource::MatrixSource(std::string name, std::vector<std::string> lines)
    : m_shownName(name == "-" ? "standardowe wejście" : std::move(name)), m_lines(std::move(lines)),
      m_grid(ReadCellRows(m_lines))
{
}

void MatrixSource::RequireValues() const
{
    if (IsGrid() ? m_grid->Empty() : m_lines.empty())
        throw InputError(m_shownName + ": brak wartości.");
}

TextMatrix MatrixSource::Lines(int rows, int cols) const
{
    TextMatrix matrix{rows, cols, {}};
    matrix.cells.reserve(Cells(rows, cols));
    for (std::size_t i = 0; i < Cells(rows, cols); ++i)
        matrix.cells.push_back(i < m_lines.size() ? m_lines[i] : kMissingCell);
    return matrix;
}

TextMatrix MatrixSource::Grid() const
{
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
            throw InputError(m_shownName + ": macierz nie jest kwadratowa (" +
                             ShapeText(GridRows(), GridCols()) + ").");
        if (GridRows() < 2)
            throw InputError(m_shownName + ": macierz kwadratowa musi mieć stopień co najmniej 2.");
        return Grid();
    }
    const int n = IntegerSquareRoot(m_lines.size());
    if (n < 2)
        throw InputError(m_shownName + ": za mało wartości na macierz kwadratową stopnia 2 (" +
                         std::to_string(m_lines.size()) + ").");
    return Lines(n, n);
}

TextMatrix MatrixSource::WithColumns(std::optional<int> cols, const char* option) const
{
    RequireValues();
    if (IsGrid()) {
        if (cols && *cols != GridCols())
            throw InputError(m_shownName + ": liczba kolumn z opcji " + option + " (" +
                             std::to_string(*cols) + ") różni się od liczby kolumn macierzy (" +
                             std::to_string(GridCols()) + ").");
        return Grid();
    }
    if (!cols)
        throw InputError(m_shownName + ": podaj liczbę kolumn opcją " + option + ".");
    return Lines(CeilDiv(m_lines.size(), *cols), *cols);
}

TextMatrix MatrixSource::WithRows(int rows) const
{
    RequireValues();
    if (IsGrid()) {
        if (GridRows() != rows)
            throw InputError(m_shownName + ": liczba wierszy (" + std::to_string(GridRows()) +
                             ") różni się od liczby kolumn pierwszej macierzy (" +
                             std::to_string(rows) + ").");
        return Grid();
    }
    return Lines(rows, CeilDiv(m_lines.size(), rows));
}

MatrixSource ReadMatrixSource(const std::string& name, std::istream& standardInput)
{
    if (name != "-")
        return {name, ReadLines(name)};
    const std::string bytes{std::istreambuf_iterator<char>(standardInput),
                            std::istreambuf_iterator<char>()};
    return {name, SplitLinesUntilNul(bytes)};
}
