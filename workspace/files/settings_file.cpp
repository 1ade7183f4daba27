/*
 * Moves the settings between the INI file, the running workspace and the dialog's SettingsChoice.
 * ReadSettingsChoice mixes two sources: display fields and size come from the workspace, the rest
 * from the file. ApplySettingsChoice changes the workspace first and then writes the file.
 */
#include "files/settings_file.h"

#include "files/ini_file.h"
#include "files/program_files.h"
#include "workspace.h"

std::int8_t LowByte(std::int32_t value)
{
    // 300 is 0x12C and keeps 0x2C, which is 44; 200 is 0xC8 and comes out as -56.
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(value & 0xFF));
}

DisplayFormat ReadDisplayFormat(const IniFile& ini)
{
    DisplayFormat display;
    display.FWyswWart = LowByte(ini.ReadInteger(SettingsSection, KeyWyswWart, DefaultWyswWart));
    display.FIloscZnk = LowByte(ini.ReadInteger(SettingsSection, KeyIloscZnk, DefaultIloscZnk));
    display.FDokl = LowByte(ini.ReadInteger(SettingsSection, KeyDokl, DefaultDokl));
    return display;
}

SettingsChoice ReadSettingsChoice(const Workspace& workspace)
{
    SettingsChoice choice;
    choice.mode = workspace.Display.Mode();
    choice.iloscZnk = workspace.Display.FIloscZnk;
    choice.dokl = workspace.Display.FDokl;
    // One object serves all three reads, so they see the same state of the file, loaded once.
    const IniFile ini(workspace.Files.SettingsFile);
    choice.checkVersion = ini.ReadBool(SettingsSection, KeyWersja, DefaultWersja);
    choice.restoreMatrices =
        ini.ReadBool(SettingsSection, KeyPrzywracajMacierze, DefaultPrzywracajMacierze);
    choice.language = ReadLanguageSetting(ini);
    choice.maxSize = static_cast<std::int16_t>(workspace.ScrollBar1.Max() & 0xFFFF);
    return choice;
}

void ApplySettingsChoice(Workspace& workspace, const SettingsChoice& choice)
{
    DisplayFormat& display = workspace.Display;
    display.FWyswWart = static_cast<std::int8_t>(choice.mode);
    display.FIloscZnk = LowByte(choice.iloscZnk);
    display.FDokl = LowByte(choice.dokl);

    workspace.SetLargestSize(choice.maxSize);

    // Has to precede the first write, which needs the folder.
    CreateFolderFor(workspace.Files.SettingsFile);
    IniFile ini(workspace.Files.SettingsFile);
    ini.WriteBool(SettingsSection, KeyWersja, choice.checkVersion);
    // Stores the narrowed display fields and not the numbers in choice, so the file agrees with
    // what the program now uses.
    ini.WriteInteger(SettingsSection, KeyWyswWart, display.FWyswWart);
    ini.WriteInteger(SettingsSection, KeyIloscZnk, display.FIloscZnk);
    ini.WriteInteger(SettingsSection, KeyDokl, display.FDokl);
    ini.WriteInteger(SettingsSection, KeyMaxSiz, choice.maxSize);
    ini.WriteBool(SettingsSection, KeyPrzywracajMacierze, choice.restoreMatrices);
    ini.WriteInteger(SettingsSection, KeyJezyk, static_cast<int>(choice.language));
}
