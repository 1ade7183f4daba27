#pragma once

#include <cstdint>
#include <string_view>

// The grammar of a number text, the one both readers follow: the rounded reading (number_text.h)
// and the exact one (cell_number.h). Blanks, one optional sign, digits with at most one decimal
// separator (a digit or the separator at least), an optional exponent 'E' or 'e' with its own
// optional sign and digits, blanks.

// An exponent's digits are read until its value reaches this; a digit after that leaves the text
// unread to its end, so it is no number. The largest exponent a number text can carry is
// therefore 4999, far beyond what Extended holds either way.
inline constexpr int kExponentReadCap = 500;

// A number text taken apart, its spans pointing into the text scanned.
struct NumberParts {
    bool negative = false;
    std::string_view integerDigits;  // before the separator; may be empty
    std::string_view fractionDigits; // after it; may be empty
    int exponent = 0;                // as written, signed

    // The power of ten that the digits, read as one integer, are multiplied by. 64 bits: a
    // hostile text may hold more fraction digits than an int counts.
    std::int64_t Scale() const
    {
        return exponent - static_cast<std::int64_t>(fractionDigits.size());
    }
};

// True and the parts when the whole text is a number text with this decimal separator; false,
// parts unspecified, for anything else.
bool ScanNumber(std::string_view text, char separator, NumberParts& parts);

// The same, calling onDigit(digit) for each digit of the mantissa as it is read, integer part
// first: a reader that works as it goes needs no second pass over the digits.
template <typename OnDigit>
bool ScanNumber(std::string_view text, char separator, NumberParts& parts, OnDigit&& onDigit)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    auto isDigit = [&p, end] { return p < end && *p >= '0' && *p <= '9'; };
    auto digits = [&] {
        const char* start = p;
        for (; isDigit(); ++p)
            onDigit(*p);
        return std::string_view(start, static_cast<std::size_t>(p - start));
    };
    auto sign = [&p, end] {
        if (p == end || (*p != '+' && *p != '-'))
            return false;
        return *p++ == '-';
    };
    while (p < end && *p == ' ')
        ++p;
    parts.negative = sign();
    parts.integerDigits = digits();
    const bool hasSeparator = p < end && *p == separator;
    if (hasSeparator)
        ++p;
    parts.fractionDigits = hasSeparator ? digits() : std::string_view();
    if (parts.integerDigits.empty() && !hasSeparator)
        return false;

    parts.exponent = 0;
    if (p < end && (*p == 'E' || *p == 'e')) {
        ++p;
        const bool exponentNegative = sign();
        for (; parts.exponent < kExponentReadCap && isDigit(); ++p)
            parts.exponent = parts.exponent * 10 + (*p - '0');
        if (exponentNegative)
            parts.exponent = -parts.exponent;
    }
    while (p < end && *p == ' ')
        ++p;
    return p == end;
}
