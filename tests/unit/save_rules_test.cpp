// The save rules of file_io.h, each shown on a hostile place made by the test, through both
// writers that use them: a matrix file save and a settings key write.

#include "bounded_child.h"
#include "errors.h"
#include "files/file_io.h"
#include "files/ini_file.h"
#include "files/matrix_file.h"
#include "settings_temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace {

// Serves as both user and group, as an owner that is not root.
constexpr uid_t Nobody = 65534;
// Fits both writers: the matrix save replaces the whole text, while the settings write changes the
// one key from 20 to 7.
const std::string OldContent = "[Ustawienia]\r\nMaxSiz=20\r\n";

struct Writer {
    const char* name;
    std::string newContent; // what the save leaves in a file that held OldContent or nothing
    std::function<void(const std::string& path)> save;
    // Builds the full error text expected for a path. The settings writer's message carries no
    // reason, so its version ignores the second argument.
    std::function<std::string(const std::string& path, const std::string& reason)> refusal;
};

const Writer Writers[] = {
    {"MatrixFile", "1\r\n2\r\n",
     [](const std::string& path) {
         WriteLines(path, {"1", "2"});
     },
     [](const std::string& path, const std::string& reason) {
         return "Cannot create file \"" + path + "\". " + reason;
     }},
    {"SettingsKey", "[Ustawienia]\r\nMaxSiz=7\r\n",
     [](const std::string& path) { IniFile(path).WriteInteger("Ustawienia", "MaxSiz", 7); },
     [](const std::string& path, const std::string&) { return "Unable to write to " + path; }},
};

// Uses lstat, so a symbolic link is described itself and not the file it points to. On failure the
// test is marked failed and a zeroed record comes back.
struct stat StatOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// The place a rule is shown on: "target" in a fresh folder, and whatever else the rule needs.
struct Place {
    SettingsTempFolder folder;
    // Its initializer calls folder, so folder must stay declared above it.
    std::string target = folder.Path("target");
    // Filled in by make for rules that later compare the inode; it stays zeroed in rows that do
    // not set it.
    struct stat before {};

    void WriteOld(const std::string& name) const { folder.Write(name, OldContent); }
};

ChildLimits Unprivileged()
{
    ChildLimits limits;
    limits.unprivileged = true;
    return limits;
}

// The limit is in bytes. The row using it allows 4, less than the 6 bytes of the shorter new
// content, "1\r\n2\r\n", so neither writer can finish its file.
ChildLimits FileSizeLimit(rlim_t bytes)
{
    ChildLimits limits;
    limits.fileSize = bytes;
    return limits;
}

// One row of the table. The test calls make in its own process, runs the save in a child under
// limits, then compares the outcome with refusedWith and calls check, again in its own process.
struct SaveRule {
    const char* name;
    std::function<bool(Place&)> make; // false: cannot be made here, the row is skipped
    ChildLimits limits;
    const char* refusedWith; // the reason in the create error; nullptr when the save succeeds
    // Looks at what is special to the place; nullptr where the general checks of the test are
    // enough. The saved argument is the writer's newContent.
    std::function<void(const Place&, const std::string& saved)> check;
};

// A node of the same device as /dev/null, made where the test may make device nodes.
bool MakeNullDevice(const std::string& path)
{
    // Creating a device node takes privileges, so false is the normal result for an ordinary user
    // and the row is then skipped.
    return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
}

bool MakeRegular(Place& p)
{
    p.WriteOld("target");
    return true;
}

void ExpectContent(const Place& p, const std::string& name, const std::string& content)
{
    EXPECT_EQ(p.folder.Read(name), content) << name;
}

