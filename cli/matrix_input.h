#pragma once

#include "errors.h"
#include "files/text_block.h"
#include "texts.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// A usage or input fault of the command line (exit status 2), worded for the user.
class InputError : public Exception {
public:
    using Exception::Exception;
};

// Cell texts of one matrix, row by row, as the command line hands them to the Workspace: the
// texts as read, so that a compute tells which of them it read as 0; "0" where the input ends.
struct TextMatrix {
    int rows = 0;
    int cols = 0;
    std::vector<std::string> cells; // rows * cols texts

    const std::string& At(int row, int col) const
    {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
                     static_cast<std::size_t>(col)];
    }
};

// One input: rows of cells (ReadCellRows), or a matrix file as the window saves it, one text
// per line and the shape given elsewhere. The name "-" is standard input.
class MatrixSource {
public:
    MatrixSource(std::string name, std::vector<std::string> lines);

    // The name for messages.
    const std::string& Name() const { return m_shownName; }
    bool IsGrid() const { return m_grid.has_value(); }

    // The grid's rows and columns; only for a grid.
    int GridRows() const { return m_grid->RowCount(); }
    int GridCols() const { return m_grid->ColumnCount(); }

    // A square matrix: a grid as it is (it must be square), lines by the window's square load
    // (the order is the integer square root of the line count, later lines left out). The
    // order must be at least 2.
    TextMatrix Square() const;
    // A matrix of `cols` columns: a grid as it is (its width must agree when cols is given),
    // lines filling as many rows as they need (cols must be given; `option` names it).
    TextMatrix WithColumns(std::optional<int> cols, const char* option) const;
    // A matrix of `rows` rows (the product's second factor, the right-hand sides of a system):
    // a grid as it is (its height must agree with `agreeing`, named for the message), lines
    // filling as many columns as they need.
    TextMatrix WithRows(int rows,
                        const char* agreeing = TR_TEXT("Tabulon",
                                                       "liczby kolumn pierwszej macierzy")) const;

private:
    TextMatrix Lines(int rows, int cols) const;
    TextMatrix Grid() const;
    void RequireValues() const;

    std::string m_shownName;
    std::vector<std::string> m_lines; // by the matrix files' line rule
    std::optional<TextBlock> m_grid;
};

// The most bytes one input may hold: enough for a 1000 x 1000 matrix of 15-digit numbers,
// while what is kept of it (and the grids it fills) stays well inside a desktop's memory.
inline constexpr std::uint64_t kInputByteCap = std::uint64_t{16} << 20;

// Reads the input chunk by chunk and stops at its end, at a NUL, or past maxBytes ("Dane
// wejściowe są za duże (…)"). A failing read of standard input reaches the caller as the
// stream's exception when it has badbit among its exceptions.
MatrixSource ReadMatrixSource(const std::string& name, std::istream& standardInput,
                              std::uint64_t maxBytes = kInputByteCap);
