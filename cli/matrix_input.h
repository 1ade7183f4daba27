#pragma once

#include "errors.h"

#include <iosfwd>
#include <string>
#include <vector>

// A usage or input fault of the command line (exit status 2), worded for the user.
class InputError : public Exception {
public:
    using Exception::Exception;
};

// Cell texts of one matrix, row by row, as the command line hands them to the Workspace.
struct TextMatrix {
    int rows = 0;
    int cols = 0;
    std::vector<std::string> cells; // rows * cols texts

    const std::string& At(int row, int col) const { return cells[row * cols + col]; }
};

// One input as read: a matrix file ("one text per line", the window's own format) or a grid
// of rows. The name "-" is standard input.
struct MatrixSource {
    std::string name;
    std::vector<std::string> lines; // by the matrix files' line rule
};

MatrixSource ReadMatrixSource(const std::string& name, std::istream& standardInput);

// The window's square load: the order is the integer square root of the line count, lines
// past the order's square are left out; a line that is not a number becomes "0".
TextMatrix SquareFromLines(const MatrixSource& source);

// The window's rectangular load into a rows x cols matrix: the lines fill it row by row;
// cells past the last line and lines that are not numbers become "0".
TextMatrix LinesInto(const MatrixSource& source, int rows, int cols);

// How many rows of `cols` cells the lines fill, the last one perhaps in part.
int RowsFilled(const MatrixSource& source, int cols);
