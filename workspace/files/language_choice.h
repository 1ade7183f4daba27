#pragma once

#include <string>
#include <string_view>

class IniFile;

// The language the program speaks, chosen once at start-up (a change applies after a restart).
enum class Language { Polish, English };

// What the settings file's key says; a missing or unknown value is Automatic, so files written
// before the key existed keep working.
enum class LanguageSetting : int { Automatic = 0, Polish = 1, English = 2 };

// The rule: the setting when it names a language; otherwise Polish for a Polish locale and for
// the C/POSIX locale (the program's own language), English for every other locale.
Language ChooseLanguage(LanguageSetting setting, std::string_view messagesLocale);

// The locale that decides messages, as POSIX orders the environment: LC_ALL, then
// LC_MESSAGES, then LANG; empty when none is set.
std::string MessagesLocaleFromEnvironment();

LanguageSetting ReadLanguageSetting(const IniFile& ini);

// Both front ends: the setting in the program's settings file and the environment.
Language StartUpLanguage(const std::string& settingsFile);
