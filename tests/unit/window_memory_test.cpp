/*
 * Tests what survives from one run to the next: the window's place in the settings file and the
 * input matrices in a session file. The place is read and written through an IniFile, while
 * KeptOnScreen is checked as plain arithmetic on rectangles. Matrices go from a Workspace through
 * SessionOf and WriteSessionText into text, and back through ReadSessionText and RestoreSession
 * into a second Workspace, whose tabs are laid out first. The SessionStartUp tests take the same
 * way through files on disk, with KeepSession and RestoreSessionOnCreate.
 */
#include "errors.h"
#include "fake_dialogs.h"
#include "files/ini_file.h"
#include "files/session_file.h"
#include "files/settings_file.h"
#include "files/window_placement.h"
#include "grid_rows.h"
#include "settings_temp_folder.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// ---- The window's place in the settings file -------------------------------------------

struct PlacementCase {
    const char* name;
    std::string section; // the [Okno] lines, or "" for a file without the section
    WindowPlacement read;
};

class PlacementReading : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementReading, GivesThePlaceOrTheDesignedDefault)
{
    SettingsTempFolder folder;
    folder.Write("quorvex.ini", "[Ustawienia]\r\nWyswWart=2\r\nMaxSiz=30\r\n" + GetParam().section);
    const IniFile ini(folder.Path("quorvex.ini"));
    // The 4 is the number of tabs, so 0 to 3 are accepted: the table's Zakladka=3 is kept, while 4
    // and -1 fall back to 0.
    EXPECT_EQ(ReadWindowPlacement(ini, 4), GetParam().read);
    // The specified keys keep what they hold.
    EXPECT_EQ(ini.ReadInteger("Ustawienia", "MaxSiz", 20), 30);
}

// The four numbers of the place stand or fall together: without Wysokosc the rectangle is nullopt,
// yet Zakladka=3 beside it is still read. Numbers that parse are passed on even when absurd, such
// as a width of -5, because fitting them to a screen is left to KeptOnScreen. A tab too large for
// an int gives 0, and a flag that is no number gives false.
const PlacementCase kPlacementCases[] = {
    {"OlderFileWithoutTheSection", "", {}},
    {"Whole",
     "[Okno]\r\nLewo=40\r\nGora=30\r\nSzerokosc=900\r\nWysokosc=600\r\nZmaksymalizowane=1\r\n"
     "Zakladka=2\r\n",
     {WindowRect{40, 30, 900, 600}, true, 2}},
    {"PartialPlaceIsNoPlace",
     "[Okno]\r\nLewo=40\r\nGora=30\r\nSzerokosc=900\r\nZakladka=3\r\n",
     {std::nullopt, false, 3}},
    {"PlaceNotANumber", "[Okno]\r\nLewo=40\r\nGora=x\r\nSzerokosc=900\r\nWysokosc=600\r\n", {}},
    {"TabOutOfRange", "[Okno]\r\nZakladka=4\r\n", {}},
    {"NegativeTab", "[Okno]\r\nZakladka=-1\r\n", {}},
    {"HostileValuesAreReadAsWritten",
     "[Okno]\r\nLewo=-2147483647\r\nGora=2147483647\r\nSzerokosc=-5\r\nWysokosc=99999999\r\n"
     "Zmaksymalizowane=abc\r\nZakladka=99999999999\r\n",
     {WindowRect{-2147483647, 2147483647, -5, 99999999}, false, 0}},
};

INSTANTIATE_TEST_SUITE_P(Files, PlacementReading, testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlacementWriting, RoundTripsAndKeepsTheOtherSections)
{
    SettingsTempFolder folder;
    folder.Write("quorvex.ini", "[Ustawienia]\r\nWersja=0\r\nMaxSiz=25\r\n");
    IniFile ini(folder.Path("quorvex.ini"));
    const WindowPlacement placement{WindowRect{-10, 20, 800, 500}, true, 3};
    WriteWindowPlacement(ini, placement);
    // Opened from the path a second time while ini is still alive, so the check sees what
    // WriteWindowPlacement put on disk, not what ini holds in memory.
    const IniFile again(folder.Path("quorvex.ini"));
    EXPECT_EQ(ReadWindowPlacement(again, 4), placement);
    // The defaults passed here, true and 20, differ from the file's 0 and 25, so a lost section
    // could not pass unnoticed.
    EXPECT_FALSE(again.ReadBool("Ustawienia", "Wersja", true));
    EXPECT_EQ(again.ReadInteger("Ustawienia", "MaxSiz", 20), 25);
}

