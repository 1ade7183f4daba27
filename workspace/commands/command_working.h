#pragma once

#include "working.h"

#include <string>
#include <vector>

// The working a tab's command shows, built exactly from its input grids (Workspace::WorkingOf).
enum class WorkingCommand { Determinant, Inverse, Transposition, Product };

// Beyond this many rows or columns the working is not built: an elimination of order n has
// about n² steps with a matrix each, so past 12 it runs to hundreds of pages nobody follows.
constexpr int kWorkingMaxSide = 12;

// A command's working in parts (the determinant: the definition, then the elimination).
struct CommandWorking {
    std::vector<Working> parts;
    bool tooLong = false; // the only part says the working was not built
};

// The plain text of every part, one after the other.
std::string CommandWorkingText(const CommandWorking& working);
// Whether a working over this many rows and columns is left out (kWorkingMaxSide).
bool WorkingTooLong(int rows, int cols);
// The working that says it was left out.
CommandWorking TooLongWorking();
