#include "decimal_separator.h"

#include "number_text.h"

#include <QLocale>

void ReadDecimalSeparatorFromLocale()
{
    const QByteArray separator = QLocale::system().decimalPoint().toLocal8Bit();
    DecimalSeparator = separator.size() == 1 ? separator.at(0) : '.';
}
