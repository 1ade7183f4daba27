/*
 * Checks what ApplySettingsOnCreate does to a workspace at start for different contents of
 * quorvex.ini. A table drives the normal path: the fixture text is copied into a temporary folder,
 * the call is made, and display fields, bar limits and messages are compared. A separate test
 * covers a largest size that the bars refuse, which ends the call early with an exception.
 */
#include "bar_move_log.h"
#include "errors.h"
#include "fake_dialogs.h"
#include "settings_temp_folder.h"
#include "workspace.h"
#include "workspace_snapshot.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// The one message expected when the update check runs, because the temporary folder holds no
// updater library.
const FakeDialogs::Message MissingUpdater{"Nie znaleziono wymaganej biblioteki 'novetto.dll'",
                                          "Ostrzeżenie", Dialogs::Icon::Warning};

class SettingsStartup : public testing::Test {
protected:
    SettingsStartup() { model.Files = ProgramFiles::Beside(folder.Dir()); }

    std::vector<int> Maxima() const { return BarMaxima(model); }

    SettingsTempFolder folder;
    FakeDialogs dialogs;
    Workspace model{dialogs};
    BarMoveLog moves{model};
};

struct StartupCase {
    const char* name;
    const char* fixture; // nullptr: no settings file
    int wyswWart;
    int iloscZnk;
    int dokl;
    int maxSiz;
    bool updateCheckRuns; // no updater in the folder, so a check shows the warning
};

// The numbers are cut to signed bytes before they are judged. 258 is 256 + 2 and becomes mode 2;
// 255 becomes -1 and gives the default 18; 256 becomes 0, which is accepted as it is. Mode 4 is
// outside the known modes and gives 1.
const StartupCase StartupCases[] = {
    {"NoFile", nullptr, 1, 18, 15, 20, true},
    {"Wersja0SkipsTheCheck", "wersja_0.ini", 1, 18, 15, 20, false},
    {"WyswWart258KeepsLowByte2", "wyswwart_258.ini", 2, 7, 3, 30, false},
    {"WyswWart3IsTheExactMode", "wyswwart_3.ini", 3, 7, 3, 30, false},
    {"WyswWart4IsDefault", "wyswwart_4.ini", 1, 7, 3, 30, false},
    {"IloscZnk255IsMinusOneSoDefault", "iloscznk_255.ini", 1, 18, 15, 30, false},
    {"IloscZnk256IsZeroAndStays", "iloscznk_256.ini", 1, 0, 15, 30, false},
    {"MaxSiz2", "maxsiz_2.ini", 1, 18, 15, 2, false},
    {"TextsThatAreNotNumbersGiveDefaults", "not_numbers.ini", 1, 18, 15, 20, true},
};

class SettingsStartupFromFile : public SettingsStartup,
                                public testing::WithParamInterface<StartupCase> {};

TEST_P(SettingsStartupFromFile, SetsFieldsAndEveryBarsLargestSize)
{
    const StartupCase& c = GetParam();
    // A null fixture leaves the folder empty, which is the case of a first start without settings.
    if (c.fixture)
        folder.Write("quorvex.ini", ReadFixture(std::string("settings/") + c.fixture));

    EXPECT_FALSE(model.ApplySettingsOnCreate());

    EXPECT_EQ(model.Display.FWyswWart, c.wyswWart);
    EXPECT_EQ(model.Display.FIloscZnk, c.iloscZnk);
    EXPECT_EQ(model.Display.FDokl, c.dokl);
    EXPECT_EQ(Maxima(), LargestSizes(c.maxSiz));
    EXPECT_TRUE(moves.moved.empty()) << "no bar starts above its new largest value";
    if (c.updateCheckRuns)
        EXPECT_EQ(dialogs.messages, std::vector{MissingUpdater});
    else
        EXPECT_TRUE(dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsStartupFromFile, testing::ValuesIn(StartupCases),
                         [](const testing::TestParamInfo<StartupCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SettingsStartup, MaxSiz1IsRefusedAndStopsBeforeClampingAndTheCheck)
{
    // The bars refuse a largest size of 1, and the exception leaves before the display values are
    // clamped and before the update check.
    folder.Write("quorvex.ini", ReadFixture("settings/maxsiz_1.ini"));
    try {
        model.ApplySettingsOnCreate();
        FAIL() << "MaxSiz 1 was accepted";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Scrollbar property out of range");
    }
    // Read as 3, 255 and 16: the signed bytes stay unclamped.
    EXPECT_EQ(model.Display.FWyswWart, 3);
    // 255 as a signed byte is -1. In the table above the clamping step turned the same value into
    // 18, so seeing -1 proves that step was not reached.
    EXPECT_EQ(model.Display.FIloscZnk, -1);
    EXPECT_EQ(model.Display.FDokl, 16);
    // No bar took the refused size; they keep the largest value 20.
    EXPECT_EQ(Maxima(), LargestSizes(20));
    EXPECT_TRUE(dialogs.messages.empty()) << "Wersja=1, yet no check may run after the error";
}

} // namespace
