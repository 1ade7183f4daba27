#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The texts a user reads. Each is written once, in Polish (its source), and marked where it is
// written so that the translation tools collect it into the one table the front ends load:
//     TR_TEXT("Tabulon", "Program używa ustawień domyślnych.")
// The first argument is the table's context and is always "Tabulon" in the Qt-free code (a
// test holds it to that). Nothing here knows Qt: the front end that picked a language lends
// its lookup through UseTextTable, and without one every text stays Polish.
#define TR_TEXT(context, source) source

// Looks a source text up in the chosen language; returns UTF-8.
using TextTable = std::string (*)(const char* source);

// Set once, before any text is built; nullptr goes back to the Polish sources.
void UseTextTable(TextTable table);

// The text in the chosen language.
std::string Tr(const char* source);

// The same, with its placeholders %1 ... %9 replaced by args in one pass, so an argument that
// itself holds "%2" stays as it is. A translation may put the placeholders in another order.
std::string Tr(const char* source, std::initializer_list<std::string_view> args);

// The substitution alone, for a text that was already looked up.
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> args);
