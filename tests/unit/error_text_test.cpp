/*
 * Checks with tables of inputs and expected texts how a message, or a caught exception, becomes
 * the text shown to the user. The first table covers the rule for the closing full stop, the
 * second which exceptions have a text at all. Errors are held as exception_ptr, so one loop can
 * take class types and a plain int alike.
 */
#include "error_text.h"
#include "errors.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

TEST(ErrorText, AFullStopFollowsOnlyACharacterThatSortsAfterIt)
{
    // In ASCII the full stop is 0x2E. The hyphen, 0x2D, and the slash, 0x2F, are its direct
    // neighbours, so these two cases fix the boundary from both sides.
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

// Both front ends show a caught exception with this text, so one table holds for the window's
// error box and the command line's standard error.
TEST(ErrorText, ACaughtExceptionShowsOnlyTheProgramsOwnMessages)
{
    const struct {
        const char* name;
        std::exception_ptr error;
        std::string shown;
    } cases[] = {
        {"the program's own error", std::make_exception_ptr(EOverflow("Floating point overflow")),
         "Floating point overflow."},
        {"its own message ending in a full stop",
         std::make_exception_ptr(Exception("Macierz jest osobliwa.")), "Macierz jest osobliwa."},
        {"memory ran out", std::make_exception_ptr(std::bad_alloc()), "Out of memory."},
        {"a library's error has no text for the user",
         std::make_exception_ptr(std::out_of_range("vector::_M_range_check")), ""},
        {"not even an exception class", std::make_exception_ptr(42), ""},
    };
    // The program's own messages go through the full stop rule too: the overflow text gains one,
    // the Polish text keeps its single one.
    for (const auto& c : cases)
        EXPECT_EQ(ErrorTextOf(c.error), c.shown) << c.name;
}

} // namespace
