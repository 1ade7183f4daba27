#pragma once

#include "working.h"

#include <optional>
#include <string>
#include <vector>

// The working a tab's command shows, built exactly from its input grids (Workspace::WorkingOf).
// The system tab has two: "Rozwiąż układ" (Solve) and "Rząd i postać schodkowa"
// (ReducedEchelon, the reduction of [A | B]).
enum class WorkingCommand { Determinant, Inverse, Transposition, Product, Solve, ReducedEchelon };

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
// The working of one of the system's two commands for A·X = B, or the one that says it was
// left out; std::nullopt when the checkpoint stopped it. The window and the command line's
// --steps both show this one.
std::optional<CommandWorking> SystemWorking(WorkingCommand command, const ExactMatrix& a,
                                            const ExactMatrix& b,
                                            const RationalMatrix::Checkpoint& checkpoint = {});
