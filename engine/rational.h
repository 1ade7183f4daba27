#pragma once

#include "extended.h"

#include <cstdint>
#include <string>
#include <string_view>

// An exact rational number, always in lowest terms with a positive denominator, computed by
// FLINT. Nothing of FLINT shows here: the value lives in the two machine words of FLINT's
// own fraction, which rational.cpp hands to FLINT as they are (it checks that layout).
class Rational {
public:
    Rational(); // 0
    explicit Rational(std::int64_t value);
    Rational(const Rational& other);
    Rational(Rational&& other) noexcept;
    Rational& operator=(const Rational& other);
    Rational& operator=(Rational&& other) noexcept;
    ~Rational();

    // The binary fraction a finite Extended holds, exactly. Infinities and NaN have no
    // rational value: std::invalid_argument.
    static Rational FromExtended(Extended value);
    // (-1 when negative) * digits * 10^exponent; digits are '0' .. '9', possibly empty (0).
    static Rational FromDecimal(bool negative, std::string_view digits, std::int64_t exponent);

    int Sign() const; // -1, 0 or 1
    bool IsZero() const { return Sign() == 0; }
    bool IsInteger() const;
    Rational operator+(const Rational& other) const;
    Rational operator-(const Rational& other) const;
    Rational operator*(const Rational& other) const;
    // The divisor must not be zero (std::domain_error).
    Rational operator/(const Rational& divisor) const;
    bool operator==(const Rational& other) const;

    // Lowest terms without an exponent: "7", "-3/4", "0".
    std::string Text() const;

    // The Extended nearest to the value, ties to even, subnormals included; exact zero is +0.
    // A value beyond the largest finite Extended gives the infinity of its sign and raises the
    // overflow flag, so the caller's usual flag test reports "Floating point overflow".
    Extended Rounded() const;

private:
    friend class RationalAccess;
    long m_fmpq[2]; // numerator, denominator
};

// FLINT keeps a cache of big integers for each thread that used it. A thread of the program's
// own that did exact arithmetic frees it before it ends; otherwise it is lost with the thread.
void ReleaseExactArithmeticCaches();
