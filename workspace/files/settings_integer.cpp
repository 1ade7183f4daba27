/*
 * Parses an integer from a settings value: leading spaces, an optional sign, then decimal digits
 * or hexadecimal ones after "$", "x" or "0x". ParseSettingsInteger strips the sign and prefix and
 * leaves the digits to ParseHex or ParseDecimal. Anything left over, trailing blanks included,
 * gives no value.
 */
#include "files/settings_integer.h"

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::uint32_t> ParseHex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(d);
        // Checked after each digit, so value stays below 2^36 and cannot overflow its 64 bits
        // however long the text is.
        if (value > 0xFFFFFFFFu) // leading zeros are fine, a 33rd bit is not
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<std::int32_t> ParseDecimal(std::string_view digits, bool negative)
{
    if (digits.empty())
        return std::nullopt;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit)
            return std::nullopt;
    }
    const auto magnitude = static_cast<std::uint32_t>(value);
    // Negating as unsigned avoids signed overflow for 2147483648, which has no positive int32_t.
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

} // namespace

std::optional<std::int32_t> ParseSettingsInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::string_view rest = text.substr(i);

    // "$1F", "x1F" and "0x1F" all give 31, while a lone "0" keeps prefix 0 and is read as decimal.
    std::size_t prefix = 0;
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X'))
        prefix = 1;
    else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
        prefix = 2;
    if (prefix == 0)
        return ParseDecimal(rest, negative);

    // All 32 bits may be used: "$FFFFFFFF" reads as -1, and "-$FFFFFFFF" as 1.
    const auto bits = ParseHex(rest.substr(prefix));
    if (!bits)
        return std::nullopt;
    // The sign applies to the bits already read as signed, wrapping as 32-bit arithmetic does.
    return static_cast<std::int32_t>(negative ? 0u - *bits : *bits);
}
