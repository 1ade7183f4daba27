#pragma once

// Room grids/: the cell grids, the size bars, the cells read as "0", and this table that ties
// them to the tabs.
//
// What each grid is: the tab that holds it, the name in its corner, the size bars
// that give its rows and columns, the layout routine that draws it, the menu items that load
// and save it. Every list that needs part of this (file items, paste targets, clears, the
// transfers' bars and checks, corner texts, the layouts, the window's input grids and drops,
// the command line's set-up) reads it here: a new grid is one row of kGridRoles, plus its
// Workspace members and its widgets.

#include <array>
#include <cstddef>
#include <string>

class CellGrid;
class SizeBar;
class Workspace;

// The main window's pages, numbered as the page control counts them.
enum class Tab { Determinant = 0, Transposition = 1, Inverse = 2, Product = 3, System = 4 };

// A matrix size in value cells; the grid has one more row and column for its headers.
struct GridShape {
    int rows = 0;
    int cols = 0;
    bool operator==(const GridShape&) const = default;
};

struct GridRole {
    CellGrid Workspace::*grid;
    Tab tab;
    const char* corner;         // the name in the top-left cell
    SizeBar Workspace::*rowBar; // a square grid has one bar for both
    SizeBar Workspace::*colBar;
    void (Workspace::*layout)(); // its tab's layout routine
    // Numbers of its "Wczytaj" and "Zapisz" menu items; the "Wyczyść" items are numbered as the
    // load items. Only an input grid has a load item.
    int loadItem;
    int saveItem;
    // A square input grid: why a transfer refuses a matrix that is not square.
    const char* notSquareText = nullptr;

    // Typed, pasted, dropped, loaded and cleared by the user; the others are written by the
    // compute commands only.
    bool Input() const { return loadItem != 0; }
    bool Square() const { return rowBar == colBar; }
};

inline constexpr std::size_t kGridCount = 11;

// Row i is StringGrid(i + 1).
extern const std::array<GridRole, kGridCount> kGridRoles;

// Throws std::invalid_argument for a grid that is not one of the model's.
const GridRole& RoleOf(const Workspace& model, const CellGrid& grid);
// What a size bar sizes, for its tooltip, from the grids it sizes in table order: "Liczba
// wierszy macierzy A i A*B", "Liczba kolumn macierzy A i wierszy macierzy B".
std::string SizeBarHint(const Workspace& model, const SizeBar& bar);

// Throw std::out_of_range for a number no grid has.
const GridRole& RoleOfLoadItem(int item);
const GridRole& RoleOfSaveItem(int item);
