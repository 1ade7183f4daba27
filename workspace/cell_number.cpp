/*
 * Reads a cell text as a plain number or as a fraction "p/q", either rounded to an Extended or
 * exactly as a Rational. SplitFraction decides for all callers what a fraction is, so the two
 * readings accept the same ones. AutomaticHint goes the other way and turns an exact result text
 * into a short rounded one.
 */
#include "cell_number.h"

#include "errors.h"
#include "fp_status.h"
#include "number_text.h"

#include <cfenv>
#include <cstdint>
#include <string_view>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits, sign and decimal exponent of a text ParseNumber accepts, read by the same rule
// (blanks around, one sign, the decimal separator, an exponent read up to 500) but kept exact.
Rational ExactNumber(std::string_view text)
{
    // Nothing is validated here: reading stops at the first character that does not fit and the
    // rest is ignored, so the caller must have checked the text.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string digits;
    while (i < text.size() && IsDigit(text[i]))
        digits += text[i++];
    // With a point as separator, "1.25E3" gives digits "125", two fraction digits and exponent 3,
    // that is 125 · 10^(3 - 2) = 1250.
    std::int64_t fractionDigits = 0;
    if (i < text.size() && text[i] == DecimalSeparator) {
        ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++fractionDigits)
            digits += text[i];
    }
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            exponentNegative = text[i++] == '-';
        // The limit is tested before each digit, so the exponent can pass 500 but not 4999:
        // "12345" stops at 1234. This keeps the power of ten bounded however many digits are
        // typed.
        while (i < text.size() && IsDigit(text[i]) && exponent < 500)
            exponent = exponent * 10 + (text[i++] - '0');
        if (exponentNegative)
            exponent = -exponent;
    }
    return Rational::FromDecimal(negative, digits, exponent - fractionDigits);
}

// Splits "p/q" into its two number texts; false for anything else.
bool SplitFraction(const std::string& text, std::string& p, std::string& q)
{
    // Exactly one slash and no blank anywhere, although a plain number may have blanks around it.
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos || text.find('/', slash + 1) != std::string::npos ||
        text.find(' ') != std::string::npos)
        return false;
    p = text.substr(0, slash);
    q = text.substr(slash + 1);
    // p and q are filled even when this is false. Refusing a zero q here is what lets the callers
    // divide without a test of their own.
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
    // Clearing after both parses leaves only the division's own flags for RaiseFpErrors; volatile
    // keeps the division between the two calls.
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
    // A missing line (null) and a line that is no number both load as "0".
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

std::string AutomaticHint(const std::string& resultText)
{
    const bool fraction = resultText.find('/') != std::string::npos;
    const bool longInteger =
        resultText.size() > 15 && resultText.find_first_not_of("-0123456789") == std::string::npos;
    // The character test above would let a misplaced minus through, as in "12-34"; IsCellNumber
    // rejects it. An integer of 15 characters gets no hint, one of 16 does.
    if ((!fraction && !longInteger) || !IsCellNumber(resultText))
        return "";
    // A hint is no command: its rounding must leave no flag behind.
    std::fenv_t saved;
    std::feholdexcept(&saved);
    const Extended value = ExactCellNumber(resultText).Rounded();
    std::string text = FormatNumber(value, FloatFormat::General, 15, 0);
    // Puts back the flags as they stood before feholdexcept and drops those raised in between.
    std::fesetenv(&saved);
    return text;
}
