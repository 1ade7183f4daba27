#pragma once

#include <optional>
#include <string>
#include <vector>

// What the arguments ask for. Throws InputError with a message for the user on anything it
// does not understand.
struct Invocation {
    enum class Command { Help, Version, Det, Inv, Tr, Mul };
    Command command = Command::Help;
    std::vector<std::string> files; // one, or two for mul
    std::optional<int> cols;        // --cols (tr) or --cols-a (mul)

    // --format: a display mode and, for custom, its two values.
    struct Format {
        int mode = 1;
        int iloscZnk = 18;
        int dokl = 15;
    };
    std::optional<Format> format;
    std::optional<char> separator; // --separator
};

Invocation ParseArguments(const std::vector<std::string>& args);

// The --help text.
extern const char* const kUsageText;
