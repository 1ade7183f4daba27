// The read rules of file_io.h on hostile files made by the test: matrix file loads and the
// settings file at start-up. Each read runs in a child process with a time and memory limit,
// so a read that blocks or swallows a device fails instead of hanging the run.

#include "bounded_child.h"
#include "errors.h"
#include "fake_dialogs.h"
#include "files/ini_file.h"
#include "files/matrix_file.h"
#include "settings_temp_folder.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Typed as rlim_t because the resource limits below are computed from it. MakeSparse casts it to
// off_t, since truncate takes a signed length.
constexpr rlim_t Megabyte = 1 << 20;

// The memory allowance lies well under the 200 MB of a sparse file, so a read that takes in the
// whole file runs into the limit. The 32 MB files would fit as raw bytes, but split into 2-byte
// lines they make 16,777,216 strings, whose objects alone need far more than 64 MB.
ChildLimits Bounded()
{
    ChildLimits limits;
    limits.seconds = 20;
    limits.extraAddressSpace = 64 * Megabyte;
    return limits;
}

// 200 MB that take no room on the disk: the given start, then a hole (NUL bytes).
bool MakeSparse(const std::string& path, const std::string& start)
{
    // The temporary stream is closed at the end of this statement, so the start is on disk before
    // truncate extends the file.
    std::ofstream(path, std::ios::binary) << start;
    return ::truncate(path.c_str(), 200 * static_cast<off_t>(Megabyte)) == 0;
}

// Many short lines: far more than any grid the tests load into.
void MakeManyLines(const std::string& path, const std::string& line, std::size_t bytes)
{
    // The block holds whole lines, so the file never ends inside one. The size is rounded up:
    // "12345\r\n" gives a block of 149,797 lines or 1,048,579 bytes, and a request for 2 MB writes
    // two of them, 6 bytes more than asked.
    std::string block;
    while (block.size() < Megabyte)
        block += line;
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = 0; written < bytes; written += block.size())
        out << block;
}

// Puts the count first, so that empty or extra lines show up in the comparison: {"1", "2"} becomes
// "2:1|2|". The child hands back one text, which is why the lines are flattened.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text = std::to_string(lines.size()) + ":";
    for (const std::string& line : lines)
        text += line + "|";
    return text;
}

std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// One row of the matrix table. When make returns false the row is skipped. The test tells lines
// from a refusal by the colon that Joined writes, so a refusal reason in expected must not contain
// one.
struct MatrixRead {
    const char* name;
    std::function<bool(const std::string& path)> make;
    std::size_t maxLines;
    std::string expected; // the lines as Joined gives them, or the error message
};

// The reason ends without a full stop; the settings test adds its own where the warning goes on.
std::string OpenError(const std::string& path, const std::string& reason)
{
    return "Cannot open file \"" + path + "\". " + reason;
}

