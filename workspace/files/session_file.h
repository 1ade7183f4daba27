#pragma once

// Room files/: the session file, the input grids as the window left them, kept beside the
// settings file so that work survives a closed window.

#include "errors.h"
#include "grids/cell_grid.h"
#include "grids/grid_roles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Workspace;

// A session file that is not one the program wrote; the message is the reason, in Polish.
class ESessionError : public Exception {
public:
    using Exception::Exception;
};

// One input grid as kept: its row in kGridRoles, its matrix size, and the value texts it
// stores, at their places in the grid (the first value cell is column 1, row 1); every other
// cell of the shape is empty, so a large and mostly empty grid costs what it holds.
struct SessionGrid {
    std::size_t role = 0;
    GridShape shape;
    CellGrid::Store texts;

    bool operator==(const SessionGrid&) const = default;
};

using Session = std::vector<SessionGrid>;

// A session file larger than this is refused rather than read: a 200 x 200 grid of long
// numbers on every input grid fits well inside it.
inline constexpr std::uint64_t SessionFileMaxBytes = std::uint64_t{64} << 20;

// The file's name beside the settings file.
std::string SessionFileBeside(const std::string& settingsFile);

// Every input grid of the table with its size and value texts.
Session SessionOf(const Workspace& model);
// Sizes each grid through its bars (as far as they reach) and writes its texts.
void RestoreSession(Workspace& model, const Session& session);

// The file as UTF-8 text: a heading, then per grid a line "macierz <row> <rows> <cols>" and its
// cells row by row, a line each, and an end line, so a cut file is told from a whole one. A
// backslash, a line break, a control character and a byte that is no UTF-8 are written as
// escapes; a line "\+N" stands for N empty cells in a row (the heading's version 2; version 1,
// a line for every cell, is read as before).
std::string WriteSessionText(const Session& session);
// Reads such a text whole before anything is used. Throws ESessionError, its message a Polish
// reason, for a text not written so: another heading, not UTF-8, an unknown grid, a size no
// grid can have, a cell line or the end missing, a run past the grid's cells, anything after
// the end.
Session ReadSessionText(std::string_view text);

// Saved by the rules of every save (file_io.h); read under SessionFileMaxBytes.
void SaveSessionFile(const std::string& fileName, const Session& session);
Session ReadSessionFile(const std::string& fileName);
