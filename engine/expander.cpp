#include "expander.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <limits>
#include <utility>

// SkipIsExact: why leaving out a subtree whose prefix product is exactly zero changes no bit.
//  - Inputs are finite (the parser rejects inf and nan), so a zero prefix times finite
//    elements stays a zero of some sign: no overflow, no invalid operation, no other flag that
//    the program reports.
//  - The sum starts at +0 and, rounding to nearest, never becomes -0: x + y is -0 only when
//    both are -0, and x - y only when x is -0 and y is +0. So sum + (+-0) and sum - (+-0)
//    return sum unchanged, for any finite sum, for an infinite one and for a NaN alike.
//  - If the sum has already overflowed, the flag is already up and the result is lost either
//    way; skipping adds no flag and removes none that the plain order would have raised first.
// Hence the subtree's terms are all additions of zero to a value that does not change.

namespace {

using Rows = const Extended*;

// The leaf arithmetic is kept in program order: left alone, the compiler hoists the shared
// loads and products of a whole block and spills them as 80-bit values, and such a spill
// costs several times the multiplication it saves. Each step is one x87 operation, the same
// one rounding that the plain expression performs (the control word is left at round to
// nearest, 64-bit significand). st(7) is clobbered to keep a slot free for the load.
[[gnu::always_inline]] inline Extended MulLoad(Extended prefix, const Extended* element)
{
    Extended product;
    asm volatile("fldt %2\n\tfmulp" : "=t"(product) : "0"(prefix), "m"(*element) : "st(7)");
    return product;
}

// sum + term, popping the term so the sum stays where the next term lands.
[[gnu::always_inline]] inline Extended AddTerm(Extended sum, Extended term)
{
    asm volatile("faddp" : "=t"(sum) : "0"(term), "u"(sum) : "st(1)");
    return sum;
}

// sum - term; in AT&T spelling this is fsubrp (Intel: FSUBP ST(1), ST(0)).
[[gnu::always_inline]] inline Extended SubtractTerm(Extended sum, Extended term)
{
    asm volatile("fsubrp" : "=t"(sum) : "0"(term), "u"(sum) : "st(1)");
    return sum;
}

// Leaves of a block of R rows whose row pointers are offset to its first column C = 0; signs
// are fixed at compile time so each leaf is one multiplication and one add or subtract.
template <int R, bool Even, int C = 0>
[[gnu::always_inline]] inline Extended Block(Extended prefix, const std::array<Rows, R>& r,
                                             Extended sum);

template <int R, bool Even, int C, int I>
[[gnu::always_inline]] inline Extended Children(Extended prefix, const std::array<Rows, R>& r,
                                                Extended sum)
{
    if constexpr (I == R) {
        return sum;
    } else {
        // Child I swaps entries 0 and I of the permutation; every swap flips the parity.
        std::array<Rows, R> s = r;
        std::swap(s[0], s[I]);
        std::array<Rows, R - 1> tail;
        for (int j = 0; j < R - 1; ++j)
            tail[j] = s[j + 1];
        constexpr bool childEven = I == 0 ? Even : !Even;
        sum = Block<R - 1, childEven, C + 1>(MulLoad(prefix, &s[0][C]), tail, sum);
        return Children<R, Even, C, I + 1>(prefix, r, sum);
    }
}

// clang-format off
// The last three and four levels are written out in x87 code: left to the compiler, their
// prefixes and cached elements overflow the eight-slot register stack and it parks the
// running sum in memory, on the one chain that cannot be shortened. Each step is still the
// single operation of the plain recursion, in its order, with the same operands and signs;
// x87 multiplication and addition are commutative to the bit. faddp adds st0 into st(i); in
// AT&T spelling fsubrp subtracts it from st(i).
//
// Element k of a row whose pointer is in the named register operand; an Extended takes 16
// bytes. Addressing through four base registers keeps the operands within reach of the
// register allocator at every optimisation level.
#define TABULON_EL(row, k) #k "*16(%[" #row "])"

// Three rows a b c in columns k0 k1 k2, on the stack [S, P] (sum, prefix) -> [S]: the last
// column is loaded once and kept below the products, so each of its elements serves two
// leaves.
#define TABULON_BLOCK3(SAME, FLIP, a, b, c, k0, k1, k2)                                       \
    "fldt " TABULON_EL(c, k2) "\n\t" "fldt " TABULON_EL(b, k2) "\n\t"                          \
    "fldt " TABULON_EL(a, k2) "\n\t" /* a2 b2 c2 S P */                                        \
    "fldt " TABULON_EL(a, k0) "\n\t" "fmul %%st(5), %%st\n\t" /* p = P a0; rows b c */        \
    "fldt " TABULON_EL(b, k1) "\n\t" "fmul %%st(1), %%st\n\t" "fmul %%st(4), %%st\n\t"        \
    SAME " %%st, %%st(5)\n\t"                                                                 \
    "fldt " TABULON_EL(c, k1) "\n\t" "fmulp %%st, %%st(1)\n\t" "fmul %%st(2), %%st\n\t"       \
    FLIP " %%st, %%st(4)\n\t"                                                                 \
    "fldt " TABULON_EL(b, k0) "\n\t" "fmul %%st(5), %%st\n\t" /* p = P b0; rows a c */        \
    "fldt " TABULON_EL(a, k1) "\n\t" "fmul %%st(1), %%st\n\t" "fmul %%st(4), %%st\n\t"        \
    FLIP " %%st, %%st(5)\n\t"                                                                 \
    "fldt " TABULON_EL(c, k1) "\n\t" "fmulp %%st, %%st(1)\n\t" "fmul %%st(1), %%st\n\t"       \
    SAME " %%st, %%st(4)\n\t"                                                                 \
    "fldt " TABULON_EL(c, k0) "\n\t" "fmul %%st(5), %%st\n\t" /* p = P c0; rows b a */        \
    "fldt " TABULON_EL(b, k1) "\n\t" "fmul %%st(1), %%st\n\t" "fmul %%st(2), %%st\n\t"        \
    FLIP " %%st, %%st(5)\n\t"                                                                 \
    "fldt " TABULON_EL(a, k1) "\n\t" "fmulp %%st, %%st(1)\n\t" "fmul %%st(2), %%st\n\t"       \
    SAME " %%st, %%st(4)\n\t"                                                                 \
    "fstp %%st(0)\n\t" "fstp %%st(0)\n\t" "fstp %%st(0)\n\t" "fstp %%st(1)\n\t"

// Child of a four-row block: [S, P4] -> [S, p3, P4] with p3 = P4 first0, then three rows in
// columns 1 2 3.
#define TABULON_CHILD4(SAME, FLIP, first, a, b, c)                                           \
    "fldt " TABULON_EL(first, 0) "\n\t" "fmul %%st(2), %%st\n\t" "fxch %%st(1)\n\t"            \
    TABULON_BLOCK3(SAME, FLIP, a, b, c, 1, 2, 3)

// Four rows w x y z in columns 0 1 2 3: child i puts row i first by swapping it with w, and
// every swap flips the parity.
#define TABULON_BLOCK4(SAME, FLIP)                                                            \
    TABULON_CHILD4(SAME, FLIP, w, x, y, z)                                                     \
    TABULON_CHILD4(FLIP, SAME, x, w, y, z)                                                     \
    TABULON_CHILD4(FLIP, SAME, y, x, w, z)                                                     \
    TABULON_CHILD4(FLIP, SAME, z, x, y, w)                                                     \
    "fstp %%st(1)"

static_assert(sizeof(Extended) == 16, "the block code addresses elements 16 bytes apart");

template <bool Even, int C>
[[gnu::always_inline]] inline Extended Block3(Extended prefix, const std::array<Rows, 3>& r,
                                              Extended sum)
{
    const Extended* a = r[0] + C;
    const Extended* b = r[1] + C;
    const Extended* c = r[2] + C;
    if constexpr (Even)
        asm volatile(TABULON_BLOCK3("faddp", "fsubrp", a, b, c, 0, 1, 2)
                     : "=t"(sum)
                     : "0"(sum), "u"(prefix), [a] "r"(a), [b] "r"(b), [c] "r"(c)
                     : "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory");
    else
        asm volatile(TABULON_BLOCK3("fsubrp", "faddp", a, b, c, 0, 1, 2)
                     : "=t"(sum)
                     : "0"(sum), "u"(prefix), [a] "r"(a), [b] "r"(b), [c] "r"(c)
                     : "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory");
    return sum;
}

template <bool Even, int C>
[[gnu::always_inline]] inline Extended Block4(Extended prefix, const std::array<Rows, 4>& r,
                                              Extended sum)
{
    const Extended* w = r[0] + C;
    const Extended* x = r[1] + C;
    const Extended* y = r[2] + C;
    const Extended* z = r[3] + C;
    if constexpr (Even)
        asm volatile(TABULON_BLOCK4("faddp", "fsubrp")
                     : "=t"(sum)
                     : "0"(sum), "u"(prefix), [w] "r"(w), [x] "r"(x), [y] "r"(y), [z] "r"(z)
                     : "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory");
    else
        asm volatile(TABULON_BLOCK4("fsubrp", "faddp")
                     : "=t"(sum)
                     : "0"(sum), "u"(prefix), [w] "r"(w), [x] "r"(x), [y] "r"(y), [z] "r"(z)
                     : "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory");
    return sum;
}

#undef TABULON_BLOCK4
#undef TABULON_CHILD4
#undef TABULON_BLOCK3
#undef TABULON_EL
// clang-format on

template <int R, bool Even, int C>
inline Extended Block(Extended prefix, const std::array<Rows, R>& r, Extended sum)
{
    if constexpr (R == 4) {
        return Block4<Even, C>(prefix, r, sum);
    } else if constexpr (R == 3) {
        return Block3<Even, C>(prefix, r, sum);
    } else if constexpr (R == 1) {
        const Extended term = MulLoad(prefix, &r[0][C]);
        return Even ? AddTerm(sum, term) : SubtractTerm(sum, term);
    } else {
        return Children<R, Even, C, 0>(prefix, r, sum);
    }
}

constexpr int kBlockOrder = 5;

template <int R>
Extended RunBlockOf(const Rows* rows, int k, Extended prefix, bool even, Extended sum)
{
    std::array<Rows, R> r;
    for (int j = 0; j < R; ++j)
        r[j] = rows[k + j] + k;
    return even ? Block<R, true>(prefix, r, sum) : Block<R, false>(prefix, r, sum);
}

Extended RunBlock(int order, const Rows* rows, int k, Extended prefix, bool even, Extended sum)
{
    static_assert(kBlockOrder == 5);
    switch (order) {
    case 1:
        return RunBlockOf<1>(rows, k, prefix, even, sum);
    case 2:
        return RunBlockOf<2>(rows, k, prefix, even, sum);
    case 3:
        return RunBlockOf<3>(rows, k, prefix, even, sum);
    case 4:
        return RunBlockOf<4>(rows, k, prefix, even, sum);
    default:
        return RunBlockOf<5>(rows, k, prefix, even, sum);
    }
}

} // namespace

