/*
 * Runs IniFile on real files in a temporary folder and compares both the values it returns and the
 * full text it leaves behind. The fixture writes profile.ini anew before each test, so a test may
 * change it freely. Tests that write to it take its text beforehand and build the expected text
 * from that, so a change elsewhere in the file fails them too. The remaining tests write small
 * files of their own, or start from a path where no file exists.
 */
#include "errors.h"
#include "files/ini_file.h"
#include "settings_temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Swaps the first occurrence only. A fixture that lacks the text is reported as a failure and
// comes back unchanged; calling replace at npos would throw instead.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "fixture lacks " << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

class IniFileTest : public testing::Test {
protected:
    void SetUp() override { folder.Write("profile.ini", ReadFixture("settings/profile.ini")); }

    SettingsTempFolder folder;
    // Built before SetUp writes the file, so the lookups pass only if IniFile reads the file when
    // asked, not on construction. It must stay below folder, whose path it needs.
    IniFile ini{folder.Path("profile.ini")};
};

struct LookupCase {
    const char* name;
    const char* section;
    const char* key;
    // "default" here means the lookup found nothing, since the test passes that word as the
    // fallback.
    const char* expected;
};

const LookupCase LookupCases[] = {
    {"SectionAndKeyInAnotherCase", "Ustawienia", "MaxSiz", "30"},
    {"KeyEndingInLfOnly", "Ustawienia", "WyswWart", "2"},
    {"CommentedKeyIsMissing", "Ustawienia", "Dokl", "default"},
    {"EmptyValueIsNotMissing", "Ustawienia", "Puste", ""},
    {"SameKeyInOtherSection", "Inne", "MaxSiz", "99"},
    {"LastLineOfFile", "Ostatnia", "klucz", "wartość"},
    {"MissingSection", "Brak", "MaxSiz", "default"},
    {"MissingKey", "Ustawienia", "Wersja", "default"},
};

TEST_F(IniFileTest, ReadsKeysAsTheProfileFunctionsDo)
{
    for (const LookupCase& c : LookupCases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.expected) << c.name;
}

TEST_F(IniFileTest, MissingFileReadsDefaults)
{
    const IniFile missing(folder.Path("none.ini"));
    EXPECT_EQ(missing.ReadString("Ustawienia", "MaxSiz", "default"), "default");
    EXPECT_EQ(missing.ReadInteger("Ustawienia", "MaxSiz", 20), 20);
    EXPECT_TRUE(missing.ReadBool("Ustawienia", "Wersja", true));
}

TEST_F(IniFileTest, ValueIsCutAt2047Characters)
{
    // 3000 digits go in and the first 2047 come back; the rest is dropped without an error.
    folder.Write("long.ini", "[S]\nK=" + std::string(3000, '7') + "\n");
    EXPECT_EQ(IniFile(folder.Path("long.ini")).ReadString("S", "K", ""), std::string(2047, '7'));
}

TEST_F(IniFileTest, WriteReplacesOnlyTheKeysLine)
{
    const std::string before = folder.Read("profile.ini");
    ini.WriteInteger("Ustawienia", "MAXSIZ", 3);
    // The key keeps the spelling found in the file, maxsiz, although MAXSIZ was asked for. The
    // blanks around the key and value go, and the CRLF stays.
    EXPECT_EQ(folder.Read("profile.ini"),
              Replaced(before, "  maxsiz  =\t 30\t\r\n", "maxsiz=3\r\n"));
    EXPECT_EQ(ini.ReadInteger("Ustawienia", "MaxSiz", 20), 3);
}

TEST_F(IniFileTest, NewKeyGoesAfterTheSectionsLastLine)
{
    const std::string before = folder.Read("profile.ini");
    ini.WriteInteger("Ustawienia", "Dokl", 7);
    // Puste= ends its section, so the new line lands there and not at the end of the file, where
    // other sections follow.
    EXPECT_EQ(folder.Read("profile.ini"), Replaced(before, "Puste=\r\n", "Puste=\r\nDokl=7\r\n"));
}

TEST_F(IniFileTest, NewSectionIsAppended)
{
    const std::string before = folder.Read("profile.ini");
    ini.WriteBool("Nowa", "Wersja", false);
    EXPECT_EQ(folder.Read("profile.ini"), before + "[Nowa]\r\nWersja=0\r\n");
}

TEST_F(IniFileTest, NewFileGetsSectionAndKeysInWriteOrder)
{
    IniFile fresh(folder.Path("quorvex.ini"));
    fresh.WriteBool("Ustawienia", "Wersja", true);
    fresh.WriteInteger("Ustawienia", "WyswWart", 2);
    fresh.WriteInteger("Ustawienia", "MaxSiz", -40);
    EXPECT_EQ(folder.Read("quorvex.ini"),
              "[Ustawienia]\r\nWersja=1\r\nWyswWart=2\r\nMaxSiz=-40\r\n");
}

TEST_F(IniFileTest, UnterminatedLastLineGetsALineEndBeforeANewKey)
{
    folder.Write("short.ini", "[Ustawienia]\nWersja=1");
    IniFile(folder.Path("short.ini")).WriteInteger("Ustawienia", "Dokl", 5);
    // The missing line end is added as CRLF, while the LF already in the file is left alone.
    EXPECT_EQ(folder.Read("short.ini"), "[Ustawienia]\nWersja=1\r\nDokl=5\r\n");
}

TEST_F(IniFileTest, WriteKeepsTheFilesPermissions)
{
    ASSERT_EQ(::chmod(folder.Path("profile.ini").c_str(), 0640), 0);
    ini.WriteInteger("Ustawienia", "MaxSiz", 3);
    struct stat st {};
    ASSERT_EQ(::stat(folder.Path("profile.ini").c_str(), &st), 0);
    // The mask drops the file type bits that stat returns along with the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(IniFileTest, UnwritablePlaceThrowsWithTheFullPath)
{
    // Named so that even root cannot write there: a folder in the file's place, and a file in
    // a folder that does not exist.
    std::filesystem::create_directory(folder.Path("quorvex.ini"));
    for (const std::string& path :
         {folder.Path("quorvex.ini"), folder.Path("missing/quorvex.ini")}) {
        IniFile target(path);
        try {
            target.WriteInteger("Ustawienia", "MaxSiz", 3);
            // Does not end the test, so the second path is still tried after a failure on the
            // first.
            ADD_FAILURE() << "no error for " << path;
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.Message(), "Unable to write to " + path);
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("quorvex.ini")));
    // The two entries are profile.ini from SetUp and the folder quorvex.ini; a leftover temporary
    // file would make three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Dir()),
                            std::filesystem::directory_iterator()),
              2)
        << "a temporary file was left behind";
}

struct TruthCase {
    const char* value;
    bool expected;
};

// The fallback is true, so a false result has to come from a zero that was really parsed, in
// decimal or hexadecimal and with blanks around it. Texts that are no integer, such as "nie" or
// the empty one, give true. 256 would turn false if only its low byte were kept.
TEST_F(IniFileTest, TruthValueIsAnIntegerOtherThanZero)
{
    const TruthCase cases[] = {
        {"1", true},   {"0", false},  {"$0", false}, {"0x0", false}, {"-1", true},
        {"256", true}, {"nie", true}, {"", true},    {" 0 ", false},
    };
    for (const TruthCase& c : cases) {
        folder.Write("truth.ini", std::string("[Ustawienia]\nWersja=") + c.value + "\n");
        EXPECT_EQ(IniFile(folder.Path("truth.ini")).ReadBool("Ustawienia", "Wersja", true),
                  c.expected)
            << "Wersja=" << c.value;
    }
}

} // namespace
