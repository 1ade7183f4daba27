#include "fake_dialogs.h"
#include "grids/grid_roles.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

std::vector<int> OneTo(int count)
{
    std::vector<int> numbers(static_cast<std::size_t>(count));
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

} // namespace

// A repeated or skipped number leaves a menu item reaching the wrong grid or none.
TEST(GridRoles, LoadAndSaveItemsNumberTheGridsFromOneWithoutGapsOrRepeats)
{
    std::vector<int> load, save;
    for (const GridRole& role : kGridRoles) {
        if (role.Input())
            load.push_back(role.loadItem);
        save.push_back(role.saveItem);
    }
    std::sort(load.begin(), load.end());
    std::sort(save.begin(), save.end());
    EXPECT_EQ(load, OneTo(static_cast<int>(load.size())));
    EXPECT_EQ(save, OneTo(static_cast<int>(kGridRoles.size())));
}

// A transfer of a matrix that is not square into a square input grid shows this text.
TEST(GridRoles, EverySquareInputGridSaysWhyItRefusesAMatrixThatIsNotSquare)
{
    for (const GridRole& role : kGridRoles) {
        if (role.Input() && role.Square()) {
            EXPECT_NE(role.notSquareText, nullptr) << role.corner;
        }
    }
}

// The bars a role names are those whose change handler lays the grid out.
TEST(GridRoles, SettingAGridsShapeThroughItsBarsLaysItOutAtThatShape)
{
    FakeDialogs dialogs;
    Workspace model{dialogs};
    model.LayOutAllTabs();
    const auto grids = model.Grids();
    for (std::size_t i = 0; i < kGridRoles.size(); ++i) {
        SCOPED_TRACE("StringGrid" + std::to_string(i + 1));
        const GridRole& role = kGridRoles[i];
        CellGrid& grid = *grids[i];
        const GridShape shape{3, role.Square() ? 3 : 4};
        model.SetShape(grid, shape);
        EXPECT_EQ(model.Shape(grid).rows, shape.rows);
        EXPECT_EQ(model.Shape(grid).cols, shape.cols);
        EXPECT_EQ(grid.RowCount(), shape.rows + 1);
        EXPECT_EQ(grid.ColCount(), shape.cols + 1);
        EXPECT_EQ(grid.Cell(0, 0), role.corner);
        EXPECT_EQ(grid.Cell(shape.cols, 0), "(" + std::to_string(shape.cols) + ")");
    }
}

// Each bar's tooltip names every matrix it sizes, and which side of it.
TEST(GridRoles, SizeBarHintsNameWhatEachBarSizes)
{
    FakeDialogs dialogs;
    Workspace ws{dialogs};
    const std::vector<std::string> expected = {
        "Liczba wierszy i kolumn macierzy A",
        "Liczba kolumn macierzy A i wierszy macierzy A(Tr)",
        "Liczba wierszy macierzy A i kolumn macierzy A(Tr)",
        "Liczba wierszy i kolumn macierzy A i A(-1)",
        "Liczba kolumn macierzy A i wierszy macierzy B",
        "Liczba wierszy macierzy A i A*B",
        "Liczba kolumn macierzy B i A*B",
        // The system tab: equations, unknowns, right-hand sides, and X's shape.
        "Liczba wierszy macierzy A i B",
        "Liczba kolumn macierzy A",
        "Liczba kolumn macierzy B",
        "Liczba wierszy macierzy X",
        "Liczba kolumn macierzy X",
    };
    std::vector<std::string> hints;
    for (const SizeBar* bar : ws.SizeBars())
        hints.push_back(SizeBarHint(ws, *bar));
    EXPECT_EQ(hints, expected);
}
