/*
 * Applies the stored display format and largest matrix size at creation, then answers whether the
 * version check was both enabled and positive. A settings file with a read error brings a warning,
 * and the reading goes on.
 */
#include "files/ini_file.h"
#include "files/settings_file.h"
#include "files/update_check.h"
#include "texts.h"
#include "workspace.h"

#include <algorithm>
#include <string>

namespace {

constexpr char SettingsDefaultsText[] = TR_TEXT("Tabulon", "Program używa ustawień domyślnych.");

} // namespace

bool Workspace::ApplySettingsOnCreate()
{
    bool checkVersion = DefaultWersja;
    {
        const IniFile ini(Files.SettingsFile);
        if (!ini.ReadError().empty())
            m_dialogs.MessageBox(ini.ReadError() + ".\n" + Tr(SettingsDefaultsText),
                                 Dialogs::Icon::Warning);
        checkVersion = ini.ReadBool(SettingsSection, KeyWersja, DefaultWersja);
        Display = ReadDisplayFormat(ini);
        // Below 2 this throws and the fields keep what was read, unclamped.
        ScrollBar1.SetMax(
            std::min(ini.ReadInteger(SettingsSection, KeyMaxSiz, DefaultMaxSiz), LargestMaxSiz));
        Display.Clamp();
    }
    SetLargestSize(ScrollBar1.Max());
    // With the check switched off, && returns false without calling CheckNewVersion.
    return checkVersion && CheckNewVersion(Files.UpdaterLibrary, m_dialogs, 1);
}
