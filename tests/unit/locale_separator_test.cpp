/*
 * Checks that LocaleDecimalSeparator picks its character from LC_ALL, LC_NUMERIC and LANG as they
 * stand at the call. One table-driven test writes all three variables for each row and compares
 * the answer. A guard object made before the first row keeps the old values and writes them back
 * when the test ends, so later tests in the process are not affected.
 */
#include "locale_separator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets the locale variables for one case and puts back what the environment held.
class LocaleEnvironment {
public:
    LocaleEnvironment()
    {
        for (int i = 0; i < 3; ++i)
            if (const char* value = std::getenv(kNames[i]))
                m_saved[i] = value;
    }
    ~LocaleEnvironment()
    {
        for (int i = 0; i < 3; ++i)
            Set(kNames[i], m_saved[i] ? m_saved[i]->c_str() : nullptr);
    }
    static void Set(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    // An empty optional means the variable was not set, which differs from one set to an empty
    // text: the destructor removes the first and writes the second back.
    std::optional<std::string> m_saved[3];
};

// The rule reads the environment as the C library would for LC_NUMERIC; scripts/setup.sh
// generates the English and Polish locales.
TEST(LocaleSeparator, TheCLibrarysNumericLocaleAsTheEnvironmentNamesIt)
{
    const struct {
        const char* name;
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        char separator;
    } cases[] = {
        {"C", "C", nullptr, nullptr, '.'},
        {"English", "en_US.UTF-8", nullptr, nullptr, '.'},
        {"Polish", "pl_PL.UTF-8", nullptr, nullptr, ','},
        {"a locale glibc lacks", "de_XX.UTF-8", nullptr, nullptr, '.'},
        {"nothing set", nullptr, nullptr, nullptr, '.'},
        {"LANG alone", nullptr, nullptr, "pl_PL.UTF-8", ','},
        {"LC_NUMERIC over LANG", nullptr, "en_US.UTF-8", "pl_PL.UTF-8", '.'},
        {"LC_ALL over LC_NUMERIC", "pl_PL.UTF-8", "C", nullptr, ','},
    };
    const LocaleEnvironment restore;
    for (const auto& c : cases) {
        // Null removes a variable, so a row inherits nothing from the one before.
        LocaleEnvironment::Set("LC_ALL", c.lcAll);
        LocaleEnvironment::Set("LC_NUMERIC", c.lcNumeric);
        LocaleEnvironment::Set("LANG", c.lang);
        EXPECT_EQ(LocaleDecimalSeparator(), c.separator) << c.name;
    }
}

} // namespace
