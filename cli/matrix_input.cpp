#include "matrix_input.h"

#include "matrix_file.h"
#include "number_text.h"

#include <istream>
#include <iterator>

namespace {

// The window's load rule for one cell.
std::string LoadedText(const std::vector<std::string>& lines, std::size_t i)
{
    return i < lines.size() && IsNumber(lines[i]) ? lines[i] : "0";
}

TextMatrix FillRows(const std::vector<std::string>& lines, int rows, int cols)
{
    TextMatrix matrix{rows, cols, {}};
    matrix.cells.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (std::size_t i = 0; i < static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
         ++i)
        matrix.cells.push_back(LoadedText(lines, i));
    return matrix;
}

int IntegerSquareRoot(std::size_t k)
{
    std::size_t n = 0;
    while ((n + 1) * (n + 1) <= k)
        ++n;
    return static_cast<int>(n);
}

} // namespace

MatrixSource ReadMatrixSource(const std::string& name, std::istream& standardInput)
{
    if (name != "-")
        return {name, ReadLines(name)};
    const std::string bytes{std::istreambuf_iterator<char>(standardInput),
                            std::istreambuf_iterator<char>()};
    return {name, SplitLines(bytes)};
}

TextMatrix SquareFromLines(const MatrixSource& source)
{
    const int n = IntegerSquareRoot(source.lines.size());
    return FillRows(source.lines, n, n);
}

TextMatrix LinesInto(const MatrixSource& source, int rows, int cols)
{
    return FillRows(source.lines, rows, cols);
}

int RowsFilled(const MatrixSource& source, int cols)
{
    const std::size_t k = source.lines.size();
    const auto perRow = static_cast<std::size_t>(cols);
    return static_cast<int>((k + perRow - 1) / perRow);
}
