/*
 * Answers what a grid or a size bar is for by scanning one constant table in order. The table
 * holds pointers to members, not objects, so it fits any Workspace, and the lookups that start
 * from a grid or a bar take the model to resolve them against. Grids whose dimensions must agree
 * name the same bar, so moving it resizes them together. The lookups for a grid or a menu item
 * throw when nothing matches, while the hint just stays short.
 */
#include "grids/grid_roles.h"

#include "workspace.h"

#include <stdexcept>

namespace {

using W = Workspace;
using Bar = SizeBar W::*;

// The bars by what they size.
constexpr Bar kDeterminantOrder = &W::ScrollBar1;
constexpr Bar kTransposeCols = &W::ScrollBar2; // columns of A = rows of A(Tr)
constexpr Bar kTransposeRows = &W::ScrollBar3; // rows of A = columns of A(Tr)
constexpr Bar kInverseOrder = &W::ScrollBar4;
constexpr Bar kProductK = &W::ScrollBar5; // columns of A = rows of B
constexpr Bar kProductM = &W::ScrollBar6; // rows of A and of A*B
constexpr Bar kProductQ = &W::ScrollBar7; // columns of B and of A*B
// Shared by both input grids of the system, so A and B cannot differ in their number of rows.
constexpr Bar kSystemM = &W::ScrollBar8;  // equations: rows of A and of B
constexpr Bar kSystemN = &W::ScrollBar9;  // unknowns: columns of A
constexpr Bar kSystemK = &W::ScrollBar10; // right-hand sides: columns of B
// X's shape is the last result's: [X0 | V] or the reduced form of [A | B].
constexpr Bar kSystemResultRows = &W::ScrollBar11;
constexpr Bar kSystemResultCols = &W::ScrollBar12;

constexpr char kNotSquareForDeterminant[] =
    TR_TEXT("Tabulon", "Macierz nie jest macierzą kwadratową\nNie można obliczyć jej wyznacznika.");
constexpr char kNotSquareForInverse[] =
    TR_TEXT("Tabulon",
            "Macierz nie jest macierzą kwadratową\nNie można obliczyć postaci odwrotnej dla niej.");

} // namespace

