#include "workspace.h"

#include <array>

namespace {

using Grid = CellGrid Workspace::*;
using Bar = SizeBar Workspace::*;
using Layout = void (Workspace::*)();

constexpr char kNotSquareForDeterminant[] =
    "Macierz nie jest macierzą kwadratową\nNie można obliczyć jej wyznacznika.";
constexpr char kNotSquareForInverse[] =
    "Macierz nie jest macierzą kwadratową\nNie można obliczyć postaci odwrotnej dla niej.";

enum Page { Determinant = 0, Transposition = 1, Inverse = 2, Product = 3 };

using W = Workspace;
constexpr Grid SG1 = &W::StringGrid1, SG2 = &W::StringGrid2, SG3 = &W::StringGrid3,
               SG4 = &W::StringGrid4, SG5 = &W::StringGrid5, SG6 = &W::StringGrid6,
               SG7 = &W::StringGrid7, SG8 = &W::StringGrid8;
constexpr Bar SB1 = &W::ScrollBar1, SB2 = &W::ScrollBar2, SB3 = &W::ScrollBar3,
              SB4 = &W::ScrollBar4, SB5 = &W::ScrollBar5, SB6 = &W::ScrollBar6,
              SB7 = &W::ScrollBar7;
constexpr Layout DeterminantTab = &W::UpdateDeterminantTab, TransposeTab = &W::UpdateTransposeTab,
                 InverseTab = &W::UpdateInverseTab, ProductTab = &W::UpdateProductTab;

struct BarCopy {
    Bar target = nullptr;
    Bar source = nullptr; // target <- source
};

// Refuses a source whose two bars differ; no rows means no check.
struct SquareCheck {
    Bar rows = nullptr;
    Bar cols = nullptr;
    const char* message = nullptr;
};

struct TransferRow {
    Grid source;
    Grid target;
    std::array<BarCopy, 2> bars; // set in this order; the second may be empty
    SquareCheck square;
    Layout layout;
    Page page;
};

constexpr SquareCheck D(Bar rows, Bar cols)
{
    return {rows, cols, kNotSquareForDeterminant};
}
constexpr SquareCheck I(Bar rows, Bar cols)
{
    return {rows, cols, kNotSquareForInverse};
}

// Row k is transfer T(k + 1).
const std::array<TransferRow, 29> kTransfers = {{
    {SG1, SG2, {{{SB2, SB1}, {SB3, SB1}}}, {}, TransposeTab, Transposition},
    {SG1, SG4, {{{SB4, SB1}}}, {}, InverseTab, Inverse},
    {SG1, SG6, {{{SB5, SB1}, {SB6, SB1}}}, {}, ProductTab, Product},
    {SG1, SG7, {{{SB5, SB1}, {SB7, SB1}}}, {}, ProductTab, Product},
    {SG2, SG1, {{{SB1, SB2}}}, D(SB2, SB3), DeterminantTab, Determinant},
    {SG2, SG4, {{{SB4, SB2}}}, I(SB2, SB3), InverseTab, Inverse},
    {SG2, SG6, {{{SB5, SB2}, {SB6, SB3}}}, {}, ProductTab, Product},
    {SG2, SG7, {{{SB7, SB2}, {SB5, SB3}}}, {}, ProductTab, Product},
    {SG4, SG1, {{{SB1, SB4}}}, {}, DeterminantTab, Determinant},
    {SG4, SG2, {{{SB2, SB4}, {SB3, SB4}}}, {}, TransposeTab, Transposition},
    {SG4, SG6, {{{SB5, SB4}, {SB6, SB4}}}, {}, ProductTab, Product},
    {SG4, SG7, {{{SB5, SB4}, {SB7, SB4}}}, {}, ProductTab, Product},
    {SG6, SG1, {{{SB1, SB5}}}, D(SB5, SB6), DeterminantTab, Determinant},
    {SG6, SG2, {{{SB2, SB5}, {SB3, SB6}}}, {}, TransposeTab, Transposition},
    {SG6, SG4, {{{SB4, SB5}}}, I(SB5, SB6), InverseTab, Inverse},
    {SG3, SG1, {{{SB1, SB2}}}, D(SB2, SB3), DeterminantTab, Determinant},
    {SG3, SG4, {{{SB4, SB2}}}, I(SB2, SB3), InverseTab, Inverse},
    {SG3, SG6, {{{SB5, SB3}, {SB6, SB2}}}, {}, ProductTab, Product},
    {SG3, SG7, {{{SB7, SB3}, {SB5, SB2}}}, {}, ProductTab, Product},
    {SG5, SG1, {{{SB1, SB4}}}, {}, DeterminantTab, Determinant},
    {SG5, SG2, {{{SB2, SB4}, {SB3, SB4}}}, {}, TransposeTab, Transposition},
    {SG5, SG6, {{{SB5, SB4}, {SB6, SB4}}}, {}, ProductTab, Product},
    {SG5, SG7, {{{SB5, SB4}, {SB7, SB4}}}, {}, ProductTab, Product},
    {SG7, SG1, {{{SB1, SB5}}}, D(SB5, SB7), DeterminantTab, Determinant},
    {SG7, SG2, {{{SB2, SB7}, {SB3, SB5}}}, {}, TransposeTab, Transposition},
    {SG7, SG4, {{{SB4, SB5}}}, I(SB5, SB7), InverseTab, Inverse},
    {SG8, SG1, {{{SB1, SB6}}}, D(SB6, SB7), DeterminantTab, Determinant},
    {SG8, SG2, {{{SB2, SB7}, {SB3, SB6}}}, {}, TransposeTab, Transposition},
    {SG8, SG4, {{{SB4, SB6}}}, I(SB6, SB7), InverseTab, Inverse},
}};

struct ClearRow {
    Grid grid;
    Layout layout;
};

// Row k is clear C(k + 1).
const std::array<ClearRow, 5> kClears = {{
    {SG1, DeterminantTab},
    {SG2, TransposeTab},
    {SG4, InverseTab},
    {SG6, ProductTab},
    {SG7, ProductTab},
}};

} // namespace

void Workspace::Transfer(int number)
{
    const TransferRow& row = kTransfers.at(number - 1);
    const SquareCheck& square = row.square;
    if (square.rows && (this->*square.rows).Position() != (this->*square.cols).Position()) {
        m_dialogs.MessageBox(square.message, Dialogs::Icon::Information);
        return;
    }
    // Each bar re-lays the target tab at once, so the copy below meets the new size.
    for (const BarCopy& copy : row.bars)
        if (copy.target)
            (this->*copy.target).SetPosition((this->*copy.source).Position());

    const CellGrid& source = this->*row.source;
    CellGrid& target = this->*row.target;
    for (int i = 0; i < source.RowCount(); ++i)
        target.AssignRow(i, source.Rows(i));

    // Also when no bar moved: the copied header row brought the source's corner along.
    (this->*row.layout)();
    ActivePageIndex = row.page;
}

void Workspace::ClearMatrix(int number)
{
    const ClearRow& row = kClears.at(number - 1);
    CellGrid& grid = this->*row.grid;
    for (int i = 0; i < grid.RowCount(); ++i)
        grid.ClearRow(i);
    (this->*row.layout)();
}
