/*
 * Decides whether a cell text is a number or a fraction and gives its value in one of two
 * readings. The rounded reading goes through TryParseNumber to an Extended; the exact one turns
 * the digits into a Rational. Both follow ScanNumber's grammar with the current DecimalSeparator,
 * and SplitFraction serves both, told by a Reading which test its two parts must pass.
 */
#include "numbers/cell_number.h"

#include "errors.h"
#include "fp_status.h"
#include "numbers/number_scan.h"
#include "numbers/number_text.h"

#include <algorithm>
#include <string_view>

namespace {

// The decimal a scanned number text writes.
Rational DecimalOf(const NumberParts& parts)
{
    std::string digits(parts.integerDigits);
    digits += parts.fractionDigits;
    // The digits are joined without their separator, and the scale puts it back: "12.50E1" gives
    // "1250" with scale 1 - 2 = -1, which is 125.
    return Rational::FromDecimal(parts.negative, digits, parts.Scale());
}

// The exact reading of a number text: the decimal its digits and exponent write.
Rational ExactNumber(std::string_view text)
{
    NumberParts parts;
    if (!ScanNumber(text, DecimalSeparator, parts))
        throw EConvertError("'" + std::string(text) + "' is not a valid number");
    return DecimalOf(parts);
}

// A number text by the grammar alone, whatever its size.
bool IsNumberText(std::string_view text)
{
    NumberParts parts;
    return ScanNumber(text, DecimalSeparator, parts);
}

// Needs a text that has already passed the grammar, since the scan's result is not looked at. A
// lone separator has no digits and counts as zero.
bool IsZeroNumberText(std::string_view text)
{
    NumberParts parts;
    ScanNumber(text, DecimalSeparator, parts);
    return parts.integerDigits.find_first_not_of('0') == std::string_view::npos &&
           parts.fractionDigits.find_first_not_of('0') == std::string_view::npos;
}

// "1E4999" shows the difference: Exact accepts it by its grammar, Rounded refuses it because it
// overflows Extended.
enum class Reading { Rounded, Exact };

// Splits "p/q" into its two number texts, each one the reading accepts; false for anything
// else.
bool SplitFraction(const std::string& text, std::string& p, std::string& q, Reading reading)
{
    const std::size_t slash = text.find('/');
    // Blanks are refused here because ScanNumber would accept them around each part.
    if (slash == std::string::npos || text.find('/', slash + 1) != std::string::npos ||
        text.find(' ') != std::string::npos)
        return false;
    p = text.substr(0, slash);
    q = text.substr(slash + 1);
    const auto accepted = [reading](const std::string& part) {
        return reading == Reading::Exact ? IsNumberText(part) : IsNumber(part);
    };
    // The zero test must come last, as it relies on q being a number text.
    return accepted(p) && accepted(q) && !IsZeroNumberText(q);
}

} // namespace

bool IsFraction(const std::string& text)
{
    std::string p, q;
    return SplitFraction(text, p, q, Reading::Rounded);
}

Extended FractionValue(const std::string& text)
{
    std::string p, q;
    if (!SplitFraction(text, p, q, Reading::Rounded))
        throw EConvertError("'" + text + "' is not a valid fraction");
    const Extended numerator = ParseNumber(p);
    const Extended denominator = ParseNumber(q);
    ClearFpErrors();
    // Volatile makes the quotient be stored before RaiseFpErrors looks at the flags.
    volatile Extended quotient = numerator / denominator;
    RaiseFpErrors();
    return quotient;
}

bool IsCellNumber(const std::string& text)
{
    return IsNumber(text) || IsFraction(text);
}

bool IsExactCellNumber(const std::string& text)
{
    std::string p, q;
    return IsNumberText(text) || SplitFraction(text, p, q, Reading::Exact);
}

std::string LoadedCellText(const std::string* line)
{
    return line && IsCellNumber(*line) ? *line : "0";
}

bool TryCellNumber(const std::string& text, Extended& value)
{
    if (TryParseNumber(text, value))
        return true;
    if (!IsFraction(text))
        return false;
    value = FractionValue(text);
    return true;
}

Rational ExactCellNumber(const std::string& text)
{
    std::string p, q;
    if (!SplitFraction(text, p, q, Reading::Exact))
        return ExactNumber(text);
    // SplitFraction has refused a zero q, so the divisor is not zero.
    return ExactNumber(p) / ExactNumber(q);
}

std::optional<Rational> TryExactCellNumber(const std::string& text)
{
    // A number text is scanned once; only what is not one may be a fraction.
    NumberParts parts;
    if (ScanNumber(text, DecimalSeparator, parts))
        return DecimalOf(parts);
    std::string p, q;
    if (!SplitFraction(text, p, q, Reading::Exact))
        return std::nullopt;
    return ExactNumber(p) / ExactNumber(q);
}

std::string EnteredCellText(const std::string& text)
{
    if (DecimalSeparator == '.' || text.find('.') == std::string::npos || IsCellNumber(text))
        return text;
    std::string local = text;
    // Every point is replaced, so with a "," separator "1.5/2.5" becomes "1,5/2,5", while
    // "1.234.567" still fails and is returned unchanged.
    std::replace(local.begin(), local.end(), '.', DecimalSeparator);
    return IsCellNumber(local) ? local : text;
}
