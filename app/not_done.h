/*
 * Holds the phrases that callers pass to Guarded as notDone, or that NotDoneOfEvent picks for a
 * user's event. Guarded uses them only when memory runs out: OutOfMemoryText translates the phrase
 * and puts it in place of %1. The constants hold the Polish source text, so the language is
 * settled when the message is built.
 */
#pragma once

#include "texts.h"

// What each action of the window names when it runs out of memory and is taken back: the box
// reads "Za mało pamięci: <text>; macierze pozostały bez zmian." (handler_guard.h).
namespace NotDone {
// A phrase lands between a colon and a semicolon, so it starts in lower case and has no full stop.
inline constexpr char kCellEdit[] = TR_TEXT("Tabulon", "nie zapisano zmiany komórki");
inline constexpr char kPaste[] = TR_TEXT("Tabulon", "nie wklejono tekstu");
inline constexpr char kClearCells[] = TR_TEXT("Tabulon", "nie wyczyszczono komórek");
inline constexpr char kCopyCells[] = TR_TEXT("Tabulon", "nie skopiowano komórek");
inline constexpr char kCopyResult[] = TR_TEXT("Tabulon", "nie skopiowano wyniku");
inline constexpr char kLoad[] = TR_TEXT("Tabulon", "nie wczytano pliku");
inline constexpr char kSave[] = TR_TEXT("Tabulon", "nie zapisano pliku");
inline constexpr char kTransfer[] = TR_TEXT("Tabulon", "nie przeniesiono wartości macierzy");
inline constexpr char kClearMatrix[] = TR_TEXT("Tabulon", "nie wyczyszczono macierzy");
inline constexpr char kUndo[] = TR_TEXT("Tabulon", "nie cofnięto zmiany");
inline constexpr char kRedo[] = TR_TEXT("Tabulon", "nie przywrócono zmiany");
inline constexpr char kResize[] = TR_TEXT("Tabulon", "nie zmieniono rozmiaru macierzy");
// Shared by the six compute buttons of the window.
inline constexpr char kCompute[] = TR_TEXT("Tabulon", "nie obliczono wyniku");
inline constexpr char kSteps[] = TR_TEXT("Tabulon", "nie pokazano kroków obliczeń");
inline constexpr char kCopySteps[] = TR_TEXT("Tabulon", "nie skopiowano kroków obliczeń");
inline constexpr char kSaveSteps[] = TR_TEXT("Tabulon", "nie zapisano kroków obliczeń");
inline constexpr char kPrintSteps[] = TR_TEXT("Tabulon", "nie wydrukowano kroków obliczeń");
inline constexpr char kSettings[] = TR_TEXT("Tabulon", "nie zapisano ustawień");
inline constexpr char kOpenWindow[] = TR_TEXT("Tabulon", "nie otwarto okna");
inline constexpr char kOpenMenu[] = TR_TEXT("Tabulon", "nie otwarto menu");
// NotDoneOfEvent returns this phrase, the three after it and kOpenMenu. They name the kind of
// input, because at that level the action it would have led to is not known.
inline constexpr char kKey[] = TR_TEXT("Tabulon", "nie obsłużono klawisza");
inline constexpr char kMouse[] = TR_TEXT("Tabulon", "nie obsłużono myszy");
inline constexpr char kDrop[] = TR_TEXT("Tabulon", "nie przyjęto upuszczonych danych");
inline constexpr char kToolTip[] = TR_TEXT("Tabulon", "nie pokazano podpowiedzi");
inline constexpr char kMoveFocus[] = TR_TEXT("Tabulon", "nie przeniesiono fokusu");
// Passed by FormCreate, which runs before the window is shown.
inline constexpr char kStart[] = TR_TEXT("Tabulon", "nie wczytano ustawień i macierzy");
inline constexpr char kKeepSession[] =
    TR_TEXT("Tabulon", "nie zachowano macierzy i położenia okna");
} // namespace NotDone
