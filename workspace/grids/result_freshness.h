#pragma once

// Room grids/: which tabs' shown results no longer match the inputs they came from.

#include "grids/cell_grid.h"
#include "grids/grid_roles.h"
#include "texts.h"

#include <map>
#include <string>
#include <vector>

// How an out-of-date result explains its grey.
inline constexpr char kOutOfDateText[] =
    TR_TEXT("Tabulon", "Wynik dotyczy poprzednich danych – oblicz ponownie");

// The sizes and the stored value texts of a tab's input grids (kGridRoles), as one comparable
// record. Empty cells are not in it, so it costs what the grids store, not their area.
struct TabInputs {
    std::vector<GridShape> shapes;
    std::vector<std::vector<CellGrid::StoredText>> texts;
};
TabInputs InputPrint(const Workspace& model, Tab tab);
// Whether the tab's input grids hold exactly that record now; compared in place, nothing copied.
bool InputsAre(const Workspace& model, Tab tab, const TabInputs& print);

// A tab's results are out of date from the moment an input of the tab differs from what they
// were computed from, or a compute command of the tab fails or is cancelled, until the next
// successful compute. Comparing with the inputs (not counting edits) lets an undo that puts
// the inputs back make the results current again.
class ResultFreshness {
public:
    void Written(Tab tab, TabInputs inputs);
    void Unfinished(Tab tab);
    bool OutOfDate(Tab tab, const Workspace& model) const;

private:
    struct Source {
        TabInputs inputs;
        bool unfinished = false;
    };
    std::map<Tab, Source> m_sources; // a tab missing has shown no result yet
};
