#pragma once

// The decimal separator of the user's locale, the one rule of both front ends: the C
// library's LC_NUMERIC locale as the environment names it now (LC_ALL, then LC_NUMERIC, then
// LANG), read without changing the process's own locale. "." when that locale is not
// installed or its separator takes more than one byte.
char LocaleDecimalSeparator();