// A load item of 0 marks a result grid. Load and save numbers agree only for items 1 to 5: the
// results A(Tr), A(-1) and A*B take save items 6 to 8, so the system's A loads as item 6 but saves
// as item 9. Row order also decides the order of names in a bar's hint.
const std::array<GridRole, kGridCount> kGridRoles = {{
    {.grid = &W::StringGrid1,
     .tab = Tab::Determinant,
     .corner = "A",
     .rowBar = kDeterminantOrder,
     .colBar = kDeterminantOrder,
     .layout = &W::UpdateDeterminantTab,
     .loadItem = 1,
     .saveItem = 1,
     .notSquareText = kNotSquareForDeterminant},
    {.grid = &W::StringGrid2,
     .tab = Tab::Transposition,
     .corner = "A",
     .rowBar = kTransposeRows,
     .colBar = kTransposeCols,
     .layout = &W::UpdateTransposeTab,
     .loadItem = 2,
     .saveItem = 2},
    {.grid = &W::StringGrid3,
     .tab = Tab::Transposition,
     .corner = "A(Tr)",
     .rowBar = kTransposeCols,
     .colBar = kTransposeRows,
     .layout = &W::UpdateTransposeTab,
     .loadItem = 0,
     .saveItem = 6},
    {.grid = &W::StringGrid4,
     .tab = Tab::Inverse,
     .corner = "A",
     .rowBar = kInverseOrder,
     .colBar = kInverseOrder,
     .layout = &W::UpdateInverseTab,
     .loadItem = 3,
     .saveItem = 3,
     .notSquareText = kNotSquareForInverse},
    {.grid = &W::StringGrid5,
     .tab = Tab::Inverse,
     .corner = "A(-1)",
     .rowBar = kInverseOrder,
     .colBar = kInverseOrder,
     .layout = &W::UpdateInverseTab,
     .loadItem = 0,
     .saveItem = 7},
    {.grid = &W::StringGrid6,
     .tab = Tab::Product,
     .corner = "A",
     .rowBar = kProductM,
     .colBar = kProductK,
     .layout = &W::UpdateProductTab,
     .loadItem = 4,
     .saveItem = 4},
    {.grid = &W::StringGrid7,
     .tab = Tab::Product,
     .corner = "B",
     .rowBar = kProductK,
     .colBar = kProductQ,
     .layout = &W::UpdateProductTab,
     .loadItem = 5,
     .saveItem = 5},
    {.grid = &W::StringGrid8,
     .tab = Tab::Product,
     .corner = "A*B",
     .rowBar = kProductM,
     .colBar = kProductQ,
     .layout = &W::UpdateProductTab,
     .loadItem = 0,
     .saveItem = 8},
    {.grid = &W::StringGrid9,
     .tab = Tab::System,
     .corner = "A",
     .rowBar = kSystemM,
     .colBar = kSystemN,
     .layout = &W::UpdateSystemTab,
     .loadItem = 6,
     .saveItem = 9},
    {.grid = &W::StringGrid10,
     .tab = Tab::System,
     .corner = "B",
     .rowBar = kSystemM,
     .colBar = kSystemK,
     .layout = &W::UpdateSystemTab,
     .loadItem = 7,
     .saveItem = 10},
    {.grid = &W::StringGrid11,
     .tab = Tab::System,
     .corner = "X",
     .rowBar = kSystemResultRows,
     .colBar = kSystemResultCols,
     .layout = &W::UpdateSystemTab,
     .loadItem = 0,
     .saveItem = 11},
}};

// Compares addresses, not contents, so a grid of another Workspace throws even if its cells are
// equal.
const GridRole& RoleOf(const Workspace& model, const CellGrid& grid)
{
    for (const GridRole& role : kGridRoles)
        if (&(model.*role.grid) == &grid)
            return role;
    throw std::invalid_argument("not a grid of this workspace");
}

const GridRole& RoleOfLoadItem(int item)
{
    // The Input() test keeps the 0 of result grids from counting as a number: item 0 throws
    // instead of finding A(Tr).
    for (const GridRole& role : kGridRoles)
        if (role.Input() && role.loadItem == item)
            return role;
    throw std::out_of_range("no grid has this load item");
}

const GridRole& RoleOfSaveItem(int item)
{
    // Inputs and results alike have a save item, and each number from 1 to 11 occurs once, so no
    // further test is needed.
    for (const GridRole& role : kGridRoles)
        if (role.saveItem == item)
            return role;
    throw std::out_of_range("no grid has this save item");
}

std::string SizeBarHint(const Workspace& model, const SizeBar& bar)
{
    std::string hint = "Liczba";
    std::string lastWhat;
    // For kProductK, grid A matches by columns and B by rows, giving "Liczba kolumn macierzy A i
    // wierszy macierzy B". A bar that no role uses leaves just "Liczba".
    for (const GridRole& role : kGridRoles) {
        const bool rows = &(model.*role.rowBar) == &bar;
        const bool cols = &(model.*role.colBar) == &bar;
        if (!rows && !cols)
            continue;
        // Both flags hold for a square grid, so kInverseOrder gives "Liczba wierszy i kolumn
        // macierzy A i A(-1)".
        const std::string what = rows && cols ? "wierszy i kolumn" : rows ? "wierszy" : "kolumn";
        // Only the previous match is compared: for kProductM the second match is again "wierszy",
        // so just " i A*B" is added.
        if (what == lastWhat)
            hint += std::string(" i ") + role.corner;
        else
            hint += (lastWhat.empty() ? " " : " i ") + what + " macierzy " + role.corner;
        lastWhat = what;
    }
    return hint;
}
