#include "display_format.h"

#include "number_text.h"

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
    return FWyswWart == static_cast<std::int8_t>(DisplayMode::Automatic) ? DisplayMode::Automatic
                                                                         : DisplayMode::Custom;
}

std::string DisplayFormat::FormatResult(Extended value) const
{
    switch (Mode()) {
    case DisplayMode::Automatic:
        return FormatNumber(value, FloatFormat::General, kAutomaticPrecision, 0);
    case DisplayMode::Custom:
        break;
    }
    return FormatNumber(value, FloatFormat::Fixed, FDokl, FIloscZnk);
}
