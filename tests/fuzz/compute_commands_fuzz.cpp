// libFuzzer target: the four compute commands on random cell texts. Byte 0 picks the command,
// bytes 1..3 the sizes (1 to 6), byte 4 the decimal separator and the display mode (the
// exact mode included); the rest,
// split at byte 0xFF, are the texts of the input cells row by row. Checks that a command either
// raises one of the program's errors or leaves every input cell a cell number and every result
// cell filled, and that nothing ever holds a line break.

#include "errors.h"
#include "fuzz_support.h"
#include "numbers/cell_number.h"
#include "numbers/number_text.h"
#include "workspace.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

void Fill(CellGrid& grid, const std::vector<std::string>& texts, std::size_t& next)
{
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 1; c < grid.ColCount(); ++c)
            grid.SetCell(c, r, next < texts.size() ? texts[next++] : std::string());
}

// A cell no number is read as 0 and rewritten; the exact mode also reads numbers too long or
// too large for the rounded reading (1.1E4964), and keeps them as typed.
bool exactMode = false;

void CheckInputs(const CellGrid& grid)
{
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 1; c < grid.ColCount(); ++c) {
            const std::string text = grid.Cell(c, r);
            Require(exactMode ? IsExactCellNumber(text) : IsCellNumber(text),
                    "input cell left unread", text);
        }
}

void CheckCells(const CellGrid& grid, bool filled)
{
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) {
            const std::string text = grid.Cell(c, r);
            Require(text.find_first_of("\r\n") == std::string::npos, "line break", text);
            Require(!filled || r == 0 || c == 0 || !text.empty(), "empty result cell");
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    const int command = data[0] % 4;
    const int a = 1 + data[1] % 6;
    const int b = 1 + data[2] % 6;
    const int c = 1 + data[3] % 6;
    DecimalSeparator = data[4] & 1 ? ',' : '.';
    std::vector<std::string> texts(1);
    for (std::size_t i = 5; i < size; ++i) {
        if (data[i] == 0xFF)
            texts.emplace_back();
        else
            texts.back() += static_cast<char>(data[i]);
    }

    SilentDialogs dialogs;
    Workspace model{dialogs};
    model.Display.FWyswWart = static_cast<std::int8_t>(1 + (data[4] >> 1) % 3);
    model.Display.FIloscZnk = static_cast<std::int8_t>(data[4] % 19);
    model.Display.FDokl = static_cast<std::int8_t>(data[4] % 16);
    exactMode = model.Display.FWyswWart == kExactMode;
    model.LayOutAllTabs();
    std::size_t next = 0;
    try {
        switch (command) {
        case 0:
            model.ScrollBar1.SetPosition(a);
            Fill(model.StringGrid1, texts, next);
            model.BitBtn1Click();
            CheckInputs(model.StringGrid1);
            break;
        case 1:
            model.ScrollBar2.SetPosition(a);
            model.ScrollBar3.SetPosition(b);
            Fill(model.StringGrid2, texts, next);
            model.BitBtn2Click();
            for (int r = 1; r <= b; ++r)
                for (int col = 1; col <= a; ++col)
                    Require(model.StringGrid3.Cell(r, col) == model.StringGrid2.Cell(col, r),
                            "transposed cell");
            break;
        case 2:
            model.ScrollBar4.SetPosition(a);
            Fill(model.StringGrid4, texts, next);
            model.BitBtn3Click();
            CheckInputs(model.StringGrid4);
            CheckCells(model.StringGrid5, dialogs.messages == 0);
            break;
        default:
            model.ScrollBar5.SetPosition(a);
            model.ScrollBar6.SetPosition(b);
            model.ScrollBar7.SetPosition(c);
            Fill(model.StringGrid6, texts, next);
            Fill(model.StringGrid7, texts, next);
            model.BitBtn4Click();
            CheckInputs(model.StringGrid6);
            CheckInputs(model.StringGrid7);
            CheckCells(model.StringGrid8, true);
            break;
        }
    } catch (const EMathError&) {
        // Overflow, division by zero and invalid operations are the commands' own errors.
    }
    for (const CellGrid* grid :
         {&model.StringGrid1, &model.StringGrid2, &model.StringGrid3, &model.StringGrid4,
          &model.StringGrid5, &model.StringGrid6, &model.StringGrid7, &model.StringGrid8})
        CheckCells(*grid, false);
    return 0;
}
