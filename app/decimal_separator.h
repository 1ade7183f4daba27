#pragma once

// Sets the process-wide decimal separator from the user's locale: its one-byte separator,
// or "." when the locale's separator is longer than one byte.
void ReadDecimalSeparatorFromLocale();
