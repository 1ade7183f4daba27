#pragma once

// How a computed value is written: the display mode and its two custom values. They are kept as
// signed bytes because the settings file hands over the lowest 8 bits of what it holds; this is
// the one home of what they mean, their limits and the start-up clamp.

#include "extended.h"

#include <cstdint>
#include <string>

class Rational;

// Numbered as FWyswWart and the settings file number them. A new mode goes before Last and
// moves Last; the start-up clamp, the settings dialog and the file then accept it.
enum class DisplayMode : std::int8_t {
    Automatic = 1, // general style, kAutomaticPrecision significant digits
    Custom = 2,    // fixed style with the two custom values
    Exact = 3,     // exact fractions, written by the exact commands
    Last = Exact,
};

// FWyswWart of the mode whose results are exact fractions.
inline constexpr std::int8_t kExactMode = static_cast<std::int8_t>(DisplayMode::Exact);

// The range a value keeps from the settings dialog, and what a value outside it becomes at
// start-up.
struct DisplayLimit {
    std::int8_t min;
    std::int8_t max;
    std::int8_t fallback;

    constexpr bool Holds(int value) const { return value >= min && value <= max; }
};

inline constexpr DisplayLimit kModeLimit{1, static_cast<std::int8_t>(DisplayMode::Last), 1};
inline constexpr DisplayLimit kIloscZnkLimit{0, 18, 18}; // figures after the separator
inline constexpr DisplayLimit kDoklLimit{0, 15, 15};     // significant digits
inline constexpr int kAutomaticPrecision = 15;

// FIloscZnk and FDokl are named after their settings keys, IloscZnk and Dokl, as are the labels
// over their spinners ("Ilośc znaków :", "Dokładność :"), so that key, label and field read
// alike. What they do is FormatResult's: FIloscZnk counts the figures after the separator, FDokl
// the significant digits. The dialog's fixed hints have it the other way round: the one on
// "Ilośc znaków" speaks of a number's whole length, the one on "Dokładność" of the figures after
// the comma. The hints are the program's own texts and stay word for word; the effect is as here.
struct DisplayFormat {
    std::int8_t FWyswWart = 0; // a DisplayMode, or any byte when start-up stopped early
    std::int8_t FIloscZnk = 0; // figures after the separator
    std::int8_t FDokl = 0;     // significant digits

    // The start-up rule: each field outside its limit becomes its fallback.
    void Clamp();

    // Automatic, Exact, or Custom for any other byte FWyswWart holds.
    DisplayMode Mode() const;

    // The result text of a value in this format. Every mode but Automatic writes the custom
    // fixed format here; the exact commands write their fractions themselves.
    std::string FormatResult(Extended value) const;
};

// The automatic-format value of a result the exact mode wrote, where that tells the user more
// than the text itself (a fraction, or an integer of more than 15 digits); else "". Leaves the
// caller's floating-point flags as they were: a hint is no command.
std::string AutomaticHint(const std::string& resultText);
// An exact value rounded once and written in the automatic format; the caller's floating-point
// flags stay as they were.
std::string AutomaticText(const Rational& value);
