#include "fake_dialogs.h"
#include "files/settings_file.h"
#include "settings_temp_folder.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

// Which layout a program folder gets, and where its settings and updater then are. The
// folder stands for <prefix>/bin; "xdg" and "home" are the user's environment.
struct LayoutCase {
    const char* name;
    const char* besideProgram; // a file the program folder holds, or nullptr
    const char* xdg;
    const char* home;
    const char* settings; // expected, relative to the test folder ("@" = absolute as given)
    bool updaterBeside;
};

const LayoutCase LayoutCases[] = {
    {"SettingsBesideProgramMeansPortable", "quorvex.ini", "/cfg", "/home/u", "bin/quorvex.ini",
     true},
    {"UpdaterBesideProgramMeansPortable", "libnovetto.so", "/cfg", "/home/u", "bin/quorvex.ini",
     true},
    {"InstalledUsesXdgConfigHome", nullptr, "/cfg", "/home/u", "@/cfg/tabulon/quorvex.ini", false},
    {"InstalledFallsBackToDotConfig", nullptr, "", "/home/u",
     "@/home/u/.config/tabulon/quorvex.ini", false},
    {"RelativeXdgConfigHomeIsIgnored", nullptr, "cfg", "/home/u",
     "@/home/u/.config/tabulon/quorvex.ini", false},
    {"NoHomeAtAllKeepsSettingsBesideProgram", nullptr, "", "", "bin/quorvex.ini", false},
};

class ProgramLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ProgramLayout, FindsSettingsAndUpdater)
{
    const LayoutCase& c = GetParam();
    SettingsTempFolder prefix;
    std::filesystem::create_directory(prefix.Path("bin"));
    if (c.besideProgram)
        prefix.Write(std::string("bin/") + c.besideProgram, "");

    // With and without the trailing separator the program keeps on its folder.
    for (const std::string& folder : {prefix.Path("bin"), prefix.Path("bin") + "/"}) {
        const ProgramFiles files = LocateProgramFiles(folder, {c.xdg, c.home});

        const std::string settings =
            c.settings[0] == '@' ? std::string(c.settings + 1) : prefix.Path(c.settings);
        EXPECT_EQ(files.SettingsFile, settings);
        const bool noHome = std::string(c.home).empty() && std::string(c.xdg).empty();
        EXPECT_EQ(files.UpdaterLibrary,
                  c.updaterBeside || noHome
                      ? prefix.Path("bin/libnovetto.so")
                      : prefix.Path(std::string(TABULON_INSTALL_PKGLIBDIR) + "/libnovetto.so"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramLayout, testing::ValuesIn(LayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The installed layout end to end in the model: the first OK creates the configuration
// folder (private to the user), the next start reads the settings back from there.
TEST(InstalledSettings, FirstWriteCreatesThePrivateFolderAndStartUpReadsIt)
{
    SettingsTempFolder root;
    std::filesystem::create_directory(root.Path("usr"));
    std::filesystem::create_directory(root.Path("usr/bin"));
    const ProgramFiles files = LocateProgramFiles(root.Path("usr/bin"), {root.Path("config"), ""});
    ASSERT_EQ(files.SettingsFile, root.Path("config/tabulon/quorvex.ini"));

    FakeDialogs dialogs;
    {
        Workspace model{dialogs};
        model.Files = files;
        ApplySettingsChoice(model, {.mode = DisplayMode::Custom,
                                    .iloscZnk = 7,
                                    .dokl = 3,
                                    .maxSize = 12,
                                    .checkVersion = false});
    }
    struct stat created {};
    ASSERT_EQ(::stat(root.Path("config/tabulon").c_str(), &created), 0);
    EXPECT_EQ(created.st_mode & 0777, 0700u);
    EXPECT_EQ(root.Read("config/tabulon/quorvex.ini"),
              "[Ustawienia]\r\nWersja=0\r\nWyswWart=2\r\nIloscZnk=7\r\nDokl=3\r\nMaxSiz=12\r\n"
              "PrzywracajMacierze=1\r\nJezyk=0\r\n");
    EXPECT_FALSE(root.Exists("usr/bin/quorvex.ini"));

    Workspace restarted{dialogs};
    restarted.Files = files;
    EXPECT_FALSE(restarted.ApplySettingsOnCreate()); // Wersja=0: no update check, no warning
    EXPECT_EQ(restarted.Display.FWyswWart, 2);
    EXPECT_EQ(restarted.Display.FIloscZnk, 7);
    EXPECT_EQ(restarted.Display.FDokl, 3);
    EXPECT_EQ(restarted.ScrollBar1.Max(), 12);
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
