/*
 * Exercises what the settings dialog shows through ReadSettingsChoice and what OK does through
 * ApplySettingsChoice. The fixture points a Workspace at a fresh temporary folder, so quorvex.ini
 * starts out missing and a test writes the content it needs. A test sets display fields and bars,
 * calls one of the two functions, then compares the fields, the bars' largest values, the logged
 * bar moves and the exact file text. Together the tests pin the order inside OK: display fields
 * first, then bars, then the file, with nothing rolled back when a later step throws.
 */
#include "bar_move_log.h"
#include "errors.h"
#include "fake_dialogs.h"
#include "files/settings_file.h"
#include "settings_temp_folder.h"
#include "workspace.h"
#include "workspace_snapshot.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// The settings dialog's logic: what it shows on opening and what OK does, in order.
class SettingsChoiceTest : public testing::Test {
protected:
    SettingsChoiceTest()
    {
        // Settings reads and writes go to the temporary folder from here on, so this must come
        // before a test calls the code under test.
        model.Files = ProgramFiles::Beside(folder.Dir());
        // Mode 1 with 18 and 15 are the values the startup tests expect when no settings file
        // exists.
        model.Display.FWyswWart = 1;
        model.Display.FIloscZnk = 18;
        model.Display.FDokl = 15;
    }

    // The result is compared with LargestSizes(n), the list expected when the bars were given the
    // largest size n.
    std::vector<int> Maxima() const { return BarMaxima(model); }

    // Declaration order matters: model is built on dialogs and moves on model, so they are created
    // in that order and destroyed in reverse.
    SettingsTempFolder folder;
    FakeDialogs dialogs;
    Workspace model{dialogs};
    BarMoveLog moves{model};
};

TEST_F(SettingsChoiceTest, OpeningShowsValuesInForceAndTheFilesCheckSetting)
{
    // The values in force differ on purpose from those in the file below, such as mode 2 against
    // WyswWart=1 and size 31 against MaxSiz=9, so the expectations show which source was read.
    model.Display.FWyswWart = 2;
    model.Display.FIloscZnk = 5;
    model.Display.FDokl = 3;
    model.ScrollBar1.SetMax(31);
    folder.Write("quorvex.ini", "[Ustawienia]\r\nWersja=0\r\nWyswWart=1\r\nMaxSiz=9\r\n"
                                "PrzywracajMacierze=0\r\n");

    const SettingsChoice shown = ReadSettingsChoice(model);

    EXPECT_EQ(shown.mode, DisplayMode::Custom);
    EXPECT_EQ(shown.iloscZnk, 5);
    EXPECT_EQ(shown.dokl, 3);
    EXPECT_EQ(shown.maxSize, 31);
    // The two switches come from the file: Wersja=0 and PrzywracajMacierze=0 both read as off.
    EXPECT_FALSE(shown.checkVersion);
    EXPECT_FALSE(shown.restoreMatrices);
}

// The exact mode survives the dialog and the file: OK writes 3, the next start reads 3.
TEST_F(SettingsChoiceTest, ExactModeRoundTripsThroughTheFile)
{
    model.Display.FWyswWart = kExactMode;
    SettingsChoice shown = ReadSettingsChoice(model);
    EXPECT_EQ(shown.mode, DisplayMode::Exact);

    shown.checkVersion = false; // the restart below then looks for no updater
    ApplySettingsChoice(model, shown);
    EXPECT_NE(folder.Read("quorvex.ini").find("WyswWart=3"), std::string::npos);
    // A second workspace has its own display fields, so the exact mode can reach it only through
    // the saved file.
    FakeDialogs otherDialogs;
    Workspace restarted{otherDialogs};
    restarted.Files = ProgramFiles::Beside(folder.Dir());
    restarted.ApplySettingsOnCreate();
    EXPECT_EQ(restarted.Display.FWyswWart, kExactMode);

    ApplySettingsChoice(model, {.mode = DisplayMode::Automatic});
    EXPECT_EQ(model.Display.FWyswWart, 1);
}

