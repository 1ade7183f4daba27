// libFuzzer target: any bytes as the settings file at start-up, then a settings key written
// into it. Checks that start-up leaves the display fields in their ranges and every bar's
// largest size within what the program can lay out, or refuses a largest size below 2 with the
// size bar's error; and that a written key reads back while the other keys keep their values.

#include "errors.h"
#include "files/ini_file.h"
#include "files/program_files.h"
#include "files/settings_file.h"
#include "fuzz_support.h"
#include "workspace.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The program looks for its settings in its own folder; one folder serves every run.
const std::string& Folder()
{
    static const std::string folder = [] {
        const char* shm = "/dev/shm/tabulon-settings-fuzz-XXXXXX";
        std::string name = shm;
        if (!::mkdtemp(name.data())) {
            name = "/tmp/tabulon-settings-fuzz-XXXXXX";
            Require(::mkdtemp(name.data()) != nullptr, "mkdtemp");
        }
        return name + "/";
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ProgramFiles files = ProgramFiles::Beside(Folder());
    const std::string& path = files.SettingsFile;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    SilentDialogs dialogs;
    Workspace model{dialogs};
    model.Files = files;
    try {
        model.ApplySettingsOnCreate();
        const DisplayFormat& display = model.Display;
        Require(kModeLimit.Holds(display.FWyswWart), "display mode");
        Require(kIloscZnkLimit.Holds(display.FIloscZnk), "digits");
        Require(kDoklLimit.Holds(display.FDokl), "precision");
        // X of the system tab holds [A | B], twice as wide as the largest size.
        for (const SizeBar* bar : model.SizeBars())
            Require(bar->Max() == model.ScrollBar1.Max() * (bar == &model.ScrollBar12 ? 2 : 1) &&
                        model.ScrollBar1.Max() <= LargestMaxSiz,
                    "largest size", std::to_string(bar->Max()));
    } catch (const EInvalidOperation& error) {
        Require(error.Message() == "Scrollbar property out of range", "start-up error",
                error.Message());
        Require(model.ScrollBar1.Max() == 20, "a refused largest size changed the bar");
    }

    const IniFile before(path);
    const std::int32_t dokl = before.ReadInteger(SettingsSection, KeyDokl, -1);
    const std::int32_t written = size > 0 ? data[0] * 131 - 7 : 5;
    IniFile(path).WriteInteger(SettingsSection, KeyMaxSiz, written);
    const IniFile after(path);
    Require(after.ReadInteger(SettingsSection, KeyMaxSiz, -1) == written, "written key");
    Require(after.ReadInteger(SettingsSection, KeyDokl, -1) == dokl, "other key changed");
    return 0;
}
