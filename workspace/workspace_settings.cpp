#include "ini_file.h"
#include "settings_file.h"
#include "workspace.h"

#include "errors.h"

#include <algorithm>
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
constexpr char UpdaterMissingText[] = "Nie znaleziono wymaganej biblioteki 'novetto.dll'";
constexpr char WarningCaption[] = "Ostrzeżenie";
constexpr char UpdateFailedText[] = "Sprawdzanie nowej wersji nie powiodło się";
constexpr char SettingsDefaultsText[] = "Program używa ustawień domyślnych.";

} // namespace

bool Workspace::ApplySettingsOnCreate()
{
    bool checkVersion = DefaultWersja;
    {
        const IniFile ini(Files.SettingsFile);
        if (!ini.ReadError().empty())
            m_dialogs.MessageBox(ini.ReadError() + ".\n" + SettingsDefaultsText, WarningCaption,
                                 Dialogs::Icon::Warning);
        checkVersion = ini.ReadBool(SettingsSection, KeyWersja, DefaultWersja);
        FWyswWart = LowByte(ini.ReadInteger(SettingsSection, KeyWyswWart, DefaultWyswWart));
        FIloscZnk = LowByte(ini.ReadInteger(SettingsSection, KeyIloscZnk, DefaultIloscZnk));
        FDokl = LowByte(ini.ReadInteger(SettingsSection, KeyDokl, DefaultDokl));
        // Below 2 this throws and the fields keep what was read, unclamped.
        ScrollBar1.SetMax(
            std::min(ini.ReadInteger(SettingsSection, KeyMaxSiz, DefaultMaxSiz), LargestMaxSiz));
        if (FWyswWart < 1 || FWyswWart > 2)
            FWyswWart = 1;
        if (FIloscZnk < 0 || FIloscZnk > 18)
            FIloscZnk = 18;
        if (FDokl < 0 || FDokl > 15)
            FDokl = 15;
    }
    const auto bars = SizeBars();
    for (auto bar = bars.begin() + 1; bar != bars.end(); ++bar)
        (*bar)->SetMax(ScrollBar1.Max());
    return checkVersion && CheckNewVersion(1);
}

bool Workspace::CheckNewVersion(int flag)
{
    const std::string& path = Files.UpdaterLibrary;
    // dlopen searches the library path for a name without a slash; only our own folder counts.
    void* library =
        path.find('/') == std::string::npos ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        m_dialogs.MessageBox(UpdaterMissingText, WarningCaption, Dialogs::Icon::Warning);
        return false;
    }
    bool answer = false;
    // The library's exception object and its text live in the library: copy the text and end
    // the handler before unloading.
    std::optional<std::string> failure;
    try {
        if (auto entry = reinterpret_cast<TrelvikEntry>(dlsym(library, UpdaterEntryName)))
            answer =
                static_cast<std::uint8_t>(entry("quorvex", "1.1.0", "Tabulon", flag) & 0xFF) != 0;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure.emplace();
    }
    dlclose(library);
    if (failure)
        throw Exception(UpdateFailedText + (failure->empty() ? "" : ": " + *failure));
    return answer;
}