struct ScreenCase {
    const char* name;
    WindowRect kept;
    std::vector<WindowRect> screens;
    WindowRect shown;
};

class OnScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(OnScreen, KeepsTheWindowWhollyOnAScreen)
{
    // 537 and 375 are the smallest width and height a window may be given.
    EXPECT_EQ(KeptOnScreen(GetParam().kept, GetParam().screens, 537, 375), GetParam().shown);
}

// Must stay above kScreenCases, which copies it: objects at namespace scope in one file are
// initialised in the order they are written.
const std::vector<WindowRect> kTwoScreens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

// The screen is chosen first, then size and position are fitted to it. A window from 1800 to 2700
// has 120 columns on the first screen and 780 on the second, so it moves right to 1920. One that
// overlaps no screen goes to the first and is pushed back inside: 1920 - 900 = 1020 and 1080 - 600
// = 480. A height beyond the screen is cut to 1080, and a width of -5 grows to 537. Without
// screens the position is left alone and just the size is raised.
const ScreenCase kScreenCases[] = {
    {"AlreadyOnTheFirst", {100, 50, 900, 600}, kTwoScreens, {100, 50, 900, 600}},
    {"OnTheSecond", {2000, 100, 900, 600}, kTwoScreens, {2000, 100, 900, 600}},
    {"AcrossBothGoesToTheOneItOverlapsMost",
     {1800, 100, 900, 600},
     kTwoScreens,
     {1920, 100, 900, 600}},
    {"ScreenGoneSinceComesBackToTheFirst",
     {5000, 3000, 900, 600},
     kTwoScreens,
     {1020, 480, 900, 600}},
    {"LeftOfEveryScreen", {-3000, -40, 900, 600}, kTwoScreens, {0, 0, 900, 600}},
    {"LargerThanItsScreenIsCutToIt", {2000, 0, 4000, 3000}, kTwoScreens, {1920, 0, 1280, 1024}},
    {"BelowTheSmallestGrowsToIt", {10, 10, 100, 50}, kTwoScreens, {10, 10, 537, 375}},
    {"HostileExtremesStayInRange",
     {-2147483647, 2147483647, -5, 2147483647},
     kTwoScreens,
     {0, 0, 537, 1080}},
    {"NoScreenKnownOnlySizes", {-20, -30, 10, 10}, {}, {-20, -30, 537, 375}},
};

