#pragma once

#include "extended.h"

#include <string>

// Room numbers/: the one number grammar (number_scan), number texts, the exact cell reading,
// the display formats and the locale's decimal separator.
//
// The text form of numbers: what counts as a number in a cell or a file line, and every
// character of a displayed result. The only state is the process-wide decimal separator.

// One byte; set from the user's locale at start-up and on a locale change. Tests set it.
extern char DecimalSeparator;

// Text to Extended by the program's own parse rule. Throws EConvertError
// "'<text>' is not a valid floating point value" on a rejected text. Leaves the caller's
// floating-point environment (status flags and rounding) exactly as it was.
Extended ParseNumber(const std::string& text);

// True when ParseNumber accepts the text, false where it would raise the conversion error.
bool IsNumber(const std::string& text);

// Both at once: true and the value when ParseNumber accepts the text, else false and value
// untouched. Safe on any thread (the only shared state, DecimalSeparator, is read).
bool TryParseNumber(const std::string& text, Extended& value);

// The decimal form of a value, the first step of both display styles.
struct DecimalForm {
    enum class Kind { Finite, Infinity, NaN };
    Kind kind = Kind::Finite;
    int Exponent = 0; // value = 0.d1d2... * 10^Exponent
    bool Negative = false;
    std::string Digits; // 0 to 18 digit characters, never ending in '0'; empty for zero
};

// precision: 2 to 18; decimals: the count D of digits wanted after the decimal point.
DecimalForm MakeDecimalForm(Extended value, int precision, int decimals);

enum class FloatFormat { General, Fixed };

// Never fails: infinities and NaN have texts too.
std::string FormatNumber(Extended value, FloatFormat style, int precision, int digits);
