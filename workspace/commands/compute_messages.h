#pragma once

#include "texts.h"

// What the compute commands tell the user, shared by the Extended and the exact commands.
inline constexpr char kZeroDeterminantText[] = TR_TEXT(
    "Tabulon",
    "Wyznacznik macierzy jest równy 0\nNie można obliczyć dla tej macierzy macierzy odwrotnej");
inline constexpr char kExactDeterminantText[] =
    TR_TEXT("Tabulon", "Macierz jest stopnia większego niż 15, dlatego jej wyznacznik obliczono "
                       "dokładnie, a wynik zaokrąglono jeden raz.");

#include <cstdint>

// From this many cells a matrix's exact work may take long enough to need the progress path.
inline constexpr int kLongExactCells = 60 * 60;

// Exact arithmetic costs what the numbers' digits cost, not only the order: the exact inverse
// of a 20 x 20 matrix of 10-digit fractions takes seconds, while a 20 x 20 of small integers
// takes milliseconds. The weight is the order times the characters of all cells; from this
// one on (a 60 x 60 of one-digit cells weighs 216000, a 10 x 10 of three-digit ones 4000) the
// work goes the progress path, which still shows nothing when the work ends quickly.
inline constexpr std::uint64_t kLongExactWeight = 20000;

inline bool ExactWorkRunsLong(int order, std::uint64_t cellCharacters)
{
    return static_cast<std::uint64_t>(order) * cellCharacters >= kLongExactWeight;
}
