#include "number_text.h"

#include "errors.h"
#include "number_scan.h"
#include "number_text_pow10.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

char DecimalSeparator = '.';

namespace {

// GCC treats floating-point arithmetic as free of side effects and may move it across the
// control and status word instructions; passing a value through memory here pins the arithmetic on
// the right side.
template <typename T> inline void FpFence(T& value)
{
    asm volatile("" : "+m"(value) : : "memory");
}

// The rule's own floating-point setting for as long as it lives: every exception masked,
// rounding to nearest, a 64-bit significand; the caller's control word and flags come back
// as they were. All the arithmetic of number text is x87 (Extended), so the x87 control and
// status words are all it needs to keep. Saving and loading the whole environment on every
// call cost more than the parsing itself; here the control word is loaded only when it
// differs, the flags are cleared only when an overflow or invalid flag is already up (so a
// new one shows), and the environment is rewritten only when the flags have changed.
class NumberEnvironment {
public:
    NumberEnvironment()
    {
        asm volatile("fnstcw %0" : "=m"(m_control) : : "memory");
        asm volatile("fnstsw %0" : "=m"(m_status) : : "memory");
        // Masks in bits 0-5, precision in 8-9 (11: 64 bits), rounding in 10-11 (00: nearest).
        const unsigned short wanted = (m_control & ~0x0C00) | 0x033F;
        m_controlChanged = wanted != m_control;
        if (m_controlChanged)
            asm volatile("fldcw %0" : : "m"(wanted) : "memory");
        if ((m_status & kFailureFlags) != 0)
            asm volatile("fnclex" : : : "memory");
    }

    ~NumberEnvironment()
    {
        const unsigned short status = Status();
        if ((status & kFlags) != (m_status & kFlags)) {
            // One statement from the store to the load, so no x87 code of the compiler's can
            // come between them and be undone by the tag word the load brings back.
            X87Environment env;
            const unsigned short flags = m_status & kFlags;
            // Addressed through a register: clang's assembler takes no offset on a memory operand.
            asm volatile("fnstenv (%[env])\n\t"
                         "movw %w[control], (%[env])\n\t"
                         "andw $0xFF80, 4(%[env])\n\t"
                         "orw %w[flags], 4(%[env])\n\t"
                         "fldenv (%[env])"
                         :
                         : [env] "r"(&env), [control] "r"(m_control), [flags] "r"(flags)
                         : "memory");
        } else if (m_controlChanged) {
            asm volatile("fldcw %0" : : "m"(m_control) : "memory");
        }
    }

    NumberEnvironment(const NumberEnvironment&) = delete;
    NumberEnvironment& operator=(const NumberEnvironment&) = delete;

    // An overflow or an invalid operation since the start.
    bool Failed() const { return (Status() & kFailureFlags) != 0; }

private:
    // The x87 environment as fnstenv stores it in 32- and 64-bit mode: the control word at
    // offset 0, the status word at offset 4.
    struct X87Environment {
        unsigned short control, reserved1, status, reserved2;
        unsigned char rest[20];
    };
    static_assert(sizeof(X87Environment) == 28);

    static constexpr unsigned short kFlags = 0x7F;        // IE DE ZE OE UE PE and stack fault
    static constexpr unsigned short kFailureFlags = 0x09; // IE and OE

    static unsigned short Status()
    {
        unsigned short status = 0;
        asm volatile("fnstsw %0" : "=m"(status) : : "memory");
        return status;
    }

