#pragma once

#include "extended.h"
#include "rational.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A matrix of exact rationals on FLINT, with the three operations the program offers. Long
// work reports (done, total) to an optional checkpoint between steps; false from it stops the
// work. The product goes in blocks of rows; the determinant and the inverse are one FLINT call
// each, which a stop request (stoppable_call.h) ends: the determinant then throws CallStopped.
class RationalMatrix {
public:
    using Checkpoint = std::function<bool(std::uint64_t done, std::uint64_t total)>;
    // Rows of the product per FLINT call, between which a checkpoint sees the work.
    static constexpr int kStep = 16;
    enum class Outcome { Done, Singular, Stopped };

    RationalMatrix(int rows, int cols); // zeros
    RationalMatrix(RationalMatrix&& other) noexcept;
    RationalMatrix& operator=(RationalMatrix&& other) noexcept;
    RationalMatrix(const RationalMatrix&) = delete;
    RationalMatrix& operator=(const RationalMatrix&) = delete;
    ~RationalMatrix();

    int Rows() const;
    int Cols() const;
    void Set(int row, int col, const Rational& value);
    Rational At(int row, int col) const;
    // Every entry as Rational::Text writes it, row by row.
    std::vector<std::string> Texts() const;

    // Square matrices only (std::invalid_argument otherwise).
    Rational Determinant() const;
    // Singular and Stopped leave `inverse` untouched.
    Outcome Invert(RationalMatrix& inverse, const Checkpoint& checkpoint = {}) const;
    // product = a * b; its shape must be a.Rows() x b.Cols() and a.Cols() must be b.Rows().
    static Outcome Multiply(const RationalMatrix& a, const RationalMatrix& b,
                            RationalMatrix& product, const Checkpoint& checkpoint = {});

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The exact determinant of the n x n matrix held row by row in elems, every element being the
// exact binary fraction it holds (all finite). Any order; no term expansion.
Rational ExactDeterminant(int n, const Extended* elems);
// The same for integers.
Rational ExactDeterminant(int n, const std::int64_t* elems);