INSTANTIATE_TEST_SUITE_P(Screens, OnScreen, testing::ValuesIn(kScreenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The session file ------------------------------------------------------------------

class SessionFile : public testing::Test {
protected:
    SessionFile() { model.LayOutAllTabs(); }

    FakeDialogs dialogs;
    Workspace model{dialogs};
};

TEST_F(SessionFile, EveryInputGridRoundTripsWithItsSizeAndTexts)
{
    model.SetShape(model.StringGrid1, {3, 3});
    FillRows(model.StringGrid1, {{"1", "2,5", "1/3"}, {"x y", "", "-4"}, {"5", "6", "7"}});
    model.SetShape(model.StringGrid2, {2, 4});
    // These texts would upset a format of one cell per line if written raw: a real tab, a
    // backslash followed by n, letters outside ASCII and a run of empty cells.
    FillRows(model.StringGrid2, {{"a\tb", "\\n", "zażółć", "1E-5"}, {"", "", "", "9"}});
    // Shaped but left empty, so its size has to come back without any text to carry it.
    model.SetShape(model.StringGrid6, {2, 3});
    model.SetShape(model.StringGrid7, {3, 1});
    FillRows(model.StringGrid7, {{"7"}, {"8"}, {"9"}});
    const Session kept = SessionOf(model);
    const std::string text = WriteSessionText(kept);

    FakeDialogs otherDialogs;
    Workspace restarted{otherDialogs};
    restarted.LayOutAllTabs();
    RestoreSession(restarted, ReadSessionText(text));
    for (const GridRole& role : kGridRoles) {
        if (!role.Input())
            continue;
        SCOPED_TRACE(role.corner);
        EXPECT_EQ(restarted.Shape(restarted.*role.grid).rows, model.Shape(model.*role.grid).rows);
        EXPECT_EQ(restarted.Shape(restarted.*role.grid).cols, model.Shape(model.*role.grid).cols);
        EXPECT_EQ(RowsOf(restarted.*role.grid), RowsOf(model.*role.grid));
    }
    // Two characters, a backslash and an n: unescaping must not turn them into a line break.
    EXPECT_EQ(RowsOf(restarted.StringGrid2)[0][1], "\\n");
}

TEST_F(SessionFile, BytesThatAreNoUtf8InACellAreKeptThroughAnEscape)
{
    // The length is given for the three bytes 31, FF and 01 in hex. FF cannot occur in UTF-8, and
    // 01 is a control character.
    model.StringGrid1.SetCell(1, 1, std::string("1\xff\x01", 3));
    const std::string text = WriteSessionText(SessionOf(model));
    EXPECT_EQ(text.find('\xff'), std::string::npos);
    const Session read = ReadSessionText(text);
    EXPECT_EQ(read.front().texts.at(1).at(1), std::string("1\xff\x01", 3));
}

// At the largest size a grid is a billion cells of which a few hold texts: the file and the
// memory it takes follow the texts, and they come back at their places.
TEST_F(SessionFile, ALargeAndMostlyEmptyGridCostsWhatItHolds)
{
    // The bars' maximum is raised before SetShape asks for the largest size.
    for (SizeBar* bar : model.SizeBars())
        bar->SetMax(LargestMaxSiz);
    model.SetShape(model.StringGrid1, {LargestMaxSiz, LargestMaxSiz});
    model.StringGrid1.SetCell(1, 1, "11");
    model.StringGrid1.SetCell(3, 1, "13");
    model.StringGrid1.SetCell(1, 2, "21");
    model.StringGrid1.SetCell(LargestMaxSiz, LargestMaxSiz, "-7");
    const std::string text = WriteSessionText(SessionOf(model));
    EXPECT_LT(text.size(), 1000u);

    FakeDialogs otherDialogs;
    // This workspace needs the same raised maximum before the restore, because RestoreSession
    // leaves out cells past what its bars allow.
    Workspace restarted{otherDialogs};
    for (SizeBar* bar : restarted.SizeBars())
        bar->SetMax(LargestMaxSiz);
    restarted.LayOutAllTabs();
    RestoreSession(restarted, ReadSessionText(text));
    EXPECT_EQ(restarted.Shape(restarted.StringGrid1).rows, LargestMaxSiz);
    // Compares the stored cells of the whole area below and right of the headings, without
    // visiting the empty ones.
    EXPECT_EQ(restarted.StringGrid1.Stored({1, 1, LargestMaxSiz, LargestMaxSiz}),
              model.StringGrid1.Stored({1, 1, LargestMaxSiz, LargestMaxSiz}));
}

// Files written before empty cells were counted in runs: a line for every cell.
TEST_F(SessionFile, AFileOfTheFirstVersionIsReadAsBefore)
{
    const Session read = ReadSessionText("Tabulon: macierze sesji, wersja 1\n"
                                         "macierz 1 2 2\n1\n\n\n-4\nkoniec\n");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].shape.rows, 2);
    // The cells are listed row by row: "1", two blanks, "-4". That puts "1" at 1, 1 and "-4" at 2,
    // 2, and the blanks leave no entry in the store.
    EXPECT_EQ(read[0].texts, (CellGrid::Store{{1, {{1, "1"}}}, {2, {{2, "-4"}}}}));
}

TEST_F(SessionFile, CellsPastTheBarsLargestSizeAreLeftOut)
{
    model.SetShape(model.StringGrid1, {4, 4});
    FillRows(model.StringGrid1, {{"1", "2", "3", "4"},
                                 {"5", "6", "7", "8"},
                                 {"9", "10", "11", "12"},
                                 {"13", "14", "15", "16"}});
    const std::string text = WriteSessionText(SessionOf(model));
    FakeDialogs otherDialogs;
    Workspace smaller{otherDialogs};
    for (SizeBar* bar : smaller.SizeBars())
        bar->SetMax(3);
    smaller.LayOutAllTabs();
    RestoreSession(smaller, ReadSessionText(text));
    // The cut is made in each row and not after nine cells: 4 and 8 are dropped, and the second
    // row still starts with 5.
    EXPECT_EQ(RowsOf(smaller.StringGrid1),
              (Rows{{"1", "2", "3"}, {"5", "6", "7"}, {"9", "10", "11"}}));
}

