#pragma once

// For engine sources only: the FLINT view of a Rational. Never include from a header that
// workspace/ or app/ sees.

#include "rational.h"

#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>
#include <flint/fmpz_mat.h>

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

// A FLINT matrix freed with its scope.
template <class Struct, void (*Init)(Struct*, slong, slong), void (*Clear)(Struct*)>
class ScopedFlintMat {
public:
    ScopedFlintMat(slong rows, slong cols) { Init(m_value, rows, cols); }
    ScopedFlintMat(const ScopedFlintMat&) = delete;
    ScopedFlintMat& operator=(const ScopedFlintMat&) = delete;
    ~ScopedFlintMat() { Clear(m_value); }
    Struct* get() { return m_value; }

private:
    Struct m_value[1];
};

using ScopedFmpzMat = ScopedFlintMat<fmpz_mat_struct, fmpz_mat_init, fmpz_mat_clear>;
using ScopedFmpqMat = ScopedFlintMat<fmpq_mat_struct, fmpq_mat_init, fmpq_mat_clear>;

// The n x n elems (row by row, every element the exact binary fraction it holds) as the
// integer matrix B with det(elems) = det(B) * 2^shift: row i of B is row i of elems times
// 2^-s_i, s_i the lowest power of two that divides all of the row's elements, so B's entries
// stay as short as the row's spread of exponents allows (an integer row keeps its integers
// when one of them is odd), and |det(elems)| >= 2^shift unless it is zero. False, B partly written,
// when a row is all zeros (the determinant is then exactly zero); std::invalid_argument for an
// element that is not finite, met before such a row.
bool IntegerRows(int n, const Extended* elems, fmpz_mat_struct* B, slong& shift);

// det(B) * 2^shift, exactly.
Rational IntegerDeterminant(fmpz_mat_struct* B, slong shift);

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
