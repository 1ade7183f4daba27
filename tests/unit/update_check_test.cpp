/*
 * Checks how the program asks an updater library lying beside it whether to end. A fixture library
 * is copied into a temporary folder as libnovetto.so and then reached through CheckNewVersion or
 * through the workspace's ApplySettingsOnCreate. What the library was asked is read back from
 * trelvik-calls.txt, and a probing dlopen tells whether it was unloaded.
 */
#include "errors.h"
#include "fake_dialogs.h"
#include "program_version.h"
#include "settings_temp_folder.h"
#include "update_check.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>

namespace {

struct UpdaterCase {
    const char* name;
    const char* library; // the fixture copied in as libnovetto.so; nullptr: none
    bool answer;
    bool called; // whether the updater's entry was called
    bool warned;
};

// 256 is 0x100, whose lowest byte is 0, and false is expected for it, so a non-zero int is not
// enough for a yes. A library without the entry gives false in silence, while a missing library
// gives false with a warning.
const UpdaterCase UpdaterCases[] = {
    {"Answers0", "libtrelvik_answer0.so", false, true, false},
    {"Answers1", "libtrelvik_answer1.so", true, true, false},
    {"Answers256LowestByteZero", "libtrelvik_answer256.so", false, true, false},
    {"NoEntryIsSilent", "libtrelvik_no_entry.so", false, false, false},
    {"NoLibraryWarns", nullptr, false, false, true},
};

// The line the fixture updater records for one call: identifier, version, title and flag.
std::string CallLine(int flag)
{
    return std::string("quorvex|") + kProgramVersion + "|Tabulon|" + std::to_string(flag) + "\n";
}

class UpdateCheck : public testing::TestWithParam<UpdaterCase> {
protected:
    UpdateCheck() { model.Files = ProgramFiles::Beside(folder.Dir()); }

    // copy_file throws when the target exists, so a test that installs twice has to remove the
    // first copy before the second.
    void InstallUpdater(const char* fixture)
    {
        std::filesystem::copy_file(std::string(TABULON_UPDATER_FIXTURES) + "/" + fixture,
                                   folder.Path("libnovetto.so"));
    }
    bool UpdaterStillLoaded()
    {
        // RTLD_NOLOAD loads nothing: it gives a handle only if the library is already in the
        // process. That handle adds a reference, which dlclose has to drop, or the probe itself
        // would keep the library loaded.
        void* handle = dlopen(folder.Path("libnovetto.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    }

    SettingsTempFolder folder;
    FakeDialogs dialogs;
    Workspace model{dialogs};
};

TEST_P(UpdateCheck, AsksTheLibraryBesideTheProgramAndUnloadsIt)
{
    const UpdaterCase& c = GetParam();
    if (c.library)
        InstallUpdater(c.library);

    EXPECT_EQ(CheckNewVersion(model.Files.UpdaterLibrary, dialogs, 7), c.answer);

    // The whole text is compared, so a second recorded line would fail as well.
    EXPECT_EQ(folder.Read("trelvik-calls.txt"), c.called ? CallLine(7) : "");
    EXPECT_FALSE(UpdaterStillLoaded());
    if (c.warned)
        EXPECT_EQ(dialogs.messages, std::vector<FakeDialogs::Message>(
                                        {{"Nie znaleziono wymaganej biblioteki 'novetto.dll'",
                                          "Ostrzeżenie", Dialogs::Icon::Warning}}));
    else
        EXPECT_TRUE(dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Libraries, UpdateCheck, testing::ValuesIn(UpdaterCases),
                         [](const testing::TestParamInfo<UpdaterCase>& info) {
                             return std::string(info.param.name);
                         });

// TEST_F works on this parameterised fixture as long as the body does not call GetParam.
TEST_F(UpdateCheck, StartUpEndsWhenTheUpdaterSaysSo)
{
    InstallUpdater("libtrelvik_answer1.so");
    EXPECT_TRUE(model.ApplySettingsOnCreate());
    EXPECT_EQ(folder.Read("trelvik-calls.txt"), CallLine(1));
}

TEST_F(UpdateCheck, ExceptionFromTheUpdaterSaysTheCheckFailedAndUnloadsIt)
{
    struct ThrowCase {
        const char* library;
        const char* message;
    };
    const ThrowCase cases[] = {
        {"libtrelvik_throws_text.so", "Sprawdzanie nowej wersji nie powiodło się: no network"},
        {"libtrelvik_throws_other.so", "Sprawdzanie nowej wersji nie powiodło się"},
    };
    for (const ThrowCase& c : cases) {
        std::filesystem::remove(folder.Path("libnovetto.so"));
        InstallUpdater(c.library);
        try {
            CheckNewVersion(model.Files.UpdaterLibrary, dialogs, 1);
            ADD_FAILURE() << c.library << " raised nothing";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        // The unloading has to happen on the way out of the exception too, not only after a normal
        // return.
        EXPECT_FALSE(UpdaterStillLoaded()) << c.library;
    }
}

TEST_F(UpdateCheck, StartUpWithWersja0NeverLoadsTheUpdater)
{
    InstallUpdater("libtrelvik_answer1.so");
    // The same library ends the start-up when no settings are written, so the false and the absent
    // call log come from Wersja=0.
    folder.Write("quorvex.ini", "[Ustawienia]\r\nWersja=0\r\n");
    EXPECT_FALSE(model.ApplySettingsOnCreate());
    EXPECT_FALSE(folder.Exists("trelvik-calls.txt"));
}

} // namespace