struct BrokenCase {
    const char* name;
    std::string text;
    std::string reason;
};

class BrokenSession : public testing::TestWithParam<BrokenCase> {};

const std::string kHeading = "Tabulon: macierze sesji, wersja 1\n";
const std::string kRunsHeading = "Tabulon: macierze sesji, wersja 2\n";

TEST_P(BrokenSession, IsRefusedWithItsReason)
{
    // The wording is compared in full because it reaches the user inside the start-up warning. An
    // exception of another type is not caught here and fails the test.
    try {
        ReadSessionText(GetParam().text);
        ADD_FAILURE() << "read without a word";
    } catch (const ESessionError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().reason);
    }
}

const BrokenCase kBrokenCases[] = {
    {"Empty", "", "to nie jest plik sesji tego programu"},
    {"AnotherFile", "[Ustawienia]\nWersja=1\n", "to nie jest plik sesji tego programu"},
    {"CutInACell", kHeading + "macierz 1 2 2\n1\n2\n3\n", "plik jest ucięty po wierszu 5"},
    {"CutBeforeTheEnd", kHeading + "macierz 1 1 1\n1\n", "plik jest ucięty po wierszu 3"},
    {"NotUtf8", kHeading + "macierz 1 1 1\n\xb1\nkoniec\n", "plik nie jest zapisany w UTF-8"},
    // A raw line break inside a cell shifts every later line: the end is not where it must be.
    {"LineBreakInACell", kHeading + "macierz 1 2 2\n1\n2\n3\n4\n5\nkoniec\n",
     "nieoczekiwany wiersz 7"},
    {"HugeSizeWithoutItsCells", kHeading + "macierz 1 32767 32767\n1\nkoniec\n",
     "plik jest ucięty po wierszu 4"},
    {"SizeNoGridCanHave", kHeading + "macierz 1 32768 2\nkoniec\n",
     "niewłaściwy rozmiar macierzy w wierszu 2"},
    {"ZeroSize", kHeading + "macierz 1 0 2\nkoniec\n", "niewłaściwy rozmiar macierzy w wierszu 2"},
    {"ResultGrid", kHeading + "macierz 3 2 2\nkoniec\n", "nieznana macierz w wierszu 2"},
    {"GridNumberPastTheTable", kHeading + "macierz 99999999999999999999 1 1\n1\nkoniec\n",
     "nieznana macierz w wierszu 2"},
    {"UnknownEscape", kHeading + "macierz 1 1 1\n\\q\nkoniec\n",
     "nieznany znak ucieczki w wierszu 3"},
    {"DataAfterTheEnd", kHeading + "koniec\nmacierz 1 1 1\n", "dane po wierszu końca"},
    // Runs of empty cells belong to the second version only, and never reach past the grid.
    {"RunInTheFirstVersion", kHeading + "macierz 1 1 2\n\\+2\nkoniec\n",
     "nieznany znak ucieczki w wierszu 3"},
    {"RunPastTheCells", kRunsHeading + "macierz 1 2 2\n1\n\\+4\nkoniec\n",
     "nieoczekiwany wiersz 4"},
    {"RunOfNothing", kRunsHeading + "macierz 1 1 1\n\\+0\nkoniec\n", "nieoczekiwany wiersz 3"},
};

