#include "numbers/cell_number.h"

#include "errors.h"
#include "fp_status.h"
#include "numbers/number_scan.h"
#include "numbers/number_text.h"

#include <algorithm>
#include <string_view>

namespace {

// The exact reading of a number text: the decimal its digits and exponent write.
Rational ExactNumber(std::string_view text)
{
    NumberParts parts;
    if (!ScanNumber(text, DecimalSeparator, parts))
        throw EConvertError("'" + std::string(text) + "' is not a valid number");
    std::string digits(parts.integerDigits);
    digits += parts.fractionDigits;
    return Rational::FromDecimal(parts.negative, digits, parts.Scale());
}

// Splits "p/q" into its two number texts; false for anything else.
bool SplitFraction(const std::string& text, std::string& p, std::string& q)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos || text.find('/', slash + 1) != std::string::npos ||
        text.find(' ') != std::string::npos)
        return false;
    p = text.substr(0, slash);
    q = text.substr(slash + 1);
    return IsNumber(p) && IsNumber(q) && !ExactNumber(q).IsZero();
}

} // namespace

bool IsFraction(const std::string& text)
{
    std::string p, q;
    return SplitFraction(text, p, q);
}

Extended FractionValue(const std::string& text)
{
    std::string p, q;
    if (!SplitFraction(text, p, q))
        throw EConvertError("'" + text + "' is not a valid fraction");
    const Extended numerator = ParseNumber(p);
    const Extended denominator = ParseNumber(q);
    ClearFpErrors();
    volatile Extended quotient = numerator / denominator;
    RaiseFpErrors();
    return quotient;
}

bool IsCellNumber(const std::string& text)
{
    return IsNumber(text) || IsFraction(text);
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
    if (!SplitFraction(text, p, q))
        return ExactNumber(text);
    return ExactNumber(p) / ExactNumber(q);
}

std::string EnteredCellText(const std::string& text)
{
    if (DecimalSeparator == '.' || text.find('.') == std::string::npos || IsCellNumber(text))
        return text;
    std::string local = text;
    std::replace(local.begin(), local.end(), '.', DecimalSeparator);
    return IsCellNumber(local) ? local : text;
}
