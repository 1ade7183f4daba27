#pragma once

#include "numbers/display_format.h"

#include <optional>
#include <string>
#include <vector>

// What the arguments ask for. Throws InputError with a message for the user on anything it
// does not understand.
struct Invocation {
    enum class Command { Help, Version, Det, Inv, Tr, Mul, Solve, Rank, Rref };
    Command command = Command::Help;
    std::vector<std::string> files; // one, or two for mul (and for solve, rank, rref: A and B)
    std::optional<int> cols;        // --cols (tr, solve, rank, rref) or --cols-a (mul)

    std::optional<DisplayFormat> format; // --format, in place of the settings' display fields
    std::optional<char> separator;       // --separator
    bool strict = false;                 // --strict: a cell that is no number is an input error
    bool steps = false;                  // --steps: the working before the result
};

Invocation ParseArguments(const std::vector<std::string>& args);

// The --help text.
extern const char* const kUsageText;
