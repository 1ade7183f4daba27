#include "error_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ErrorText, AFullStopFollowsOnlyACharacterThatSortsAfterIt)
{
    const struct {
        const char* name;
        std::string message;
        std::string shown;
    } cases[] = {
        {"a message ending in a letter", "Floating point overflow", "Floating point overflow."},
        {"one letter", "a", "a."},
        {"its own full stop", "Done.", "Done."},
        {"an exclamation mark sorts before", "a!", "a!"},
        {"a hyphen sorts before", "a-", "a-"},
        {"a digit sorts after", "Error 7", "Error 7."},
        {"a question mark sorts after", "Why?", "Why?."},
        {"a slash sorts after", "a/", "a/."},
        {"a byte of a Polish letter sorts after", "Błąd", "Błąd."},
        {"no message shows no text", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.name;
}

} // namespace
