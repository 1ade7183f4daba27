/*
 * Stores the window's rectangle, maximised flag and tab in one settings section, and fits a
 * rectangle to a set of screens. ReadWindowPlacement returns the rectangle just as stored; fitting
 * is a separate step in KeptOnScreen, which picks a screen with Overlap and settles the position
 * with KeptInside.
 */
#include "files/window_placement.h"

#include "files/ini_file.h"

#include <algorithm>
#include <cstdint>

namespace {

// A value that no key can hold: tells a missing key from any number written.
constexpr std::int32_t kMissing = INT32_MIN;

std::int64_t Overlap(const WindowRect& a, const WindowRect& b)
{
    // Summed in 64 bits, since left + width can exceed an int with numbers read from a file.
    const std::int64_t width =
        std::min<std::int64_t>(std::int64_t{a.left} + a.width, std::int64_t{b.left} + b.width) -
        std::max(a.left, b.left);
    const std::int64_t height =
        std::min<std::int64_t>(std::int64_t{a.top} + a.height, std::int64_t{b.top} + b.height) -
        std::max(a.top, b.top);
    // Both sides must be positive: for rectangles apart in both directions, two negative sides
    // would multiply to a positive area.
    return width > 0 && height > 0 ? width * height : 0;
}

// The start that keeps [start, start + length) inside [low, low + room), or low when it is longer.
int KeptInside(int start, int length, int low, int room)
{
    // With low 0 and room 1920, a length of 400 gives highest 1520, so start 1800 becomes 1520. A
    // length of 2000 gives -80, and the outer max then returns low.
    const std::int64_t highest = std::int64_t{low} + room - length;
    return static_cast<int>(std::max<std::int64_t>(low, std::min<std::int64_t>(start, highest)));
}

} // namespace

WindowPlacement ReadWindowPlacement(const IniFile& ini, int tabCount)
{
    WindowPlacement placement;
    const std::int32_t keys[] = {
        ini.ReadInteger(WindowSection, KeyLewo, kMissing),
        ini.ReadInteger(WindowSection, KeyGora, kMissing),
        ini.ReadInteger(WindowSection, KeySzerokosc, kMissing),
        ini.ReadInteger(WindowSection, KeyWysokosc, kMissing),
    };
    if (std::none_of(std::begin(keys), std::end(keys),
                     [](std::int32_t v) { return v == kMissing; }))
        placement.normal = WindowRect{keys[0], keys[1], keys[2], keys[3]};
    placement.maximised = ini.ReadBool(WindowSection, KeyZmaksymalizowane, false);
    const std::int32_t tab = ini.ReadInteger(WindowSection, KeyZakladka, 0);
    placement.tab = tab >= 0 && tab < tabCount ? tab : 0;
    return placement;
}

void WriteWindowPlacement(IniFile& ini, const WindowPlacement& placement)
{
    if (placement.normal) {
        ini.WriteInteger(WindowSection, KeyLewo, placement.normal->left);
        ini.WriteInteger(WindowSection, KeyGora, placement.normal->top);
        ini.WriteInteger(WindowSection, KeySzerokosc, placement.normal->width);
        ini.WriteInteger(WindowSection, KeyWysokosc, placement.normal->height);
    }
    ini.WriteBool(WindowSection, KeyZmaksymalizowane, placement.maximised);
    ini.WriteInteger(WindowSection, KeyZakladka, placement.tab);
}

WindowRect KeptOnScreen(WindowRect rect, const std::vector<WindowRect>& screens, int minWidth,
                        int minHeight)
{
    rect.width = std::max(rect.width, minWidth);
    rect.height = std::max(rect.height, minHeight);
    if (screens.empty())
        return rect;
    const WindowRect* screen = &screens.front();
    // Starting from 0 with a strict comparison keeps the first screen when none overlaps, and the
    // earlier one on a tie.
    std::int64_t most = 0;
    for (const WindowRect& candidate : screens)
        if (const std::int64_t overlap = Overlap(rect, candidate); overlap > most) {
            most = overlap;
            screen = &candidate;
        }
    // The smallest size wins over the screen: minWidth 1000 on a screen 800 wide gives 1000. Sizes
    // come before positions, because KeptInside needs the final length.
    rect.width = std::max(std::min(rect.width, screen->width), minWidth);
    rect.height = std::max(std::min(rect.height, screen->height), minHeight);
    rect.left = KeptInside(rect.left, rect.width, screen->left, screen->width);
    rect.top = KeptInside(rect.top, rect.height, screen->top, screen->height);
    return rect;
}
