#pragma once

#include "numbers/number_text.h"

// The decimal separator a test reads with, for the life of the object; the one before comes
// back after it.
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char separator) : m_previous(DecimalSeparator)
    {
        DecimalSeparator = separator;
    }
    ~ScopedDecimalSeparator() { DecimalSeparator = m_previous; }
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    char m_previous;
};
