// libFuzzer target for the number text: any bytes as a text, and any ten bytes as a value.
// Layout: byte 0 picks the separator and the mode, bytes 1 and 2 are a signed precision and
// digit count, the rest is the text (or, in value mode, the value's raw bytes).

#include "errors.h"
#include "numbers/number_text.h"

#include <cfenv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Require(bool condition, const char* what, const std::string& detail)
{
    if (condition)
        return;
    std::fprintf(stderr, "number text fuzz: %s: [%s]\n", what, detail.c_str());
    std::abort();
}

// Every finite value's text, in either style, reads back as a number, except where rounding
// to a few digits lifted a value near the largest one past it.
void CheckText(const std::string& text)
{
    Require(!text.empty(), "empty text", text);
    if (text == "INF" || text == "-INF" || text == "NAN" || IsNumber(text))
        return;
    const std::size_t e = text.find('E');
    Require(e != std::string::npos && std::atoi(text.c_str() + e + 1) >= 4932,
            "formatted text is not a number", text);
}

void FormatAll(Extended value, int precision, int digits)
{
    const FloatFormat styles[] = {FloatFormat::General, FloatFormat::Fixed};
    for (FloatFormat style : styles) {
        CheckText(FormatNumber(value, style, precision, digits));
        CheckText(FormatNumber(value, style, 15, 18));
        CheckText(FormatNumber(value, style, 15, 0));
        CheckText(FormatNumber(value, style, precision, digits == INT_MIN ? INT_MAX : -digits));
    }
    const DecimalForm form = MakeDecimalForm(value, precision, digits);
    Require(form.Digits.size() <= 18, "more than 18 digits", form.Digits);
    Require(form.Digits.empty() || form.Digits.back() != '0', "trailing zero", form.Digits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    DecimalSeparator = (data[0] & 1) ? ',' : '.';
    const bool valueMode = (data[0] & 6) == 6;
    int precision = static_cast<std::int8_t>(data[1]);
    int digits = static_cast<std::int8_t>(data[2]);
    if (data[0] & 8) // near both ends of int
        digits = digits < 0 ? INT_MIN + (digits + 128) : INT_MAX - digits;
    data += 3;
    size -= 3;

    std::feclearexcept(FE_ALL_EXCEPT);
    if (valueMode) {
        if (size < 10)
            return 0;
        Extended value = 0.0L;
        std::memcpy(&value, data, 10);
        FormatAll(value, precision, digits);
    } else {
        const std::string text(reinterpret_cast<const char*>(data), size);
        bool threw = false;
        Extended value = 0.0L;
        try {
            value = ParseNumber(text);
        } catch (const EConvertError& error) {
            threw = true;
            // what() is a C string: a text with a NUL byte shows up to that byte.
            const std::string expected = "'" + text + "' is not a valid floating point value";
            Require(std::string(expected.c_str()) == error.what(), "message", error.what());
        }
        Require(IsNumber(text) == !threw, "IsNumber disagrees with ParseNumber", text);
        if (!threw)
            FormatAll(value, precision, digits);
    }
    Require(std::fetestexcept(FE_ALL_EXCEPT) == 0, "floating-point flags leaked", "");
    Require(std::fegetround() == FE_TONEAREST, "rounding mode changed", "");
    return 0;
}
