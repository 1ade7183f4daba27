#pragma once

#include "files/language_choice.h"
#include "numbers/display_format.h"

#include <cstdint>
#include <string>

class IniFile;
class Workspace;

// The settings file (where it lies: program_files.h): the five keys of the program's section,
// the restore key and the language in it; the window's place in a section of its own
// (window_placement.h).
inline constexpr char SettingsSection[] = "Ustawienia";
inline constexpr char KeyWersja[] = "Wersja";     // look for a new version at start-up
inline constexpr char KeyWyswWart[] = "WyswWart"; // display mode
inline constexpr char KeyIloscZnk[] = "IloscZnk";
inline constexpr char KeyDokl[] = "Dokl";
inline constexpr char KeyMaxSiz[] = "MaxSiz"; // largest matrix size, of every bar
inline constexpr char KeyJezyk[] = "Jezyk";   // LanguageSetting (language_choice.h)
// Whether the start puts back the matrices the window held when it was last closed.
inline constexpr char KeyPrzywracajMacierze[] = "PrzywracajMacierze";

inline constexpr bool DefaultWersja = true;
inline constexpr std::int32_t DefaultWyswWart = kModeLimit.fallback;
inline constexpr std::int32_t DefaultIloscZnk = kIloscZnkLimit.fallback;
inline constexpr std::int32_t DefaultDokl = kDoklLimit.fallback;
inline constexpr std::int32_t DefaultMaxSiz = 20;
inline constexpr bool DefaultPrzywracajMacierze = true;
// The settings dialog's spinner goes no higher, and a larger value read from the file is cut
// to it: the grids are laid out and every order squared without overflow up to here.
inline constexpr std::int32_t LargestMaxSiz = 32767;

// The display fields keep the lowest 8 bits of what they are given, as a signed byte.
std::int8_t LowByte(std::int32_t value);

// The display fields as the file gives them, not yet clamped: the window's start-up clamps
// them only once the largest size has been read without error.
DisplayFormat ReadDisplayFormat(const IniFile& ini);

// What the settings dialog shows and what its OK applies.
struct SettingsChoice {
    DisplayMode mode = DisplayMode::Automatic; // "Automatyczne", "Dostosowane" or "Ułamki zwykłe"
    int iloscZnk = kIloscZnkLimit.fallback;    // "Ilośc znaków :"
    int dokl = kDoklLimit.fallback;            // "Dokładność :"
    int maxSize = 20;                          // "Max rozmiar macierzy : "
    bool checkVersion = true;                  // the start-up check, as saved in the file
    bool restoreMatrices = true;               // "Przywracaj macierze po uruchomieniu"
    LanguageSetting language = LanguageSetting::Automatic; // "Język", in force after a restart
};

// The values in force in the running program, the start-up check as the file has it, and the
// largest size cut to the spinner's 16 bits.
SettingsChoice ReadSettingsChoice(const Workspace& workspace);

// OK of the settings dialog: the display fields, then the seven bars one by one (each bar that
// moves lays its tab out at once), then the five keys in file order, the restore key and the
// language last. Stops at the first error: a largest size below 2 fails before any bar or key
// changes; a failed write leaves the keys written before it. The settings file's folder is
// created when missing.
void ApplySettingsChoice(Workspace& workspace, const SettingsChoice& choice);
