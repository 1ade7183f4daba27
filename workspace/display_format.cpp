/*
 * Formats a computed value as text by the display settings: Mode maps the raw setting to a mode
 * and FormatResult switches on it, while Clamp is a separate step that neither calls.
 */
#include "display_format.h"

#include "number_text.h"

namespace {

std::int8_t Clamped(std::int8_t value, DisplayLimit limit)
{
    // An out-of-range value becomes the fallback, not the nearest bound.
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
    // Exact takes the same fixed format as Custom here.
    case DisplayMode::Exact:
        break;
    }
    return FormatNumber(value, FloatFormat::Fixed, FDokl, FIloscZnk);
}
