#pragma once

// For engine sources only: the FLINT view of a Rational. Never include from a header that
// workspace/ or app/ sees.

#include "rational.h"

#include <flint/fmpq.h>

#include <cfenv>

class RationalAccess {
public:
    static fmpq* Of(Rational& value) { return reinterpret_cast<fmpq*>(value.m_fmpq); }
    static const fmpq* Of(const Rational& value)
    {
        return reinterpret_cast<const fmpq*>(value.m_fmpq);
    }
};

// One FLINT integer for the life of a scope.
class ScopedFmpz {
public:
    ScopedFmpz() { fmpz_init(m_value); }
    ScopedFmpz(const ScopedFmpz&) = delete;
    ScopedFmpz& operator=(const ScopedFmpz&) = delete;
    ~ScopedFmpz() { fmpz_clear(m_value); }
    fmpz* get() { return m_value; }
    const fmpz* get() const { return m_value; }

private:
    fmpz_t m_value;
};

// FLINT uses floating point for its own estimates and may leave status flags behind (an
// invalid operation, for one); the program's flag protocol must see only its own arithmetic.
class FlintFlagShield {
public:
    FlintFlagShield() { std::fegetexceptflag(&m_saved, FE_ALL_EXCEPT); }
    FlintFlagShield(const FlintFlagShield&) = delete;
    FlintFlagShield& operator=(const FlintFlagShield&) = delete;
    ~FlintFlagShield() { std::fesetexceptflag(&m_saved, FE_ALL_EXCEPT); }

private:
    std::fexcept_t m_saved;
};
