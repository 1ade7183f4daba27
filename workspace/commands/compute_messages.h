#pragma once

#include "texts.h"

// What the compute commands tell the user, shared by the Extended and the exact commands.
inline constexpr char kZeroDeterminantText[] = TR_TEXT(
    "Tabulon",
    "Wyznacznik macierzy jest równy 0\nNie można obliczyć dla tej macierzy macierzy odwrotnej");
inline constexpr char kExactDeterminantText[] =
    TR_TEXT("Tabulon", "Macierz jest stopnia większego niż 15, dlatego jej wyznacznik obliczono "
                       "dokładnie, a wynik zaokrąglono jeden raz.");

// From this many cells a matrix's exact work may take long enough to need the progress path.
inline constexpr int kLongExactCells = 60 * 60;
