/*
 * Settles the start-up language from a number in the settings file and a locale name from the
 * environment, joined in StartUpLanguage. The locale decides only while the setting is Automatic.
 */
#include "files/language_choice.h"

#include "files/ini_file.h"
#include "files/settings_file.h"

#include <cstdlib>

Language ChooseLanguage(LanguageSetting setting, std::string_view messagesLocale)
{
    if (setting == LanguageSetting::Polish)
        return Language::Polish;
    if (setting == LanguageSetting::English)
        return Language::English;
    // Cuts territory, codeset and modifier, so "pl_PL.UTF-8" becomes "pl". With no separator the
    // search gives npos and the whole name stays.
    const std::string_view name = messagesLocale.substr(0, messagesLocale.find_first_of("_.@"));
    const bool polish = name.empty() || name == "C" || name == "POSIX" || name == "pl";
    return polish ? Language::Polish : Language::English;
}

std::string MessagesLocaleFromEnvironment()
{
    // A variable that is set but empty is passed over: with LC_ALL="" the next one decides.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return {};
}

LanguageSetting ReadLanguageSetting(const IniFile& ini)
{
    const int value = ini.ReadInteger(SettingsSection, KeyJezyk, 0);
    if (value == static_cast<int>(LanguageSetting::Polish))
        return LanguageSetting::Polish;
    if (value == static_cast<int>(LanguageSetting::English))
        return LanguageSetting::English;
    return LanguageSetting::Automatic;
}

Language StartUpLanguage(const std::string& settingsFile)
{
    return ChooseLanguage(ReadLanguageSetting(IniFile(settingsFile)),
                          MessagesLocaleFromEnvironment());
}
