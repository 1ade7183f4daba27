/*
 * Runs the template scanner with a callback that ignores each digit.
 */
#include "number_scan.h"

bool ScanNumber(std::string_view text, char separator, NumberParts& parts)
{
    return ScanNumber(text, separator, parts, [](char) {});
}