    unsigned short m_control = 0;
    unsigned short m_status = 0;
    bool m_controlChanged = false;
};

// The rounded reading of a number text; false when the text is no number. The flags tell the
// caller whether the arithmetic overflowed.
bool ReadNumberText(const std::string& text, Extended& value)
{
    // The digits as one integer, left to right, rounded at each step.
    Extended mantissa = 0.0L;
    NumberParts parts;
    if (!ScanNumber(text, DecimalSeparator, parts, [&mantissa](char digit) {
            mantissa = mantissa * 10.0L + static_cast<Extended>(digit - '0');
        }))
        return false;
    // The scaling saturates at +-5120 anyway; the clamp only keeps the scale an int.
    const int scale = static_cast<int>(std::clamp<std::int64_t>(parts.Scale(), -5120, 5120));
    value = ScaleByPowerOfTen(mantissa, scale);
    if (parts.negative)
        value = -value;
    FpFence(value);
    return true;
}

// 10^17 and 10^18 are exact in Extended, so the comparisons below are exact.
constexpr Extended kTenTo17 = 100000000000000000.0L;
constexpr Extended kTenTo18 = 1000000000000000000.0L;

struct RawExtended {
    std::uint64_t significand = 0;
    unsigned exponentField = 0; // biased, 0 .. 0x7FFF
    bool sign = false;
};

RawExtended Unpack(Extended value)
{
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &value, sizeof value);
    RawExtended raw;
    std::memcpy(&raw.significand, bytes, 8);
    const unsigned top = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
    raw.exponentField = top & 0x7FFF;
    raw.sign = (top & 0x8000) != 0;
    return raw;
}

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// |v| as 18 decimal digits s and a decimal exponent, for a normal v. Runs in the number
// environment; the caller restores the caller's.
void EighteenDigits(Extended magnitude, unsigned exponentField, std::uint64_t& digits,
                    int& decimalExponent)
{
    // floor((b - 16383) * 19728 / 65536) + 1; the shift of a negative int floors.
    int x = ((static_cast<int>(exponentField) - 16383) * 19728 >> 16) + 1;
    // rint and not nearbyint: the same rounding to an integer, ties to even, without the
    // environment save that nearbyint pays to hide the inexact flag (the caller's flags come
    // back anyway).
    Extended s = std::rint(ScaleByPowerOfTen(magnitude, 18 - x));
    if (s >= kTenTo18) {
        s /= 10.0L;
        ++x;
    }
    if (s < kTenTo17) {
        --x;
        s = std::rint(ScaleByPowerOfTen(magnitude, 18 - x));
    }
    s = std::rint(s);
    FpFence(s);
    digits = static_cast<std::uint64_t>(s);
    decimalExponent = x;
}

DecimalForm ZeroForm()
{
    return DecimalForm{};
}

DecimalForm SpecialForm(DecimalForm::Kind kind, bool negative)
{
    DecimalForm form;
    form.kind = kind;
    form.Negative = negative;
    return form;
}

void AppendExponent(std::string& out, int exponent, int digits)
{
    if (exponent < 0)
        out += '-';
    const std::string figures = std::to_string(exponent < 0 ? -exponent : exponent);
    if (digits >= 0 && digits <= 4 && static_cast<int>(figures.size()) < digits)
        out.append(digits - figures.size(), '0');
    out += figures;
}

bool AppendSpecial(std::string& out, const DecimalForm& form)
{
    if (form.kind == DecimalForm::Kind::Infinity) {
        out = form.Negative ? "-INF" : "INF";
        return true;
    }
    if (form.kind == DecimalForm::Kind::NaN) {
        out = "NAN";
        return true;
    }
    return false;
}

// Digit i (0-based) of the form, or '0' past its end: the padding both styles write.
char DigitOrZero(const DecimalForm& form, int i)
{
    return i < static_cast<int>(form.Digits.size()) ? form.Digits[i] : '0';
}

std::string GeneralText(const DecimalForm& form, int precision, int digits)
{
    std::string out;
    if (AppendSpecial(out, form))
        return out;
    const int x = form.Exponent;
    const int count = static_cast<int>(form.Digits.size());
    if (form.Negative)
        out += '-';
    if (x > precision || x < -3) {
        if (count == 0) {
            out += '0';
            out += 'E';
            AppendExponent(out, 0, digits);
            return out;
        }
        out += form.Digits[0];
        if (count > 1) {
            out += DecimalSeparator;
            out.append(form.Digits, 1, std::string::npos);
        }
        out += 'E';
        AppendExponent(out, x - 1, digits);
    } else if (x <= 0) {
        out += '0';
        if (count > 0) {
            out += DecimalSeparator;
            out.append(-x, '0');
            out += form.Digits;
        }
    } else {
        for (int i = 0; i < x; ++i)
            out += DigitOrZero(form, i);
        if (count > x) {
            out += DecimalSeparator;
            out.append(form.Digits, x, std::string::npos);
        }
    }
    return out;
}

