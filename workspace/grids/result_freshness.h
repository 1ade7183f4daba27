#pragma once

// Room grids/: which tabs' shown results no longer match the inputs they came from.

#include "grids/grid_roles.h"
#include "texts.h"

#include <map>
#include <string>
#include <vector>

// How an out-of-date result explains its grey.
inline constexpr char kOutOfDateText[] =
    TR_TEXT("Tabulon", "Wynik dotyczy poprzednich danych – oblicz ponownie");

// The sizes and value texts of a tab's input grids (kGridRoles), as one comparable record.
std::vector<std::string> InputPrint(const Workspace& model, Tab tab);

// A tab's results are out of date from the moment an input of the tab differs from what they
// were computed from, or a compute command of the tab fails or is cancelled, until the next
// successful compute. Comparing with the inputs (not counting edits) lets an undo that puts
// the inputs back make the results current again.
class ResultFreshness {
public:
    void Written(Tab tab, std::vector<std::string> inputs);
    void Unfinished(Tab tab);
    bool OutOfDate(Tab tab, const std::vector<std::string>& inputs) const;

private:
    struct Source {
        std::vector<std::string> inputs;
        bool unfinished = false;
    };
    std::map<Tab, Source> m_sources; // a tab missing has shown no result yet
};