Expander::Expander(int n, const Extended* elems)
    : m_n(n), m_elems(elems), m_rows(static_cast<std::size_t>(n)),
      m_leavesBelow(static_cast<std::size_t>(n) + 1)
{
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    m_leavesBelow[0] = 1;
    for (int i = 1; i <= n; ++i) {
        const std::uint64_t below = m_leavesBelow[i - 1];
        m_leavesBelow[i] = below > most / i ? most : below * i;
    }
}

bool Expander::Run(const int* perm, int k, bool even, Extended& sum, const Checkpoint* checkpoint)
{
    m_checkpoint = checkpoint;
    m_stop = false;
    m_cancelled = false;
    m_watchOverflow = !std::fetestexcept(FE_OVERFLOW);
    m_countDepth = std::max(k, m_n - 1 - kCheckpointOrder);
    for (int j = 0; j < m_n; ++j)
        m_rows[j] = m_elems + static_cast<std::ptrdiff_t>(perm[j]) * m_n;

    // The product of the columns already fixed, formed left to right as a leaf would.
    // At the root there is none; 1 x a is exactly a, so 1 stands in for it.
    Extended prefix = 1;
    for (int j = 0; j < k; ++j)
        prefix = j == 0 ? m_rows[0][0] : prefix * m_rows[j][j];

    const int left = m_n - k;
    const bool skipped = k > 0 && prefix == 0; // see SkipIsExact
    if (skipped || left <= kBlockOrder) {
        if (!skipped)
            sum = RunBlock(left, m_rows.data(), k, prefix, even, sum);
        m_leavesDone += m_leavesBelow[left];
    } else {
        sum = Level(k, prefix, even, sum); // counts its own leaves
    }
    if (!m_stop)
        Report();
    return !m_cancelled;
}

Extended Expander::Level(int k, Extended prefix, bool even, Extended sum)
{
    Rows* rows = m_rows.data();
    const int childOrder = m_n - k - 1;
    for (int i = k; i < m_n && !m_stop; ++i) {
        std::swap(rows[k], rows[i]);
        const bool childEven = i == k ? even : !even;
        const Extended p = k == 0 ? rows[k][k] : prefix * rows[k][k];
        if (p != 0) {
            if (childOrder <= kBlockOrder)
                sum = RunBlock(childOrder, rows, k + 1, p, childEven, sum);
            else
                sum = Level(k + 1, p, childEven, sum);
        }
        std::swap(rows[k], rows[i]);
        // Leaves are counted once, at the counting depth, or where a skip cuts above it.
        if (k == m_countDepth || (k < m_countDepth && p == 0)) {
            m_leavesDone += m_leavesBelow[childOrder];
            Report();
        }
    }
    return sum;
}

void Expander::Report()
{
    if (m_watchOverflow && std::fetestexcept(FE_OVERFLOW))
        m_stop = true;
    if (m_checkpoint != nullptr && *m_checkpoint && !(*m_checkpoint)(m_leavesDone)) {
        m_stop = true;
        m_cancelled = true;
    }
}
