#include "grids/zeroed_cells.h"

#include "grids/cell_grid.h"
#include "texts.h"

#include <cstddef>

namespace {

// Every name fits the foot line of a window of the designed size up to this many cells.
constexpr std::size_t kAllNamedUpTo = 2;
constexpr std::size_t kNamedBeforeCount = 1;

std::string CellName(const ZeroedCell& cell)
{
    return cell.grid->Cell(0, 0) + "(" + std::to_string(cell.row) + "," + std::to_string(cell.col) +
           ")";
}

// "i 2 inne", "i 5 innych", "i 22 inne", "i 12 innych": the Polish plural after a count of two
// or more.
std::string OthersText(std::size_t count)
{
    const std::size_t ones = count % 10;
    const std::size_t tens = count % 100 / 10;
    const bool few = ones >= 2 && ones <= 4 && tens != 1;
    return Tr(few ? TR_TEXT("Tabulon", "%1 inne") : TR_TEXT("Tabulon", "%1 innych"),
              {std::to_string(count)});
}

} // namespace

std::string ZeroedCellsText(const std::vector<ZeroedCell>& cells)
{
    if (cells.empty())
        return {};
    if (cells.size() == 1)
        return Tr(TR_TEXT("Tabulon", "Komórka %1 nie zawierała liczby – przyjęto 0."),
                  {CellName(cells[0])});
    const std::size_t named = cells.size() <= kAllNamedUpTo ? cells.size() : kNamedBeforeCount;
    std::vector<std::string> items;
    for (std::size_t i = 0; i < named; ++i)
        items.push_back(CellName(cells[i]));
    if (named < cells.size())
        items.push_back(OthersText(cells.size() - named));
    std::string list = items[0];
    for (std::size_t i = 1; i + 1 < items.size(); ++i)
        list += ", " + items[i];
    return Tr(TR_TEXT("Tabulon", "Komórki %1 i %2 nie zawierały liczb – przyjęto 0."),
              {list, items.back()});
}