int ClampPrecision(int precision)
{
    return std::clamp(precision, 2, 18);
}

} // namespace

bool TryParseNumber(const std::string& text, Extended& value)
{
    Extended result = 0.0L;
    bool wellFormed = false;
    bool failed = false;
    {
        NumberEnvironment environment;
        wellFormed = ReadNumberText(text, result);
        failed = environment.Failed();
    }
    if (!wellFormed || failed)
        return false;
    value = result;
    return true;
}

Extended ParseNumber(const std::string& text)
{
    Extended value = 0.0L;
    if (!TryParseNumber(text, value))
        throw EConvertError("'" + text + "' is not a valid floating point value");
    return value;
}

// The same test as catching the conversion error of ParseNumber, without building and
// throwing it: a file of words would otherwise spend most of its load time unwinding.
bool IsNumber(const std::string& text)
{
    Extended value = 0.0L;
    return TryParseNumber(text, value);
}

DecimalForm MakeDecimalForm(Extended value, int precision, int decimals)
{
    const RawExtended raw = Unpack(value);
    if (raw.exponentField == 0)
        return ZeroForm();
    if (raw.exponentField == 0x7FFF) {
        if (raw.significand == kIntegerBit || (raw.significand & kIntegerBit) == 0)
            return SpecialForm(DecimalForm::Kind::Infinity, raw.sign);
        return SpecialForm(DecimalForm::Kind::NaN, false);
    }
    // An unnormal (integer bit clear) is no operand the arithmetic accepts, and no arithmetic
    // produces one; it is shown as what the hardware makes of it.
    if ((raw.significand & kIntegerBit) == 0)
        return SpecialForm(DecimalForm::Kind::NaN, false);

    std::uint64_t s = 0;
    int x = 0;
    {
        Extended magnitude = std::fabs(value);
        NumberEnvironment environment;
        FpFence(magnitude);
        EighteenDigits(magnitude, raw.exponentField, s, x);
    }

    char digits[18];
    for (int i = 17; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + s % 10);
        s /= 10;
    }

    // 64 bits: decimals is any int, and the general style passes a large one.
    std::int64_t n = static_cast<std::int64_t>(x) + decimals;
    if (n < 0)
        return ZeroForm();
    n = std::min<std::int64_t>({n, ClampPrecision(precision), 18});

    int count = static_cast<int>(n);
    if (count < 18 && digits[count] >= '5') {
        int i = count - 1;
        while (i >= 0 && digits[i] == '9')
            --i;
        if (i < 0) {
            digits[0] = '1';
            count = 1;
            ++x;
        } else {
            ++digits[i];
            count = i + 1;
        }
    }
    while (count > 0 && digits[count - 1] == '0')
        --count;

    DecimalForm form;
    form.Exponent = x;
    form.Negative = count > 0 && raw.sign;
    form.Digits.assign(digits, count);
    return form;
}

std::string FormatNumber(Extended value, FloatFormat style, int precision, int digits)
{
    const int p = ClampPrecision(precision);
    if (style == FloatFormat::General)
        return GeneralText(MakeDecimalForm(value, p, 9999), p, digits);

    const DecimalForm form = MakeDecimalForm(value, p, digits);
    std::string out;
    if (AppendSpecial(out, form))
        return out;
    const int x = form.Exponent;
    if (x > p)
        return GeneralText(form, p, digits);

    if (form.Negative)
        out += '-';
    if (x <= 0)
        out += '0';
    for (int i = 0; i < x; ++i)
        out += DigitOrZero(form, i);
    if (digits != 0) {
        out += DecimalSeparator;
        const int figures = digits >= 1 && digits <= 17 ? digits : 18;
        int written = 0;
        if (x < 0) {
            written = std::min(-x, figures);
            out.append(written, '0');
        }
        for (int i = std::max(x, 0); written < figures; ++i, ++written)
            out += DigitOrZero(form, i);
    }
    return out;
}