INSTANTIATE_TEST_SUITE_P(Texts, BrokenSession, testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Start-up and close through the Workspace: the session file beside the settings file.
class SessionStartUp : public testing::Test {
protected:
    SessionStartUp()
    {
        model.Files = ProgramFiles::Beside(folder.Dir());
        model.LayOutAllTabs();
    }
    // Plays the next start of the program: a second Workspace with the same file paths, laid out
    // before the session is restored into it. It has its own dialogs, so a test sees just the
    // messages of the restart.
    void Restart()
    {
        restarted.Files = model.Files;
        restarted.LayOutAllTabs();
        restarted.RestoreSessionOnCreate();
    }

    // Declared first and so destroyed last: both workspaces hold paths into this folder.
    SettingsTempFolder folder;
    FakeDialogs dialogs;
    Workspace model{dialogs};
    FakeDialogs restartDialogs;
    Workspace restarted{restartDialogs};
};

TEST_F(SessionStartUp, ClosedWorkComesBackAtTheNextStart)
{
    model.SetShape(model.StringGrid4, {3, 3});
    FillRows(model.StringGrid4, {{"1", "2", "3"}, {"0", "1", "4"}, {"5", "6", "0"}});
    model.KeepSession();
    Restart();
    EXPECT_EQ(RowsOf(restarted.StringGrid4), RowsOf(model.StringGrid4));
    EXPECT_TRUE(restartDialogs.messages.empty());
}

TEST_F(SessionStartUp, NoSessionFileIsAFirstStartWithoutAWord)
{
    Restart();
    EXPECT_EQ(RowsOf(restarted.StringGrid1), RowsOf(model.StringGrid1));
    EXPECT_TRUE(restartDialogs.messages.empty());
}

TEST_F(SessionStartUp, TheSettingsRestoreKeyOffLeavesTheGridsEmpty)
{
    model.StringGrid1.SetCell(1, 1, "7");
    model.KeepSession();
    // The session file with the 7 is already written, so the empty cell after the restart comes
    // from this key and not from a missing file.
    folder.Write("quorvex.ini", "[Ustawienia]\r\nPrzywracajMacierze=0\r\n");
    Restart();
    EXPECT_EQ(restarted.StringGrid1.Cell(1, 1), "");
    EXPECT_TRUE(restartDialogs.messages.empty());
}

TEST_F(SessionStartUp, ABrokenFileOpensEmptyWithAWarning)
{
    // A valid first grid, then a cut second one: nothing of either is kept.
    folder.Write("sesja.txt", kHeading + "macierz 1 2 2\n1\n2\n3\n4\nmacierz 2 9 9\n1\n");
    Restart();
    // The first matrix in the file is complete and has "1" here. It is still not shown, because
    // the whole text has to be read without error before any grid is filled.
    EXPECT_EQ(restarted.StringGrid1.Cell(1, 1), "");
    ASSERT_EQ(restartDialogs.messages.size(), 1u);
    EXPECT_EQ(restartDialogs.messages[0].text,
              "Nie można przywrócić macierzy z poprzedniego uruchomienia (plik jest ucięty po "
              "wierszu 8).\nOkno otwarto bez nich.");
    EXPECT_EQ(restartDialogs.messages[0].icon, Dialogs::Icon::Warning);
}

TEST_F(SessionStartUp, AFolderInPlaceOfTheFileIsRefusedUnread)
{
    std::filesystem::create_directory(folder.Path("sesja.txt"));
    Restart();
    ASSERT_EQ(restartDialogs.messages.size(), 1u);
    // rfind with position 0 can match at the start alone, so this checks the beginning of the
    // message and leaves the rest of it open.
    EXPECT_EQ(restartDialogs.messages[0].text.rfind(
                  "Nie można przywrócić macierzy z poprzedniego uruchomienia (Cannot open file", 0),
              0u)
        << restartDialogs.messages[0].text;
}

TEST(SessionFileOnDisk, TooLargeIsRefusedUnread)
{
    SettingsTempFolder folder;
    {
        std::ofstream out(folder.Path("sesja.txt"), std::ios::binary);
        // Seeking to the limit and writing one byte gives a file of SessionFileMaxBytes + 1 bytes,
        // the smallest that is too large. The inner block closes the stream, so the full size is
        // on disk before the read.
        out.seekp(static_cast<std::streamoff>(SessionFileMaxBytes));
        out.put('\n');
    }
    EXPECT_THROW(ReadSessionFile(folder.Path("sesja.txt")), EFOpenError);
}

TEST(SessionFileOnDisk, LiesBesideTheSettingsFile)
{
    EXPECT_EQ(SessionFileBeside("/home/u/.config/tabulon/quorvex.ini"),
              "/home/u/.config/tabulon/sesja.txt");
}

} // namespace
