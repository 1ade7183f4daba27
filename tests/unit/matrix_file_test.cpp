/*
 * Checks how lists of lines are read from and written to text files. The read cases compare
 * fixture files with the lines expected from them, and the write cases work in a temporary folder
 * and look at the bytes, the folder's entries, the permissions and links. Failures are checked
 * through MessageOf, which runs the call and hands back the message of the expected error type.
 */
#include "errors.h"
#include "files/matrix_file.h"
#include "settings_temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string FixturePath(const std::string& name)
{
    return std::string(TABULON_FIXTURES) + "/matrix_files/" + name;
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no set order, so they are sorted to make comparison
    // with a fixed list stable.
    std::sort(names.begin(), names.end());
    return names;
}

// Error must be named at the call, since it cannot be deduced. An exception of another type passes
// through and fails the test, and an action that raises nothing records a failure and yields an
// empty text.
template <typename Error> std::string MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.Message();
    }
    ADD_FAILURE() << "no error raised";
    return {};
}

// Reading does not strip these three bytes; they are expected at the front of the first line.
const std::string Utf8Bom = "\xEF\xBB\xBF";

struct ReadCase {
    const char* fixture;
    std::vector<std::string> lines;
};

// A final break closes the last line and starts no new one, so only a second one adds an empty
// line. A file without content gives no lines at all, not one empty line.
const ReadCase ReadCases[] = {
    {"crlf.txt", {"1", "2", "3", "4"}},
    {"lf.txt", {"1", "2", "3", "4"}},
    {"cr.txt", {"1", "2", "3", "4"}},
    {"mixed_no_final_break.txt", {"1", "2", "3", "4"}},
    {"lf_cr.txt", {"1", "", "2", ""}},
    {"empty_line_in_middle.txt", {"1", "", "3", "4"}},
    {"two_final_breaks.txt", {"1", "2", ""}},
    {"nul.txt", {"1", "2", "3"}},
    {"utf8_bom.txt", {Utf8Bom + "1", "2", "3", "4"}},
    {"empty.txt", {}},
    {"words.txt", {"1", "abc", "", " 2 "}},
};

TEST(MatrixFileRead, SplitsAtEveryKindOfLineBreak)
{
    for (const ReadCase& c : ReadCases) {
        SCOPED_TRACE(c.fixture);
        EXPECT_EQ(ReadLines(FixturePath(c.fixture)), c.lines);
    }
}

TEST(MatrixFileRead, MissingFileNamesTheFullPathAndTheReason)
{
    SettingsTempFolder folder;
    const std::string path = folder.Path("missing.txt");
    EXPECT_EQ(MessageOf<EFOpenError>([&] { ReadLines(path); }),
              "Cannot open file \"" + path + "\". No such file or directory");
}

TEST(MatrixFileRead, RelativeNameIsShownBelowTheCurrentFolder)
{
    const std::string name = "tabulon-no-such-folder/m.txt";
    EXPECT_EQ(MessageOf<EFOpenError>([&] { ReadLines(name); }),
              "Cannot open file \"" + (fs::current_path() / name).string() +
                  "\". No such file or directory");
}

TEST(MatrixFileRead, FolderIsNoFile)
{
    SettingsTempFolder folder;
    // On Linux a folder can be opened for reading and fails only when it is read, yet the caller
    // must still get an open error.
    const std::string path = folder.Path("");
    EXPECT_EQ(MessageOf<EFOpenError>([&] { ReadLines(path); }),
              "Cannot open file \"" + path + "\". Is a directory");
}

TEST(MatrixFileWrite, EndsEveryLineWithCrLf)
{
    SettingsTempFolder folder;
    WriteLines(folder.Path("m.txt"), {"1", "", "-2,5", "x y"});
    // An empty line still gets its own CR LF, while an empty list makes an empty file.
    EXPECT_EQ(folder.Read("m.txt"), "1\r\n\r\n-2,5\r\nx y\r\n");
    WriteLines(folder.Path("none.txt"), {});
    EXPECT_TRUE(folder.Exists("none.txt"));
    EXPECT_EQ(folder.Read("none.txt"), "");
}

TEST(MatrixFileWrite, ReplacesALongerFileWholeAndLeavesNoTemporary)
{
    SettingsTempFolder folder;
    // The old content is longer than the new, so a write that did not truncate or replace the file
    // would leave a tail behind.
    folder.Write("m.txt", "old content that is longer\r\nthan the new one\r\n");
    WriteLines(folder.Path("m.txt"), {"7"});
    EXPECT_EQ(folder.Read("m.txt"), "7\r\n");
    EXPECT_EQ(FolderEntries(folder.Path("")), std::vector<std::string>{"m.txt"});
}

TEST(MatrixFileWrite, ReplacedFileKeepsItsPermissions)
{
    SettingsTempFolder folder;
    folder.Write("m.txt", "old\r\n");
    // 0640 is neither the 0644 usual for new files under umask 022 nor the 0600 of mkstemp, so the
    // mode can only come from the replaced file.
    ASSERT_EQ(::chmod(folder.Path("m.txt").c_str(), 0640), 0);
    WriteLines(folder.Path("m.txt"), {"1"});
    struct stat info {};
    ASSERT_EQ(::stat(folder.Path("m.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(MatrixFileWrite, NewFileFollowsTheUmask)
{
    SettingsTempFolder folder;
    // The umask belongs to the whole process, so it is put back before the assertions, which may
    // leave the test early. The expected mode is 0666 without the bits of 027, which is 0640.
    const mode_t previous = ::umask(027);
    WriteLines(folder.Path("m.txt"), {"1"});
    ::umask(previous);
    struct stat info {};
    ASSERT_EQ(::stat(folder.Path("m.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(MatrixFileWrite, LinkStaysALinkAndItsFileGetsTheLines)
{
    SettingsTempFolder folder;
    folder.Write("real.txt", "old\r\n");
    fs::create_symlink(folder.Path("real.txt"), folder.Path("link.txt"));
    // Renaming a new file onto the link's own path would turn the link into a regular file and
    // leave real.txt with its old content.
    WriteLines(folder.Path("link.txt"), {"1", "2"});
    EXPECT_TRUE(fs::is_symlink(folder.Path("link.txt")));
    EXPECT_EQ(folder.Read("real.txt"), "1\r\n2\r\n");
}

TEST(MatrixFileWrite, FolderThatCannotExistGivesCreateErrorAndNoFile)
{
    // A regular file where a folder should be: refused for root as well as for anyone.
    SettingsTempFolder folder;
    folder.Write("plain", "old\r\n");
    const std::string path = folder.Path("plain") + "/m.txt";
    EXPECT_EQ(MessageOf<EFCreateError>([&] { WriteLines(path, {"1"}); }),
              "Cannot create file \"" + path + "\". Not a directory");
    EXPECT_EQ(folder.Read("plain"), "old\r\n");
    EXPECT_EQ(FolderEntries(folder.Path("")), std::vector<std::string>{"plain"});
}

} // namespace
