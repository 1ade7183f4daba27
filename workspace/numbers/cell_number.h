#pragma once

#include "extended.h"
#include "rational.h"

#include <optional>
#include <string>

// What a cell text is worth as a number. Beyond the texts ParseNumber accepts, a fraction
// "p/q" counts: p and q are number texts without blanks around one '/', q not zero. Cells and
// matrix file lines are read this way in every display mode, so that switching modes never
// turns a user's fractions into "0".

// True for "p/q" as above.
bool IsFraction(const std::string& text);

// A fraction's value: p divided by q in Extended, once; the division's overflow, or its
// division by zero when q is too small for Extended, raises the usual floating-point error.
// The text must pass IsFraction.
Extended FractionValue(const std::string& text);

// True for a text IsNumber accepts or for a fraction.
bool IsCellNumber(const std::string& text);

// True for every text IsCellNumber accepts, and also for number texts (and fractions of them)
// that the rounded reading rejects only for their size: a mantissa of more digits than
// Extended can count (over some 4930), or a value beyond its range. The exact reading has no
// such bound.
bool IsExactCellNumber(const std::string& text);

// The load rule of matrix files: a line that is a cell number is kept, anything else, or a
// missing line (nullptr), becomes "0".
std::string LoadedCellText(const std::string* line);

// What a text typed or pasted into a cell is stored as. Where the decimal separator is not
// ".", a text that is no number as given but is one with its "." read as the separator is
// written with the separator: the numeric keypad's point, or a number copied from a program
// that writes points, means what the user sees. Anything else is kept as given, so a "," in a
// "." locale stays (it may group thousands) and is read as no number.
std::string EnteredCellText(const std::string& text);

// Both at once for any cell text: true and the value of a number or a fraction, else false and
// value untouched. Safe on any thread.
bool TryCellNumber(const std::string& text, Extended& value);

// The exact value of a cell number: the decimal a number text writes (0.1 is 1/10, 1E-400 is
// 10^-400, not 0), or the exact quotient of a fraction. The text must pass IsExactCellNumber.
Rational ExactCellNumber(const std::string& text);
// Both at once: the exact value, or nothing when the text fails IsExactCellNumber.
std::optional<Rational> TryExactCellNumber(const std::string& text);