const SaveRule SaveRuleCases[] = {
    {"LinkToAFileWritesThroughTheLink",
     [](Place& p) {
         p.WriteOld("real");
         // A relative target is resolved from the link's own folder, so this points to the file
         // just written.
         fs::create_symlink("real", p.target);
         return true;
     },
     {},
     nullptr,
     [](const Place& p, const std::string& saved) {
         // Renaming a new file over the target path would turn the link into a regular file and
         // leave "real" with the old content.
         EXPECT_TRUE(fs::is_symlink(p.target));
         ExpectContent(p, "real", saved);
     }},
    {"DanglingLinkCreatesItsTarget",
     [](Place& p) {
         fs::create_directory(p.folder.Path("sub"));
         // The folder exists but the file does not, so the save has to create it at the far end of
         // the link.
         fs::create_symlink("sub/new", p.target);
         return true;
     },
     {},
     nullptr,
     [](const Place& p, const std::string& saved) {
         EXPECT_TRUE(fs::is_symlink(p.target));
         ExpectContent(p, "sub/new", saved);
     }},
    {"FifoIsRefusedWithoutWaitingForAReader",
     [](Place& p) { return ::mkfifo(p.target.c_str(), 0666) == 0; },
     {},
     "Not a regular file",
     [](const Place& p, const std::string&) { EXPECT_TRUE(fs::is_fifo(p.target)); }},
    {"DeviceIsRefusedAndStaysADevice",
     [](Place& p) { return MakeNullDevice(p.target); },
     {},
     "Not a regular file",
     [](const Place& p, const std::string&) { EXPECT_TRUE(fs::is_character_file(p.target)); }},
    {"LinkToADeviceIsRefused",
     [](Place& p) {
         // A node of the test's own: a faulty save must never reach a device of the system.
         fs::create_symlink("device", p.target);
         return MakeNullDevice(p.folder.Path("device"));
     },
     {},
     "Not a regular file",
     [](const Place& p, const std::string&) {
         EXPECT_TRUE(fs::is_symlink(p.target));
         EXPECT_TRUE(fs::is_character_file(p.folder.Path("device")));
     }},
    {"FolderIsRefused",
     [](Place& p) { return fs::create_directory(p.target); },
     {},
     "Is a directory",
     [](const Place& p, const std::string&) { EXPECT_TRUE(fs::is_empty(p.target)); }},
    {"HardLinkedFileIsWrittenInPlace",
     [](Place& p) {
         p.WriteOld("target");
         fs::create_hard_link(p.target, p.folder.Path("other name"));
         p.before = StatOf(p.target);
         return true;
     },
     {},
     nullptr,
     [](const Place& p, const std::string& saved) {
         // A new file renamed into place would have another inode, and the second name would go on
         // showing the old content.
         EXPECT_EQ(StatOf(p.target).st_ino, p.before.st_ino);
         ExpectContent(p, "other name", saved);
     }},
    {"OwnerGroupAndModeAreKept",
     [](Place& p) {
         p.WriteOld("target");
         // Giving a file to another user takes root, so the row is skipped for others.
         if (::geteuid() != 0 || ::chown(p.target.c_str(), Nobody, Nobody) != 0)
             return false;
         ::chmod(p.target.c_str(), 0604);
         p.before = StatOf(p.target);
         return true;
     },
     {},
     nullptr,
     [](const Place& p, const std::string&) {
         const struct stat after = StatOf(p.target);
         EXPECT_EQ(after.st_uid, Nobody);
         EXPECT_EQ(after.st_gid, Nobody);
         // 0604 is a mode that creating a file would hardly give by itself, so finding it again
         // shows that it was carried over.
         EXPECT_EQ(after.st_mode & 07777, 0604u);
     }},
    {"OwnerThatCannotBeGivenIsKeptByWritingInPlace",
     [](Place& p) {
         // A file of root's that everyone may write, saved by someone else.
         p.WriteOld("target");
         // The file must belong to root and be saved by somebody else. The folder is opened to
         // everyone, so a new file could be made there, but not one owned by root; writing in
         // place is what keeps the owner.
         if (::geteuid() != 0)
             return false;
         ::chmod(p.folder.Path("").c_str(), 0777);
         ::chmod(p.target.c_str(), 0666);
         p.before = StatOf(p.target);
         return true;
     },
     Unprivileged(), nullptr,
     [](const Place& p, const std::string&) {
         const struct stat after = StatOf(p.target);
         EXPECT_EQ(after.st_uid, 0u);
         EXPECT_EQ(after.st_ino, p.before.st_ino);
     }},
    {"WritableFileInAReadOnlyFolderIsWrittenInPlace",
     [](Place& p) {
         // The file may be written but nothing can be created beside it, which rules out a
         // temporary file. The child runs unprivileged because root passes over these mode bits.
         p.WriteOld("target");
         ::chmod(p.target.c_str(), 0666);
         ::chmod(p.folder.Path("").c_str(), 0555);
         p.before = StatOf(p.target);
         return true;
     },
     Unprivileged(), nullptr,
     [](const Place& p, const std::string&) {
         EXPECT_EQ(StatOf(p.target).st_ino, p.before.st_ino);
     }},
    {"ReadOnlyFileIsRefused",
     [](Place& p) {
         // The folder is writable, so replacing the file by a rename would succeed; the refusal
         // has to come from the file's own mode.
         p.WriteOld("target");
         ::chmod(p.folder.Path("").c_str(), 0777);
         ::chmod(p.target.c_str(), 0444);
         return true;
     },
     Unprivileged(), "Permission denied", nullptr},
    {"CopyThatDoesNotFitRefusesAndKeepsTheOldFile", MakeRegular, FileSizeLimit(4), "File too large",
     nullptr},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of the bytes of the struct.
void PrintTo(const SaveRule& c, std::ostream* out)
{
    *out << c.name;
}

class SaveRules : public testing::TestWithParam<SaveRule> {};

TEST_P(SaveRules, HoldForBothWriters)
{
    const SaveRule& rule = GetParam();
    for (const Writer& writer : Writers) {
        SCOPED_TRACE(writer.name);
        // A fresh place for each writer, so the second does not meet the file the first has saved.
        Place place;
        // The skip returns from the whole test, so the remaining writer is not tried either.
        if (!rule.make(place))
            GTEST_SKIP() << "this system or user cannot make the place";
        const std::string target = place.target;

        // The save runs in a child so that dropped privileges and the size limit do not stay with
        // the test process. The child's answer is the error message, or an empty text when the
        // save succeeded.
        const ChildOutcome outcome = RunInChild(rule.limits, [&] {
            try {
                writer.save(target);
            } catch (const Exception& error) {
                return error.Message();
            }
            return std::string();
        });

        // An empty text counts as success only if the child reached its end, so this comes before
        // the text is read.
        ASSERT_TRUE(outcome.finished) << outcome.text;
        if (rule.refusedWith) {
            EXPECT_EQ(outcome.text, writer.refusal(target, rule.refusedWith));
            // is_regular_file follows links and is false for a fifo, device or folder, whose
            // content cannot be compared; their own checks cover them.
            if (fs::is_regular_file(target))
                ExpectContent(place, "target", OldContent);
        } else {
            EXPECT_EQ(outcome.text, "");
            if (fs::is_regular_file(target))
                ExpectContent(place, "target", writer.newContent);
        }
        if (rule.check)
            rule.check(place, writer.newContent);
        ::chmod(place.folder.Path("").c_str(), 0755);
        std::vector<std::string> left;
        // Searches subfolders too, since a temporary file for a linked target may lie beside that
        // target.
        for (const auto& entry : fs::recursive_directory_iterator(place.folder.Path("")))
            if (entry.path().filename().string().rfind(".tabulon-", 0) == 0)
                left.push_back(entry.path().string());
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(left.empty()) << "temporary file left: " << left.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Places, SaveRules, testing::ValuesIn(SaveRuleCases),
                         [](const testing::TestParamInfo<SaveRule>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// A save that may be stopped asks between chunks of its write to the temporary file; stopped
// there, the old file stays whole and nothing is left beside it. Not stopped, it saves.
TEST(StoppableSave, AStopDuringTheWriteKeepsTheOldFileWhole)
{
    SettingsTempFolder folder;
    folder.Write("m.txt", OldContent);
    // 20 MiB, enough for the write to take more than one chunk and so to ask more than once.
    const std::string bytes(std::size_t{20} << 20, 'x');
    int asked = 0;
    // The first question is answered with go on and the second with stop, so the stop falls in the
    // middle of the write. The count of 2 below also shows that nothing is asked after a stop.
    EXPECT_FALSE(SaveFileUnlessStopped(folder.Path("m.txt"), bytes, [&] { return ++asked > 1; }));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(folder.Read("m.txt"), OldContent);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path("")))
        ++files;
    // The old file is the one entry left, so the partly written temporary file has been removed.
    EXPECT_EQ(files, 1u);

    EXPECT_TRUE(SaveFileUnlessStopped(folder.Path("m.txt"), bytes, [] { return false; }));
    EXPECT_EQ(fs::file_size(folder.Path("m.txt")), bytes.size());
}

} // namespace
