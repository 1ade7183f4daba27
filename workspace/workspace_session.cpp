/*
 * Brings back the saved matrices when the window is created and writes the current ones out again.
 * Both directions derive the file name from Files.SettingsFile, so they meet at the same session
 * file. A failed restore ends in emptied input grids and a warning.
 */
#include "files/ini_file.h"
#include "files/session_file.h"
#include "files/settings_file.h"
#include "grids/cell_grid.h"
#include "texts.h"
#include "workspace.h"

#include <filesystem>
#include <new>

void Workspace::RestoreSessionOnCreate()
{
    const IniFile ini(Files.SettingsFile);
    if (!ini.ReadBool(SettingsSection, KeyPrzywracajMacierze, DefaultPrzywracajMacierze))
        return;
    const std::string fileName = SessionFileBeside(Files.SettingsFile);
    // With an error code, exists() reports trouble as false instead of throwing, so an unreachable
    // file is passed over silently.
    std::error_code noFile;
    if (!std::filesystem::exists(fileName, noFile))
        return;
    std::string reason;
    try {
        RestoreSession(*this, ReadSessionFile(fileName));
        // Success leaves here; the clearing and the warning below run only after a caught failure.
        return;
    } catch (const Exception& e) { // ESessionError, or the file's open error
        reason = e.what();
    } catch (const std::bad_alloc&) {
        reason = Tr(TR_TEXT("Tabulon", "za mało pamięci"));
    }
    // Whatever got in before the fault goes: the window opens empty rather than half restored.
    for (const GridRole& role : kGridRoles)
        if (role.Input())
            (this->*role.grid).SetTexts({});
    m_dialogs.MessageBox(Tr(TR_TEXT("Tabulon", "Nie można przywrócić macierzy z poprzedniego "
                                               "uruchomienia (%1).\nOkno otwarto bez nich."),
                            {reason}),
                         Dialogs::Icon::Warning);
}

void Workspace::KeepSession() const
{
    CreateFolderFor(Files.SettingsFile);
    SaveSessionFile(SessionFileBeside(Files.SettingsFile), SessionOf(*this));
}
