#pragma once

// Room files/: where the main window was when it closed, kept in a section of its own in the
// settings file, and where it opens again.

#include <optional>
#include <vector>

class IniFile;

inline constexpr char WindowSection[] = "Okno";
inline constexpr char KeyLewo[] = "Lewo"; // the window's client area on the desktop
inline constexpr char KeyGora[] = "Gora";
inline constexpr char KeySzerokosc[] = "Szerokosc";
inline constexpr char KeyWysokosc[] = "Wysokosc";
inline constexpr char KeyZmaksymalizowane[] = "Zmaksymalizowane";
inline constexpr char KeyZakladka[] = "Zakladka"; // the current tab, counted from 0

struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowRect&) const = default;
};

struct WindowPlacement {
    // The size and place of the window when it is not maximised; none for the designed size at
    // the window manager's place.
    std::optional<WindowRect> normal;
    bool maximised = false;
    int tab = 0;

    bool operator==(const WindowPlacement&) const = default;
};

// The section as written. A file without it, or with any of the four place keys missing or not
// a number, gives no place; a tab outside 0 .. tabCount - 1 gives the first tab.
WindowPlacement ReadWindowPlacement(const IniFile& ini, int tabCount);
void WriteWindowPlacement(IniFile& ini, const WindowPlacement& placement);

// The place kept on a screen: at least the smallest size, at most the size of the screen it is
// moved to, and wholly on the screen it overlaps most (the first screen when it overlaps none).
// `screens` are the screens' available areas; with none the rect is only sized.
WindowRect KeptOnScreen(WindowRect rect, const std::vector<WindowRect>& screens, int minWidth,
                        int minHeight);