// The line limit decides what a row proves. The sparse file has three lines under a limit of 400,
// so the NUL has to end the read and not the limit. The huge file has far more than 400 lines, so
// there the limit has to end it.
const MatrixRead MatrixReadCases[] = {
    {"FifoIsRefusedWithoutBlocking",
     [](const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0; }, 4, "Not a regular file"},
    {"LinkToAnEndlessDeviceIsRefused",
     [](const std::string& p) {
         // The link is made even where the device is missing; it then dangles, make returns false
         // and the row is skipped.
         fs::create_symlink("/dev/zero", p);
         return fs::exists("/dev/zero");
     },
     4, "Not a regular file"},
    {"FolderIsRefused", [](const std::string& p) { return fs::create_directory(p); }, 4,
     "Is a directory"},
    {"LinkToAFileIsRead",
     [](const std::string& p) {
         // The last line has no line end and still counts, hence two lines in the expected text.
         std::ofstream(p + ".real", std::ios::binary) << "1\r\n2";
         fs::create_symlink(p + ".real", p);
         return true;
     },
     4, "2:1|2|"},
    {"SparseFileEndsAtItsFirstNul",
     [](const std::string& p) { return MakeSparse(p, "1\r\n2\r\n3"); }, 400, "3:1|2|3|"},
    {"HugeFileIsReadOnlyAsFarAsTheLinesUsed",
     [](const std::string& p) {
         MakeManyLines(p, "7\n", 32 * Megabyte);
         return true;
     },
     400, "400:" + Repeated("7|", 400)},
    {"LinesSplitAcrossReadsStayWhole",
     [](const std::string& p) {
         // CR LF pairs that straddle the reader's chunks must not count twice.
         MakeManyLines(p, "12345\r\n", 2 * Megabyte);
         return true;
     },
     3, "3:12345|12345|12345|"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MatrixRead. Without it a failing row would be printed as raw bytes.
void PrintTo(const MatrixRead& c, std::ostream* out)
{
    *out << c.name;
}

class MatrixReadRules : public testing::TestWithParam<MatrixRead> {};

TEST_P(MatrixReadRules, RefuseWhatIsNoFileAndReadOnlyTheLinesUsed)
{
    const MatrixRead& c = GetParam();
    SettingsTempFolder folder;
    const std::string path = folder.Path("m.txt");
    if (!c.make(path))
        GTEST_SKIP() << "this system cannot make the file";
    // The error is caught inside the child and returned as text, so a refusal and a successful
    // read come back the same way and are told apart below.
    const ChildOutcome outcome = RunInChild(Bounded(), [&] {
        try {
            return Joined(ReadLines(path, c.maxLines));
        } catch (const EFOpenError& error) {
            return error.Message();
        }
    });
    // A child stopped by a limit has no result to compare, so the test ends here with whatever
    // text it left.
    ASSERT_TRUE(outcome.finished) << outcome.text;
    // "3:1|2|3|" has a colon and is compared as it stands; "Is a directory" has none and is first
    // wrapped into the full message with the path.
    const bool refused = c.expected.find(':') == std::string::npos;
    EXPECT_EQ(outcome.text, refused ? OpenError(path, c.expected) : c.expected);
}

INSTANTIATE_TEST_SUITE_P(Files, MatrixReadRules, testing::ValuesIn(MatrixReadCases),
                         [](const testing::TestParamInfo<MatrixRead>& info) {
                             return std::string(info.param.name);
                         });

// A huge file loaded into each kind of grid fills it from the first lines and reads no more.
TEST(MatrixLoadOfAHugeFile, CostsNoMoreThanTheGridItFills)
{
    SettingsTempFolder folder;
    const std::string path = folder.Path("m.txt");
    MakeManyLines(path, "5\n", 32 * Megabyte);

    struct LoadCase {
        int item;
        // A pointer to member, because the Workspace it is applied to exists only later, inside
        // the child.
        CellGrid Workspace::*grid;
        int order; // the square load's order; 0 for a rectangular load into a 3 x 3 grid
    };
    const LoadCase cases[] = {
        {1, &Workspace::StringGrid1, 20},
        {2, &Workspace::StringGrid2, 0},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE("load item " + std::to_string(c.item));
        const ChildOutcome outcome = RunInChild(Bounded(), [&] {
            FakeDialogs dialogs;
            Workspace model{dialogs};
            model.LayOutAllTabs();
            // These two positions give the rectangular load its 3 x 3 size; the square load is
            // expected to end at order 20 without any size being set here.
            model.ScrollBar2.SetPosition(3);
            model.ScrollBar3.SetPosition(3);
            dialogs.openAnswers.push_back(path);
            model.LoadMatrix(c.item);
            const CellGrid& grid = model.*c.grid;
            // Index 0 is left out of both counts, as the matrix cells start at 1. The first and
            // last cells are joined without a space, so a full grid of order 20 gives "20x20 55".
            return std::to_string(grid.RowCount() - 1) + "x" + std::to_string(grid.ColCount() - 1) +
                   " " + grid.Cell(1, 1) + grid.Cell(grid.ColCount() - 1, grid.RowCount() - 1);
        });
        ASSERT_TRUE(outcome.finished) << outcome.text;
        const int n = c.order ? c.order : 3;
        EXPECT_EQ(outcome.text, std::to_string(n) + "x" + std::to_string(n) + " 55");
    }
}

const std::string DefaultsWarning = "Program używa ustawień domyślnych.";

// One row of the settings table. The state is compared for refused files too, which shows that
// start-up carried on with the defaults.
struct SettingsRead {
    const char* name;
    std::function<bool(const std::string& path)> make;
    const char* refusedWith; // the reason in the warning; nullptr: read
    std::string state;       // what start-up left, as StartupState gives it
};

// The display fields, the largest size and whether the update check ran (no updater is in the
// folder, so a check shows its warning).
std::string StartupState(const Workspace& model, const FakeDialogs& dialogs)
{
    // The check is recognised by the updater's name in any message, so this works only while the
    // updater is absent from the folder.
    bool checked = false;
    for (const FakeDialogs::Message& m : dialogs.messages)
        checked = checked || m.text.find("novetto") != std::string::npos;
    return "mode " + std::to_string(model.Display.FWyswWart) + " digits " +
           std::to_string(model.Display.FIloscZnk) + " max " +
           std::to_string(model.ScrollBar7.Max()) + (checked ? " checked" : "");
}

// Returns true so that a row's make function can end with this call.
bool WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
    return true;
}

const std::string Bom = "\xEF\xBB\xBF";
// What start-up leaves when the file gives it nothing. The check is on by default, so the rows
// that are read set Wersja=0 to keep "checked" out of their state.
const std::string DefaultState = "mode 1 digits 18 max 20 checked";

// The oversized file begins with a valid MaxSiz=30, yet its row expects max 20: none of a refused
// file's content may be used.
const SettingsRead SettingsReadCases[] = {
    {"FifoIsRefusedWithoutBlocking",
     [](const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0; }, "Not a regular file",
     DefaultState},
    {"LinkToAnEndlessDeviceIsRefused",
     [](const std::string& p) {
         fs::create_symlink("/dev/zero", p);
         return fs::exists("/dev/zero");
     },
     "Not a regular file", DefaultState},
    {"FileOverOneMegabyteIsRefusedUnread",
     [](const std::string& p) { return MakeSparse(p, "[Ustawienia]\r\nMaxSiz=30\r\n"); },
     "File too large", DefaultState},
    {"ByteOrderMarkIsAccepted",
     [](const std::string& p) {
         // The mark stands directly before the section name. If it were taken as part of that
         // line, the section would not be found and the defaults would show instead of 2, 5 and
         // 30.
         return WriteFile(p, Bom + "[Ustawienia]\r\nWersja=0\r\nWyswWart=2\r\nIloscZnk=5\r\n"
                                   "MaxSiz=30\r\n");
     },
     nullptr, "mode 2 digits 5 max 30"},
    {"CrOnlyLineEndsAreAccepted",
     [](const std::string& p) {
         // Without a lone CR as a line end the whole content would be a single line and no key
         // would be read.
         return WriteFile(p, "[Ustawienia]\rWersja=0\rWyswWart=2\rIloscZnk=5\rMaxSiz=30");
     },
     nullptr, "mode 2 digits 5 max 30"},
    {"LargestSizeAboveTheSpinnersRangeIsCut",
     [](const std::string& p) {
         // The value is the largest 32-bit int and is cut to 32767. The absent keys keep their
         // defaults, mode 1 and digits 18.
         return WriteFile(p, "[Ustawienia]\nWersja=0\nMaxSiz=2147483647\n");
     },
     nullptr, "mode 1 digits 18 max 32767"},
};

void PrintTo(const SettingsRead& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsReadRules : public testing::TestWithParam<SettingsRead> {};

// The child returns the state, a newline and the warning. For a file that was read the warning is
// empty, so the text ends with the newline.
TEST_P(SettingsReadRules, StartUpReadsOnlyARegularFileOfSettingsSize)
{
    const SettingsRead& c = GetParam();
    SettingsTempFolder folder;
    const std::string path = folder.Path("quorvex.ini");
    if (!c.make(path))
        GTEST_SKIP() << "this system cannot make the file";
    const ChildOutcome outcome = RunInChild(Bounded(), [&] {
        FakeDialogs dialogs;
        Workspace model{dialogs};
        model.Files = ProgramFiles::Beside(folder.Dir());
        model.ApplySettingsOnCreate();
        std::string warning;
        // Looks at the first message alone: a warning about the settings has to come before the
        // one from the update check. If the updater's message is first, the file was read without
        // complaint.
        if (!dialogs.messages.empty() &&
            dialogs.messages.front().text.find("novetto") == std::string::npos)
            warning = dialogs.messages.front().text;
        return StartupState(model, dialogs) + "\n" + warning;
    });
    ASSERT_TRUE(outcome.finished) << outcome.text;
    const std::string warning =
        c.refusedWith ? OpenError(path, c.refusedWith) + ".\n" + DefaultsWarning : "";
    EXPECT_EQ(outcome.text, c.state + "\n" + warning);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsReadRules, testing::ValuesIn(SettingsReadCases),
                         [](const testing::TestParamInfo<SettingsRead>& info) {
                             return std::string(info.param.name);
                         });

TEST(SettingsStartUp, OpensTheFileOnce)
{
    SettingsTempFolder folder;
    folder.Write("quorvex.ini",
                 "[Ustawienia]\nWersja=0\nWyswWart=2\nIloscZnk=5\nDokl=3\nMaxSiz=9\n");
    // Non-blocking, so that the read loop below ends when no events are left instead of waiting
    // for more.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Added after the file was written, so the opening done by the test's own write is not
    // reported.
    ASSERT_GE(::inotify_add_watch(watch, folder.Path("quorvex.ini").c_str(), IN_OPEN), 0);

    FakeDialogs dialogs;
    Workspace model{dialogs};
    model.Files = ProgramFiles::Beside(folder.Dir());
    model.ApplySettingsOnCreate();

    int opens = 0;
    // Aligned for inotify_event because the events are read in place through a cast pointer.
    alignas(inotify_event) char buffer[4096];
    ssize_t n;
    while ((n = ::read(watch, buffer, sizeof buffer)) > 0)
        for (char* at = buffer; at < buffer + n;
             at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
            ++opens;
    ::close(watch);
    EXPECT_EQ(opens, 1);
    // Shows that the value came from the file, as the default would be 20.
    EXPECT_EQ(model.ScrollBar1.Max(), 9);
}

// A write keeps the file's byte-order mark and the line ends of the lines it keeps.
TEST(SettingsWrite, KeepsTheMarkAndTheLineEnds)
{
    struct WriteCase {
        std::string before;
        std::string after;
    };
    // The replaced line keeps its own end, while the added Dokl line gets CR LF even in a file of
    // CR lines. In the last row MaxSiz has no end, so it is given CR LF before Dokl can follow.
    const WriteCase cases[] = {
        {Bom + "[Ustawienia]\r\nMaxSiz=20\r\n", Bom + "[Ustawienia]\r\nMaxSiz=7\r\nDokl=3\r\n"},
        {"[Ustawienia]\rMaxSiz=20\r", "[Ustawienia]\rMaxSiz=7\rDokl=3\r\n"},
        {Bom + "[Ustawienia]\rMaxSiz=20", Bom + "[Ustawienia]\rMaxSiz=7\r\nDokl=3\r\n"},
    };
    for (const WriteCase& c : cases) {
        SettingsTempFolder folder;
        folder.Write("quorvex.ini", c.before);
        IniFile ini(folder.Path("quorvex.ini"));
        // The first call replaces a key and the second adds one. The file is read while ini still
        // exists, so a write must reach the disk without waiting for the destructor.
        ini.WriteInteger("Ustawienia", "MaxSiz", 7);
        ini.WriteInteger("Ustawienia", "Dokl", 3);
        EXPECT_EQ(folder.Read("quorvex.ini"), c.after) << c.before;
    }
}

} // namespace
