/*
 * Reduces a locale's decimal point to one byte and stores the system locale's in the global
 * DecimalSeparator.
 */
#include "decimal_separator.h"

#include "number_text.h"

#include <QLocale>

char DecimalSeparatorOf(const QLocale& locale)
{
    const QByteArray separator = locale.decimalPoint().toLocal8Bit();
    return separator.size() == 1 ? separator.at(0) : '.';
}

void ReadDecimalSeparatorFromLocale()
{
    DecimalSeparator = DecimalSeparatorOf(QLocale::system());
}
