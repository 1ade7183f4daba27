#include "number_scan.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

class Cursor {
public:
    explicit Cursor(std::string_view text) : m_p(text.data()), m_end(text.data() + text.size()) {}

    bool AtEnd() const { return m_p == m_end; }
    bool Next(char c) const { return m_p < m_end && *m_p == c; }
    bool NextIsDigit() const { return m_p < m_end && IsDigit(*m_p); }

    bool Take(char c)
    {
        if (!Next(c))
            return false;
        ++m_p;
        return true;
    }

    char TakeAny() { return *m_p++; }

    void SkipBlanks()
    {
        while (Take(' ')) {
        }
    }

    // Optional '+' or '-'; true for '-'.
    bool TakeSign() { return !Take('+') && Take('-'); }

    std::string_view TakeDigits()
    {
        const char* start = m_p;
        while (NextIsDigit())
            ++m_p;
        return {start, static_cast<std::size_t>(m_p - start)};
    }

private:
    const char* m_p;
    const char* m_end;
};

} // namespace

bool ScanNumber(std::string_view text, char separator, NumberParts& parts)
{
    Cursor cursor(text);
    cursor.SkipBlanks();
    parts.negative = cursor.TakeSign();
    parts.integerDigits = cursor.TakeDigits();
    const bool hasSeparator = cursor.Take(separator);
    parts.fractionDigits = hasSeparator ? cursor.TakeDigits() : std::string_view();
    if (parts.integerDigits.empty() && !hasSeparator)
        return false;

    parts.exponent = 0;
    if (cursor.Take('E') || cursor.Take('e')) {
        const bool exponentNegative = cursor.TakeSign();
        while (parts.exponent < kExponentReadCap && cursor.NextIsDigit())
            parts.exponent = parts.exponent * 10 + (cursor.TakeAny() - '0');
        if (exponentNegative)
            parts.exponent = -parts.exponent;
    }

    cursor.SkipBlanks();
    return cursor.AtEnd();
}
