#include "ini_file.h"
#include "settings_file.h"
#include "workspace.h"

#include <dlfcn.h>

namespace {

// The updater's one entry: program identifier, version, title and a flag; the lowest 8 bits
// of the result say whether the program must end.
using TrelvikEntry = int (*)(const char*, const char*, const char*, int);

constexpr char UpdaterEntryName[] = "_Trelvik";
// The warning keeps the library's name from the program's Windows days.
constexpr char UpdaterMissingText[] = "Nie znaleziono wymaganej biblioteki 'novetto.dll'";
constexpr char WarningCaption[] = "Ostrzeżenie";

} // namespace

bool Workspace::ApplySettingsOnCreate()
{
    bool checkVersion = DefaultWersja;
    {
        const IniFile ini(Files.SettingsFile);
        checkVersion = ini.ReadBool(SettingsSection, KeyWersja, DefaultWersja);
        FWyswWart = LowByte(ini.ReadInteger(SettingsSection, KeyWyswWart, DefaultWyswWart));
        FIloscZnk = LowByte(ini.ReadInteger(SettingsSection, KeyIloscZnk, DefaultIloscZnk));
        FDokl = LowByte(ini.ReadInteger(SettingsSection, KeyDokl, DefaultDokl));
        // Below 2 this throws and the fields keep what was read, unclamped.
        ScrollBar1.SetMax(ini.ReadInteger(SettingsSection, KeyMaxSiz, DefaultMaxSiz));
        if (FWyswWart < 1 || FWyswWart > kExactMode)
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
    if (auto entry = reinterpret_cast<TrelvikEntry>(dlsym(library, UpdaterEntryName)))
        answer = static_cast<std::uint8_t>(entry("quorvex", "1.1.0", "Tabulon", flag) & 0xFF) != 0;
    dlclose(library);
    return answer;
}
