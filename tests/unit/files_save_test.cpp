#include "errors.h"
#include "fake_dialogs.h"
#include "numbers/number_text.h"
#include "settings_temp_folder.h"
#include "workspace.h"
#include "workspace_snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class FilesSave : public testing::Test {
protected:
    FilesSave()
    {
        model.LayOutAllTabs();
        // Every grid of the program is 3 x 3 at these positions.
        for (SizeBar* bar : model.SizeBars())
            bar->SetPosition(3);
    }
    ~FilesSave() override { EXPECT_TRUE(dialogs.messages.empty()); }

    void Save(int item, const std::string& path)
    {
        dialogs.saveAnswers.push_back(path);
        model.SaveMatrix(item);
        EXPECT_TRUE(dialogs.saveAnswers.empty());
    }

    SettingsTempFolder folder;
    FakeDialogs dialogs;
    Workspace model{dialogs};
};

struct SaveCase {
    int item;
    CellGrid Workspace::*grid;
};

// Items 1 to 5 use the same grids as the load items of those numbers. StringGrid5 and StringGrid8
// are the grids that receive an inverse and a product.
const SaveCase SaveCases[] = {
    {1, &Workspace::StringGrid1}, {2, &Workspace::StringGrid2}, {3, &Workspace::StringGrid4},
    {4, &Workspace::StringGrid6}, {5, &Workspace::StringGrid7}, {6, &Workspace::StringGrid3},
    {7, &Workspace::StringGrid5}, {8, &Workspace::StringGrid8},
};

TEST_F(FilesSave, SavesTheValueCellsRowByRowExactlyAsTheyStand)
{
    for (const SaveCase& c : SaveCases) {
        SCOPED_TRACE("save item " + std::to_string(c.item));
        CellGrid& grid = model.*c.grid;
        // Trailing zeros, blanks, words and an empty cell are mixed because saving may not tidy
        // them; the empty cell becomes an empty line.
        const char* const texts[3][3] = {
            {"1", "-2,5", "abc"}, {"", "0.333333333333333000", " 7 "}, {"1E300", "x", "9"}};
        for (int r = 1; r <= 3; ++r)
            for (int col = 1; col <= 3; ++col)
                grid.SetCell(col, r, texts[r - 1][col - 1]);
        // Column 4 and row 4 lie outside the 3 x 3 shape, so these texts may not reach the file.
        grid.SetCell(4, 1, "hidden");
        grid.SetCell(1, 4, "hidden");
        const WorkspaceSnapshot before = SnapWorkspace(model);

        Save(c.item, folder.Path("m.txt"));

        EXPECT_EQ(folder.Read("m.txt"), "1\r\n-2,5\r\nabc\r\n"
                                        "\r\n0.333333333333333000\r\n 7 \r\n"
                                        "1E300\r\nx\r\n9\r\n");
        ExpectUnchanged(before, model);
    }
}

TEST_F(FilesSave, SavingAgainReplacesTheFile)
{
    model.StringGrid1.SetCell(1, 1, "first");
    Save(1, folder.Path("m.txt"));
    // Order 2 makes the second file shorter, four lines instead of nine, so leftovers of the first
    // would show.
    model.ScrollBar1.SetPosition(2);
    model.StringGrid1.SetCell(1, 1, "5");
    Save(1, folder.Path("m.txt"));
    EXPECT_EQ(folder.Read("m.txt"), "5\r\n\r\n\r\n\r\n");
}

TEST_F(FilesSave, LoadingBackRestoresNumbersAndZeroesTheRest)
{
    const char previous = DecimalSeparator;
    // With the comma as separator, -2,5 and 0,333333333333333000 are numbers and come back
    // unchanged, while abc and the empty line become 0.
    DecimalSeparator = ',';
    model.ScrollBar3.SetPosition(2); // 2 rows x 3 columns
    const char* const saved[6] = {"1", "-2,5", "abc", "", "1E5", "0,333333333333333000"};
    const char* const loaded[6] = {"1", "-2,5", "0", "0", "1E5", "0,333333333333333000"};
    // SetCell takes the column first, so index 4 lands in column 2, row 2.
    for (int i = 0; i < 6; ++i)
        model.StringGrid2.SetCell(1 + i % 3, 1 + i / 3, saved[i]);
    Save(2, folder.Path("m.txt"));
    for (int i = 0; i < 6; ++i)
        model.StringGrid2.SetCell(1 + i % 3, 1 + i / 3, "old");

    dialogs.openAnswers.push_back(folder.Path("m.txt"));
    model.LoadMatrix(2);
    DecimalSeparator = previous;

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(model.StringGrid2.Cell(1 + i % 3, 1 + i / 3), loaded[i]) << "cell " << i;
}

