#include "files/update_check.h"

#include "dialogs.h"
#include "errors.h"
#include "program_version.h"
#include "texts.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include <dlfcn.h>

namespace {

// The updater's one entry: program identifier, version, title and a flag; the lowest 8 bits
// of the result say whether the program must end.
using TrelvikEntry = int (*)(const char*, const char*, const char*, int);

constexpr char UpdaterEntryName[] = "_Trelvik";
// The warning keeps the library's name from the program's Windows days.
constexpr char UpdaterMissingText[] =
    TR_TEXT("Tabulon", "Nie znaleziono wymaganej biblioteki 'novetto.dll'");
constexpr char UpdateFailedText[] = TR_TEXT("Tabulon", "Sprawdzanie nowej wersji nie powiodło się");

} // namespace

bool CheckNewVersion(const std::string& path, Dialogs& dialogs, int flag)
{
    // dlopen searches the library path for a name without a slash; only our own folder counts.
    void* library =
        path.find('/') == std::string::npos ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        dialogs.MessageBox(Tr(UpdaterMissingText), Dialogs::Icon::Warning);
        return false;
    }
    bool answer = false;
    // The library's exception object and its text live in the library: copy the text and end
    // the handler before unloading.
    std::optional<std::string> failure;
    try {
        if (auto entry = reinterpret_cast<TrelvikEntry>(dlsym(library, UpdaterEntryName)))
            answer = static_cast<std::uint8_t>(
                         entry("quorvex", kProgramVersion, kProgramName, flag) & 0xFF) != 0;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure.emplace();
    }
    dlclose(library);
    if (failure)
        throw Exception(Tr(UpdateFailedText) + (failure->empty() ? "" : ": " + *failure));
    return answer;
}
