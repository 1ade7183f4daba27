/*
 * Checks how the interface language is picked from a setting and a locale name, how that name is
 * read from the environment, and how texts are translated and their placeholders filled.
 * Environment variables and the text table outlive a single test, so the tests that change them
 * put them back before they end.
 */
#include "files/language_choice.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(LanguageChoice, AutomaticFollowsTheLocalePolishForPolishAndC)
{
    // The part before the region or encoding must match as a whole: "plt_XX" starts with "pl" and
    // "Cs_CZ" with "C", yet both give English. An empty locale counts as Polish.
    const struct {
        const char* locale;
        Language language;
    } cases[] = {
        {"pl_PL.UTF-8", Language::Polish},
        {"pl_PL", Language::Polish},
        {"pl", Language::Polish},
        {"pl_PL.ISO-8859-2@euro", Language::Polish},
        {"C", Language::Polish},
        {"C.UTF-8", Language::Polish},
        {"POSIX", Language::Polish},
        {"", Language::Polish},
        {"en_US.UTF-8", Language::English},
        {"en_GB", Language::English},
        {"de_DE.UTF-8", Language::English},
        {"plt_XX", Language::English},
        {"Cs_CZ", Language::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseLanguage(LanguageSetting::Automatic, c.locale), c.language) << c.locale;
}

TEST(LanguageChoice, AnExplicitSettingOverridesTheLocale)
{
    EXPECT_EQ(ChooseLanguage(LanguageSetting::Polish, "en_US.UTF-8"), Language::Polish);
    EXPECT_EQ(ChooseLanguage(LanguageSetting::English, "pl_PL.UTF-8"), Language::English);
    EXPECT_EQ(ChooseLanguage(LanguageSetting::English, "C"), Language::English);
}

// POSIX order: LC_ALL over LC_MESSAGES over LANG; an empty variable counts as unset.
TEST(LanguageChoice, MessagesLocaleFollowsThePosixOrder)
{
    struct Saved {
        const char* name;
        std::string value;
        // Tells an unset variable from one set to an empty text, which value alone cannot do.
        bool set;
    } saved[] = {{"LC_ALL", "", false}, {"LC_MESSAGES", "", false}, {"LANG", "", false}};
    for (Saved& s : saved)
        if (const char* v = std::getenv(s.name)) {
            // Copied into a string because the setenv calls below may invalidate the pointer from
            // getenv.
            s.value = v;
            s.set = true;
        }

    ::setenv("LANG", "de_DE.UTF-8", 1);
    ::setenv("LC_MESSAGES", "", 1);
    ::unsetenv("LC_ALL");
    // LC_MESSAGES is set but empty, so the search goes on to LANG.
    EXPECT_EQ(MessagesLocaleFromEnvironment(), "de_DE.UTF-8");
    ::setenv("LC_MESSAGES", "pl_PL.UTF-8", 1);
    EXPECT_EQ(MessagesLocaleFromEnvironment(), "pl_PL.UTF-8");
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(MessagesLocaleFromEnvironment(), "C");

    for (const Saved& s : saved)
        s.set ? (void)::setenv(s.name, s.value.c_str(), 1) : (void)::unsetenv(s.name);
}

TEST(Texts, PlaceholdersAreFilledOnceInAnyOrder)
{
    // A % that starts no placeholder stays as it is, and so does a placeholder whose number
    // exceeds the arguments, such as %3 with one argument.
    const struct {
        const char* text;
        std::initializer_list<std::string_view> args;
        const char* filled;
    } cases[] = {
        {"Komórka %1 nie zawierała liczby", {"A(1,2)"}, "Komórka A(1,2) nie zawierała liczby"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"%1 and %2", {"%2", "x"}, "%2 and x"}, // an argument is not read again
        {"100% of %1", {"it"}, "100% of it"},
        {"%3 has no argument", {"a"}, "%3 has no argument"},
        {"ends with %", {}, "ends with %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillPlaceholders(c.text, c.args), c.filled) << c.text;
}

// Its translation holds a %1 that the source text lacks, so "INTERRUPTED now" appears only if
// placeholders are filled after the table lookup. Other texts come back unchanged.
std::string Shouting(const char* source)
{
    return std::string(source) == "Przerwano." ? "INTERRUPTED %1" : source;
}

TEST(Texts, TheFrontEndsTableTranslatesUntilItIsWithdrawn)
{
    EXPECT_EQ(Tr("Przerwano."), "Przerwano.");
    UseTextTable(Shouting);
    EXPECT_EQ(Tr("Przerwano.", {"now"}), "INTERRUPTED now");
    EXPECT_EQ(Tr("Inny tekst"), "Inny tekst");
    // Withdraws the table, so later tests in the same process see the source texts again.
    UseTextTable(nullptr);
    EXPECT_EQ(Tr("Przerwano."), "Przerwano.");
}

} // namespace
