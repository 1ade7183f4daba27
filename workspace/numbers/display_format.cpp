/*
 * Writes computed values as text in the chosen mode and gives exact results a decimal hint.
 * FormatResult picks the style through Mode, while AutomaticHint parses an exact result back into
 * a Rational and hands it to AutomaticText.
 */
#include "numbers/display_format.h"

#include "numbers/cell_number.h"
#include "numbers/number_text.h"

#include <cfenv>

namespace {

std::int8_t Clamped(std::int8_t value, DisplayLimit limit)
{
    return limit.Holds(value) ? value : limit.fallback;
}

} // namespace

void DisplayFormat::Clamp()
{
    FWyswWart = Clamped(FWyswWart, kModeLimit);
    FIloscZnk = Clamped(FIloscZnk, kIloscZnkLimit);
    FDokl = Clamped(FDokl, kDoklLimit);
}

DisplayMode DisplayFormat::Mode() const
{
    switch (FWyswWart) {
    case static_cast<std::int8_t>(DisplayMode::Automatic):
        return DisplayMode::Automatic;
    case static_cast<std::int8_t>(DisplayMode::Exact):
        return DisplayMode::Exact;
    // A byte such as 0 or 7 lands here until Clamp turns it into 1, Automatic.
    default:
        return DisplayMode::Custom;
    }
}

std::string DisplayFormat::FormatResult(Extended value) const
{
    switch (Mode()) {
    case DisplayMode::Automatic:
        return FormatNumber(value, FloatFormat::General, kAutomaticPrecision, 0);
    case DisplayMode::Custom:
    case DisplayMode::Exact:
        break;
    }
    // FormatNumber raises a precision below 2 to 2, so FDokl 0 and 1 write the same text.
    return FormatNumber(value, FloatFormat::Fixed, FDokl, FIloscZnk);
}

std::string AutomaticHint(const std::string& resultText)
{
    const bool fraction = resultText.find('/') != std::string::npos;
    const bool longInteger =
        resultText.size() > 15 && resultText.find_first_not_of("-0123456789") == std::string::npos;
    // The character test alone would admit a minus in the middle; IsCellNumber rejects that and
    // ensures ExactCellNumber's precondition.
    if ((!fraction && !longInteger) || !IsCellNumber(resultText))
        return "";
    return AutomaticText(ExactCellNumber(resultText));
}

std::string AutomaticText(const Rational& value)
{
    // Rounding and formatting may set flags; restoring the saved environment drops them.
    std::fenv_t saved;
    std::feholdexcept(&saved);
    std::string text = FormatNumber(value.Rounded(), FloatFormat::General, kAutomaticPrecision, 0);
    std::fesetenv(&saved);
    return text;
}