TEST_F(SettingsChoiceTest, OpeningWithoutAFileShowsTheCheckOn)
{
    // The folder is new and empty, so a missing Wersja key counts as on.
    EXPECT_TRUE(ReadSettingsChoice(model).checkVersion);
}

TEST_F(SettingsChoiceTest, LargestSizeIsCutTo16SignedBits)
{
    // 65536 + 30 has 30 in its low 16 bits. 40000 has the sign bit of a 16-bit number set, so it
    // reads as 40000 - 65536 = -25536.
    model.ScrollBar1.SetMax(65536 + 30);
    EXPECT_EQ(ReadSettingsChoice(model).maxSize, 30);
    model.ScrollBar1.SetMax(40000);
    EXPECT_EQ(ReadSettingsChoice(model).maxSize, 40000 - 65536);
}

TEST_F(SettingsChoiceTest, OkLowersEveryBarInOrderAndLaysOutOnlyTabsWhoseBarsMoved)
{
    // Bars 5, 6 and 3 stand above the coming largest size 3, while bar 7 at 2 already fits under
    // it.
    model.ScrollBar5.SetPosition(5);
    model.ScrollBar6.SetPosition(5);
    model.ScrollBar7.SetPosition(2);
    model.ScrollBar3.SetPosition(4);
    // Setting the positions above may have been logged too, so the log is emptied to keep just the
    // moves made by OK.
    moves.moved.clear();

    ApplySettingsChoice(model, {.mode = DisplayMode::Custom,
                                .iloscZnk = 7,
                                .dokl = 3,
                                .maxSize = 3,
                                .checkVersion = false});

    EXPECT_EQ(model.Display.FWyswWart, 2);
    EXPECT_EQ(model.Display.FIloscZnk, 7);
    EXPECT_EQ(model.Display.FDokl, 3);
    EXPECT_EQ(Maxima(), LargestSizes(3));
    // Bar 3 drops from 4 to 3 and bars 5 and 6 from 5 to 3, logged in ascending bar number. Bar 7
    // stays at 2 and is absent.
    EXPECT_EQ(moves.moved, (std::vector<int>{3, 5, 6}));
    EXPECT_EQ(model.Label21, "3 x 3");
    // Three matrix rows plus the header row.
    EXPECT_EQ(model.StringGrid6.RowCount(), 4);
    EXPECT_EQ(model.Label8, "Ilość wierszy : 3");
    // With no file beforehand, the section and its keys are written in this order. The last two
    // values come from fields the braces above leave out, so they show the defaults of
    // SettingsChoice.
    EXPECT_EQ(folder.Read("quorvex.ini"),
              "[Ustawienia]\r\nWersja=0\r\nWyswWart=2\r\nIloscZnk=7\r\nDokl=3\r\nMaxSiz=3\r\n"
              "PrzywracajMacierze=1\r\nJezyk=0\r\n");
}

TEST_F(SettingsChoiceTest, OkAfterOnlyTheCheckBoxWritesAllKeysAndLaysOutNothing)
{
    folder.Write("quorvex.ini", "; kept\r\n[Ustawienia]\r\nWersja=1\r\nMaxSiz=20\r\n");

    ApplySettingsChoice(model, {.mode = DisplayMode::Automatic,
                                .iloscZnk = 18,
                                .dokl = 15,
                                .maxSize = 20,
                                .checkVersion = false});

    // The largest size was 20 already, so no bar had to move.
    EXPECT_TRUE(moves.moved.empty());
    // Keys already present are rewritten where they stand and the comment line survives. The five
    // missing keys follow at the end of the section in the usual writing order.
    EXPECT_EQ(folder.Read("quorvex.ini"), "; kept\r\n[Ustawienia]\r\nWersja=0\r\nMaxSiz=20\r\n"
                                          "WyswWart=1\r\nIloscZnk=18\r\nDokl=15\r\n"
                                          "PrzywracajMacierze=1\r\nJezyk=0\r\n");
}

