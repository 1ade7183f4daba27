#include "locale_separator.h"

#include <langinfo.h>
#include <locale.h>

char LocaleDecimalSeparator()
{
    // The process keeps the "C" locale's number functions; only the separator is asked for.
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale)
        return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    const char separator = radix && radix[0] && !radix[1] ? radix[0] : '.';
    freelocale(locale);
    return separator;
}