TEST_F(FilesSave, CancelledDialogWritesNothing)
{
    dialogs.saveAnswers.push_back("");
    model.SaveMatrix(1);
    EXPECT_FALSE(folder.Exists("m.txt"));
}

TEST_F(FilesSave, FailedSaveShowsTheCreateErrorAndKeepsTheGrid)
{
    folder.Write("plain", "old\r\n");
    // A plain file stands where the path needs a folder, so the new file cannot be created.
    const std::string path = folder.Path("plain") + "/m.txt";
    model.StringGrid1.SetCell(1, 1, "1");
    const WorkspaceSnapshot before = SnapWorkspace(model);
    dialogs.saveAnswers.push_back(path);
    try {
        model.SaveMatrix(1);
        ADD_FAILURE() << "no error raised";
    } catch (const EFCreateError& error) {
        EXPECT_EQ(error.Message(), "Cannot create file \"" + path + "\". Not a directory");
    }
    EXPECT_EQ(folder.Read("plain"), "old\r\n");
    ExpectUnchanged(before, model);
}

// A save writes from the stored cells only: the file is the one a line per cell gives, for a
// grid whose first, middle and last cells are empty or filled, and for a large one that is
// nearly empty (a line per cell read one by one would take minutes there).
TEST_F(FilesSave, AGridSavesALinePerCellFromItsStoredTexts)
{
    model.StringGrid1.SetCell(2, 1, "a");
    model.StringGrid1.SetCell(3, 3, "z");
    model.StringGrid1.SetCell(4, 1, "past the order");
    Save(1, folder.Path("m.txt"));
    EXPECT_EQ(folder.Read("m.txt"), "\r\na\r\n\r\n\r\n\r\n\r\n\r\n\r\nz\r\n");
    EXPECT_EQ(dialogs.longRuns, 0);

    constexpr int kOrder = 2000;
    model.SetLargestSize(kOrder);
    model.ScrollBar1.SetPosition(kOrder);
    model.StringGrid1.SetCell(1, 1, "1");
    model.StringGrid1.SetCell(2, 1, "");
    Save(1, folder.Path("large.txt"));
    const std::string large = folder.Read("large.txt");
    const std::string far = "past the order";
    ASSERT_EQ(large.size(), std::size_t{2} * kOrder * kOrder + 2 + far.size());
    EXPECT_EQ(large.substr(0, 9 + far.size()), "1\r\n\r\n\r\n" + far + "\r\n");
    // Cell (3, 3) is line 2 * kOrder + 2, after the two texts of the first row.
    EXPECT_EQ(large.substr(2 * (2 * kOrder + 2) + 1 + far.size(), 3), "z\r\n");
    // Eight megabytes are written behind the progress dialog.
    EXPECT_EQ(dialogs.longRuns, 1);
}

// "Przerwij" during a long save: the file that was there stays whole, and no temporary file
// is left beside it; a new name gets no file at all.
TEST_F(FilesSave, ACancelledLongSaveLeavesTheOldFileWhole)
{
    constexpr int kOrder = 2000;
    model.SetLargestSize(kOrder);
    model.ScrollBar1.SetPosition(kOrder);
    model.StringGrid1.SetCell(1, 1, "1");
    folder.Write("m.txt", "old\r\n");
    dialogs.cancelLongWork = true;
    Save(1, folder.Path("m.txt"));
    Save(1, folder.Path("new.txt"));
    EXPECT_EQ(dialogs.longRuns, 2);
    EXPECT_EQ(folder.Read("m.txt"), "old\r\n");
    EXPECT_FALSE(folder.Exists("new.txt"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path("")))
        ++files;
    EXPECT_EQ(files, 1u);
}

} // namespace
