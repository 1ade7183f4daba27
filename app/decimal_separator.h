#pragma once

class QLocale;

// The separator a locale writes between the integer and fractional part, as one byte of the
// system code page; "." when it takes more than one byte there.
char DecimalSeparatorOf(const QLocale& locale);

// Sets the process-wide decimal separator from the user's locale.
void ReadDecimalSeparatorFromLocale();
