/*
 * Carries out exact fraction arithmetic by passing the two words inside each Rational to FLINT
 * through RationalAccess. The default constructor sets up the fraction, the other constructors run
 * it first, and the destructor clears it. Values come in through FromExtended and FromDecimal,
 * which end in lowest terms, and leave through Text or, rounded once, through Rounded. IsInteger
 * and operator== depend on that reduced form.
 */
#include "rational.h"

#include "flint_access.h"

#include <cfenv>
#include <cmath>
#include <limits>
#include <stdexcept>

static_assert(sizeof(fmpq) == sizeof(long[2]) && alignof(fmpq) <= alignof(long),
              "Rational stores FLINT's fraction in two machine words");

namespace {

constexpr slong kMinSubnormalExponent = -16445; // the weight of the lowest subnormal bit
constexpr slong kMaxExponent = 16383;           // 2^16383 <= largest finite < 2^16384

} // namespace

Rational::Rational()
{
    fmpq_init(RationalAccess::Of(*this));
}

Rational::Rational(std::int64_t value) : Rational()
{
    fmpq_set_si(RationalAccess::Of(*this), value, 1);
}

Rational::Rational(const Rational& other) : Rational()
{
    fmpq_set(RationalAccess::Of(*this), RationalAccess::Of(other));
}

// The source is left holding 0, a valid fraction that its destructor can clear.
Rational::Rational(Rational&& other) noexcept : Rational()
{
    fmpq_swap(RationalAccess::Of(*this), RationalAccess::Of(other));
}

Rational& Rational::operator=(const Rational& other)
{
    fmpq_set(RationalAccess::Of(*this), RationalAccess::Of(other));
    return *this;
}

Rational& Rational::operator=(Rational&& other) noexcept
{
    // The old value goes to other and is freed or overwritten there.
    fmpq_swap(RationalAccess::Of(*this), RationalAccess::Of(other));
    return *this;
}

Rational::~Rational()
{
    fmpq_clear(RationalAccess::Of(*this));
}

Rational Rational::FromExtended(Extended value)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("not a finite value");
    Rational result;
    int exponent = 0;
    // frexpl gives a fraction in [0.5, 1); times 2^64 it is an integer of at most 64 bits.
    const Extended fraction = std::frexp(std::fabs(value), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    fmpq* q = RationalAccess::Of(result);
    fmpz_set_ui(fmpq_numref(q), significand);
    fmpz_one(fmpq_denref(q));
    // Undoes the scaling by 2^64. For 0.75, frexp gives 0.75 with exponent 0, the significand is 3
    // * 2^62, and dividing by 2^64 leaves 3/4.
    const slong shift = static_cast<slong>(exponent) - 64;
    if (shift >= 0)
        fmpq_mul_2exp(q, q, static_cast<ulong>(shift));
    else
        fmpq_div_2exp(q, q, static_cast<ulong>(-shift));
    // signbit also sees minus zero, but negating 0 gives 0, so both zeros become the same
    // Rational.
    if (std::signbit(value))
        fmpq_neg(q, q);
    return result;
}

// The digits become an integer numerator, and a power of ten then multiplies it or becomes the
// denominator: digits 1250 with exponent -2 give 1250/100, which canonicalising turns into 25/2.
Rational Rational::FromDecimal(bool negative, std::string_view digits, std::int64_t exponent)
{
    Rational result;
    fmpq* q = RationalAccess::Of(result);
    // Up to 19 digits stay below 2^64: the cells typed most are read without a text for FLINT.
    if (digits.size() <= 19) {
        std::uint64_t value = 0;
        for (const char digit : digits) {
            if (digit < '0' || digit > '9')
                throw std::invalid_argument("not a digit string");
            value = value * 10 + static_cast<std::uint64_t>(digit - '0');
        }
        fmpz_set_ui(fmpq_numref(q), value);
    } else if (fmpz_set_str(fmpq_numref(q), std::string(digits).c_str(), 10) != 0) {
        throw std::invalid_argument("not a digit string");
    }
    // Returning here keeps a zero with a large exponent from building a large power of ten that
    // could not change the result.
    if (fmpz_is_zero(fmpq_numref(q)))
        return result;
    if (exponent != 0) {
        ScopedFmpz power;
        fmpz_set_ui(power.get(), 10);
        fmpz_pow_ui(power.get(), power.get(),
                    static_cast<ulong>(exponent < 0 ? -exponent : exponent));
        if (exponent > 0)
            fmpz_mul(fmpq_numref(q), fmpq_numref(q), power.get());
        else
            fmpz_set(fmpq_denref(q), power.get());
        fmpq_canonicalise(q);
    }
    if (negative)
        fmpq_neg(q, q);
    return result;
}

int Rational::Sign() const
{
    return fmpq_sgn(RationalAccess::Of(*this));
}

bool Rational::IsInteger() const
{
    return fmpz_is_one(fmpq_denref(RationalAccess::Of(*this)));
}

Rational Rational::operator+(const Rational& other) const
{
    Rational result;
    fmpq_add(RationalAccess::Of(result), RationalAccess::Of(*this), RationalAccess::Of(other));
    return result;
}

