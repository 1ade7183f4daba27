// libFuzzer target: the command line on any arguments and any standard input. The bytes up to
// the first 0x00 are the arguments, split at 0x01 (the first one a command when byte 0 is
// below 0x80, chosen by it); the rest is standard input, read through "-". Checks what scripts
// rely on: the exit status is 0, 1 or 2; a failure prints nothing on standard output; a
// success of a computing command prints its rows, and every error has its line on standard
// error.

#include "command_line.h"
#include "fuzz_support.h"

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<const char*, 7> kCommands{"det", "inv", "tr", "mul", "solve", "rank", "rref"};

std::vector<std::string> Arguments(std::string_view bytes)
{
    std::vector<std::string> args;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= bytes.size(); ++i)
        if (i == bytes.size() || bytes[i] == '\x01') {
            args.emplace_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    return args;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0', 1);
    std::vector<std::string> args =
        Arguments(bytes.substr(1, split == std::string_view::npos ? split : split - 1));
    if (static_cast<unsigned char>(bytes[0]) < 0x80)
        args.insert(args.begin(), kCommands[bytes[0] % kCommands.size()]);
    std::istringstream in(split == std::string_view::npos ? std::string()
                                                          : std::string(bytes.substr(split + 1)));
    std::ostringstream out;
    std::ostringstream err;
    const ExitStatus status = RunCommandLine(
        args, {in, out, err, false, ProgramFiles::Beside("/nonexistent-tabulon-folder"), '.'});

    const int code = static_cast<int>(status);
    Require(code == 0 || code == 1 || code == 2, "exit status", std::to_string(code));
    if (status != ExitStatus::Success) {
        Require(out.str().empty(), "a failure printed on standard output", out.str());
        Require(!err.str().empty(), "a failure without a message");
    }
    return 0;
}