TEST_F(SettingsChoiceTest, OkWithSize1SetsDisplayFieldsThenStopsBeforeAnyBarOrKey)
{
    const std::string before = "[Ustawienia]\r\nWersja=1\r\nWyswWart=1\r\n";
    folder.Write("quorvex.ini", before);
    try {
        // The display fields are stored first. The first bar then refuses a largest value of 1,
        // which throws before a bar has changed and before the file is reached.
        ApplySettingsChoice(model, {.mode = DisplayMode::Custom,
                                    .iloscZnk = 4,
                                    .dokl = 2,
                                    .maxSize = 1,
                                    .checkVersion = false});
        FAIL() << "size 1 was accepted";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Scrollbar property out of range");
    }
    // The exception does not undo the display fields, so they hold the new values while bars and
    // file keep the old ones.
    EXPECT_EQ(model.Display.FWyswWart, 2);
    EXPECT_EQ(model.Display.FIloscZnk, 4);
    EXPECT_EQ(model.Display.FDokl, 2);
    EXPECT_EQ(Maxima(), LargestSizes(20));
    EXPECT_EQ(folder.Read("quorvex.ini"), before);
}

TEST_F(SettingsChoiceTest, OkThatCannotWriteFailsAfterTheBarsChanged)
{
    // A directory holding the settings file's name makes writing that file fail.
    std::filesystem::create_directory(folder.Path("quorvex.ini"));
    try {
        ApplySettingsChoice(model, {.mode = DisplayMode::Custom,
                                    .iloscZnk = 4,
                                    .dokl = 2,
                                    .maxSize = 9,
                                    .checkVersion = true});
        FAIL() << "the write did not fail";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + folder.Dir() + "quorvex.ini");
    }
    EXPECT_EQ(model.Display.FWyswWart, 2);
    // The bars were lowered before the write was tried and stay lowered after it fails.
    EXPECT_EQ(Maxima(), LargestSizes(9));
}

} // namespace

// The language: a new key, read as "automatic" from files that predate it or hold nonsense,
// written by OK like the others and read back by the next start.
TEST_F(SettingsChoiceTest, LanguageKeyIsReadWithAFallbackAndWrittenByOk)
{
    // Without the key, with the unknown number 7 or with a word, the language falls back to
    // Automatic; 1 and 2 select a language.
    const struct {
        const char* file;
        LanguageSetting shown;
    } cases[] = {
        {"[Ustawienia]\r\nWersja=0\r\n", LanguageSetting::Automatic},
        {"[Ustawienia]\r\nJezyk=1\r\n", LanguageSetting::Polish},
        {"[Ustawienia]\r\nJezyk=2\r\n", LanguageSetting::English},
        {"[Ustawienia]\r\nJezyk=7\r\n", LanguageSetting::Automatic},
        {"[Ustawienia]\r\nJezyk=angielski\r\n", LanguageSetting::Automatic},
    };
    for (const auto& c : cases) {
        folder.Write("quorvex.ini", c.file);
        EXPECT_EQ(ReadSettingsChoice(model).language, c.shown) << c.file;
    }

    // The file still holds Jezyk=angielski from the last case, so OK has to replace an unreadable
    // value with 2.
    SettingsChoice choice = ReadSettingsChoice(model);
    choice.checkVersion = false;
    choice.language = LanguageSetting::English;
    ApplySettingsChoice(model, choice);
    EXPECT_NE(folder.Read("quorvex.ini").find("Jezyk=2\r\n"), std::string::npos);
    // StartUpLanguage gets just the path, so its answer rests on the saved file and not on the
    // model.
    EXPECT_EQ(StartUpLanguage(folder.Path("quorvex.ini")), Language::English);
}