Rational Rational::operator-(const Rational& other) const
{
    Rational result;
    fmpq_sub(RationalAccess::Of(result), RationalAccess::Of(*this), RationalAccess::Of(other));
    return result;
}

Rational Rational::operator*(const Rational& other) const
{
    Rational result;
    fmpq_mul(RationalAccess::Of(result), RationalAccess::Of(*this), RationalAccess::Of(other));
    return result;
}

Rational Rational::operator/(const Rational& divisor) const
{
    // Tested first, so that a zero divisor raises a C++ exception and does not reach fmpq_div.
    if (divisor.IsZero())
        throw std::domain_error("division by zero");
    Rational result;
    fmpq_div(RationalAccess::Of(result), RationalAccess::Of(*this), RationalAccess::Of(divisor));
    return result;
}

bool Rational::operator==(const Rational& other) const
{
    return fmpq_equal(RationalAccess::Of(*this), RationalAccess::Of(other));
}

std::string Rational::Text() const
{
    char* raw = fmpq_get_str(nullptr, 10, RationalAccess::Of(*this));
    std::string text(raw);
    flint_free(raw);
    return text;
}

// Finds the binary exponent e, scales the fraction so that its integer part m has the wanted bits,
// rounds m by the remainder and only then converts. All the work before the conversion is on
// integers, so the value is rounded once.
Extended Rational::Rounded() const
{
    const fmpq* q = RationalAccess::Of(*this);
    const int sign = fmpq_sgn(q);
    if (sign == 0)
        return 0.0L;
    ScopedFmpz num;
    fmpz_abs(num.get(), fmpq_numref(q));
    const fmpz* den = fmpq_denref(q);

    // e = floor(log2 |q|): with a and b the bit lengths, |q| lies in (2^(a-b-1), 2^(a-b+1)).
    slong e = static_cast<slong>(fmpz_bits(num.get())) - static_cast<slong>(fmpz_bits(den));
    {
        ScopedFmpz scaled;
        // The bit lengths leave e either right or one too high. For 1/3 they give 1 - 2 = -1;
        // comparing 1 * 2 with 3 shows that 1/3 is below 2^-1, so e becomes -2.
        if (e >= 0) {
            fmpz_mul_2exp(scaled.get(), den, static_cast<ulong>(e));
            if (fmpz_cmp(num.get(), scaled.get()) < 0)
                --e;
        } else {
            fmpz_mul_2exp(scaled.get(), num.get(), static_cast<ulong>(-e));
            if (fmpz_cmp(scaled.get(), den) < 0)
                --e;
        }
    }
    const Extended infinity = std::numeric_limits<Extended>::infinity();
    if (e > kMaxExponent) {
        std::feraiseexcept(FE_OVERFLOW | FE_INEXACT);
        return sign < 0 ? -infinity : infinity;
    }
    // At e = -16446 the value is at least half the smallest subnormal, so it goes on to the
    // rounding below; an exact half gives m = 0 there, which is even and stays 0.
    if (e < kMinSubnormalExponent - 1) // below half the smallest subnormal
        return sign < 0 ? -0.0L : 0.0L;

    // |q| = m * 2^k with m carrying 64 bits, fewer among the subnormals; round m to an integer.
    slong k = std::max<slong>(e - 63, kMinSubnormalExponent);
    ScopedFmpz top, bottom, m, rest;
    fmpz_set(top.get(), num.get());
    fmpz_set(bottom.get(), den);
    if (k < 0)
        fmpz_mul_2exp(top.get(), top.get(), static_cast<ulong>(-k));
    else
        fmpz_mul_2exp(bottom.get(), bottom.get(), static_cast<ulong>(k));
    fmpz_fdiv_qr(m.get(), rest.get(), top.get(), bottom.get());
    // Twice the remainder against the divisor tells below, at or above one half without leaving
    // the integers; an exact half moves only an odd m up.
    fmpz_mul_2exp(rest.get(), rest.get(), 1);
    const int half = fmpz_cmp(rest.get(), bottom.get());
    if (half > 0 || (half == 0 && fmpz_is_odd(m.get())))
        fmpz_add_ui(m.get(), m.get(), 1);
    if (fmpz_bits(m.get()) > 64) { // rounded up to 2^64
        // 2^64 does not fit the 64-bit read below; 2^63 with k one higher is the same value.
        fmpz_fdiv_q_2exp(m.get(), m.get(), 1);
        ++k;
    }
    // The carry can pass the limit that e itself kept: e = 16383 starts with k = 16320, the carry
    // makes it 16321, and 16321 + 63 exceeds 16383.
    if (k + 63 > kMaxExponent) {
        std::feraiseexcept(FE_OVERFLOW | FE_INEXACT);
        return sign < 0 ? -infinity : infinity;
    }
    const Extended magnitude =
        std::ldexp(static_cast<Extended>(fmpz_get_ui(m.get())), static_cast<int>(k));
    return sign < 0 ? -magnitude : magnitude;
}

void ReleaseExactArithmeticCaches()
{
    flint_cleanup();
}
