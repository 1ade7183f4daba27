#pragma once

#include "files/program_files.h"

#include <iosfwd>
#include <string>
#include <vector>

// The command line: `tabulon det|inv|tr|mul ...`, `--help`, `--version`. It runs the window's
// own Workspace without a window, so the numbers, texts and messages are the window's.

// Exit statuses, for scripts.
enum class ExitStatus : int {
    Success = 0,
    ComputationFailed = 1, // overflow, a singular matrix, ...
    UsageError = 2,        // bad arguments, a file that cannot be read, a matrix of a wrong shape
    Interrupted = 130,     // Ctrl+C during a long computation (128 + SIGINT, as shells report it)
};

struct CommandLineContext {
    std::istream& in;   // read for the file name "-"
    std::ostream& out;  // results
    std::ostream& err;  // messages and progress
    bool showProgress;  // standard error is a terminal
    ProgramFiles files; // the settings file gives the display mode
    char localeSeparator;
};

// args are the arguments after the program's name. Never throws.
ExitStatus RunCommandLine(const std::vector<std::string>& args, const CommandLineContext& context);

// The entry from main(): the real streams, the program's files and the user's locale.
int RunCommandLineMain(int argc, char* argv[]);
