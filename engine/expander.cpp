#include "expander.h"

#include "expander_instrument.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cfenv>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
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

// DoublesAreExact: why expanding from a copy in double changes no bit. The copy is made only
// when every element converts to double and back to the very same Extended, so it holds the
// same values; an x87 load of a double fills the 64-bit significand exactly, and every
// multiplication and addition still takes 80-bit operands and rounds once to a 64-bit
// significand, exactly as before. Only the memory format differs: 8 bytes to load, not 10.

namespace {

// The leaf arithmetic is kept in program order: left alone, the compiler hoists the shared
// loads and products of a whole block and spills them as 80-bit values, and such a spill
// costs several times the multiplication it saves. Each step is one x87 operation, the same
// one rounding that the plain expression performs (the control word is left at round to
// nearest, 64-bit significand). st(7) is clobbered to keep a slot free for the load.
[[gnu::always_inline]] inline Extended MulLoad(Extended prefix, const Extended* element)
{
#if defined(__clang__)
    // clang takes x87 clobbers only at the bottom of the stack; the plain product is the same
    // single rounding, left to clang's scheduling.
    return prefix * *element;
#else
    Extended product;
    asm volatile("fldt %2\n\tfmulp" : "=t"(product) : "0"(prefix), "m"(*element) : "st(7)");
    return product;
#endif
}

// The same from a double in memory: the operand is widened exactly before the one rounding.
[[gnu::always_inline]] inline Extended MulLoad(Extended prefix, const double* element)
{
    Extended product;
    asm volatile("fmull %2" : "=t"(product) : "0"(prefix), "m"(*element));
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

// The term popped unused: the measuring variant without the chain of additions.
[[gnu::always_inline]] inline Extended DropTerm(Extended sum, Extended term)
{
    asm volatile("fstp %%st(0)" : "=t"(sum) : "0"(term), "u"(sum) : "st(1)");
    return sum;
}

// An exported term carries its sign: sum - t and sum + (-t) are the same operation to the bit.
template <LeafTerms T, bool Even>
[[gnu::always_inline]] inline Extended Leaf(Extended sum, Extended term, Extended*& out)
{
    if constexpr (T == LeafTerms::Dropped) {
        return DropTerm(sum, term);
    } else if constexpr (T == LeafTerms::Exported) {
        *out++ = Even ? term : -term;
        return sum;
    } else {
        return Even ? AddTerm(sum, term) : SubtractTerm(sum, term);
    }
}

// Leaves of a block of R rows whose row pointers are offset to its first column C = 0; signs
// are fixed at compile time so each leaf is one multiplication and one add or subtract.
template <int R, class Elem, LeafTerms T, bool Even, int C = 0>
[[gnu::always_inline]] inline Extended Block(Extended prefix, const std::array<const Elem*, R>& r,
                                             Extended sum, Extended*& out);

template <int R, class Elem, LeafTerms T, bool Even, int C, int I>
[[gnu::always_inline]] inline Extended
Children(Extended prefix, const std::array<const Elem*, R>& r, Extended sum, Extended*& out)
{
    if constexpr (I == R) {
        return sum;
    } else {
        // Child I swaps entries 0 and I of the permutation; every swap flips the parity.
        std::array<const Elem*, R> s = r;
        std::swap(s[0], s[I]);
        std::array<const Elem*, R - 1> tail;
        for (int j = 0; j < R - 1; ++j)
            tail[j] = s[j + 1];
        constexpr bool childEven = I == 0 ? Even : !Even;
        sum = Block<R - 1, Elem, T, childEven, C + 1>(MulLoad(prefix, &s[0][C]), tail, sum, out);
        return Children<R, Elem, T, Even, C, I + 1>(prefix, r, sum, out);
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
// LD(row, k) loads element k of a row whose pointer is in the named register operand: an
// Extended takes 16 bytes, a double 8. Addressing through four base registers keeps the
// operands within reach of the register allocator at every optimisation level. SAME and FLIP
// take a finished term off the stack into the sum at st(i), drop it, or store it (signed) at
// the named operand out and step out on.
#define TABULON_LDT(row, k) "fldt " #k "*16(%[" #row "])"
#define TABULON_LDL(row, k) "fldl " #k "*8(%[" #row "])"
#define TABULON_ADD(i) "faddp %%st, %%st(" #i ")"
#define TABULON_SUB(i) "fsubrp %%st, %%st(" #i ")"
#define TABULON_DROP(i) "fstp %%st(0)"
#define TABULON_PUT(i) "fstpt (%[out])\n\t" "lea 16(%[out]), %[out]"
#define TABULON_PUTNEG(i) "fchs\n\t" TABULON_PUT(i)

// Three rows a b c in columns k0 k1 k2, on the stack [S, P] (sum, prefix) -> [S]: the last
// column is loaded once and kept below the products, so each of its elements serves two
// leaves.
#define TABULON_BLOCK3(LD, SAME, FLIP, a, b, c, k0, k1, k2)                                   \
    LD(c, k2) "\n\t" LD(b, k2) "\n\t"                                                          \
    LD(a, k2) "\n\t" /* a2 b2 c2 S P */                                                        \
    LD(a, k0) "\n\t" "fmul %%st(5), %%st\n\t" /* p = P a0; rows b c */                        \
    LD(b, k1) "\n\t" "fmul %%st(1), %%st\n\t" "fmul %%st(4), %%st\n\t"                        \
    SAME(5) "\n\t"                                                                             \
    LD(c, k1) "\n\t" "fmulp %%st, %%st(1)\n\t" "fmul %%st(2), %%st\n\t"                       \
    FLIP(4) "\n\t"                                                                             \
    LD(b, k0) "\n\t" "fmul %%st(5), %%st\n\t" /* p = P b0; rows a c */                        \
    LD(a, k1) "\n\t" "fmul %%st(1), %%st\n\t" "fmul %%st(4), %%st\n\t"                        \
    FLIP(5) "\n\t"                                                                             \
    LD(c, k1) "\n\t" "fmulp %%st, %%st(1)\n\t" "fmul %%st(1), %%st\n\t"                       \
    SAME(4) "\n\t"                                                                             \
    LD(c, k0) "\n\t" "fmul %%st(5), %%st\n\t" /* p = P c0; rows b a */                        \
    LD(b, k1) "\n\t" "fmul %%st(1), %%st\n\t" "fmul %%st(2), %%st\n\t"                        \
    FLIP(5) "\n\t"                                                                             \
    LD(a, k1) "\n\t" "fmulp %%st, %%st(1)\n\t" "fmul %%st(2), %%st\n\t"                       \
    SAME(4) "\n\t"                                                                             \
    "fstp %%st(0)\n\t" "fstp %%st(0)\n\t" "fstp %%st(0)\n\t" "fstp %%st(1)\n\t"

// Child of a four-row block: [S, P4] -> [S, p3, P4] with p3 = P4 first0, then three rows in
// columns 1 2 3.
#define TABULON_CHILD4(LD, SAME, FLIP, first, a, b, c)                                       \
    LD(first, 0) "\n\t" "fmul %%st(2), %%st\n\t" "fxch %%st(1)\n\t"                            \
    TABULON_BLOCK3(LD, SAME, FLIP, a, b, c, 1, 2, 3)

// Four rows w x y z in columns 0 1 2 3: child i puts row i first by swapping it with w, and
// every swap flips the parity.
#define TABULON_BLOCK4(LD, SAME, FLIP)                                                        \
    TABULON_CHILD4(LD, SAME, FLIP, w, x, y, z)                                                 \
    TABULON_CHILD4(LD, FLIP, SAME, x, w, y, z)                                                 \
    TABULON_CHILD4(LD, FLIP, SAME, y, x, w, z)                                                 \
    TABULON_CHILD4(LD, FLIP, SAME, z, x, y, w)                                                 \
    "fstp %%st(1)"

#define TABULON_ASM3(LD, SAME, FLIP)                                                          \
    asm volatile(TABULON_BLOCK3(LD, SAME, FLIP, a, b, c, 0, 1, 2)                              \
                 : "=t"(sum)                                                                   \
                 : "0"(sum), "u"(prefix), [a] "r"(a), [b] "r"(b), [c] "r"(c)                   \
                 : "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory")

#define TABULON_ASM4(LD, SAME, FLIP)                                                          \
    asm volatile(TABULON_BLOCK4(LD, SAME, FLIP)                                                \
                 : "=t"(sum)                                                                   \
                 : "0"(sum), "u"(prefix), [w] "r"(w), [x] "r"(x), [y] "r"(y), [z] "r"(z)       \
                 : "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory")

// The same with the pointer the exported terms go to.
#define TABULON_ASM3OUT(LD, SAME, FLIP)                                                       \
    asm volatile(TABULON_BLOCK3(LD, SAME, FLIP, a, b, c, 0, 1, 2)                              \
                 : "=t"(sum), [out] "+r"(out)                                                  \
                 : "0"(sum), "u"(prefix), [a] "r"(a), [b] "r"(b), [c] "r"(c)                   \
                 : "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory")

#define TABULON_ASM4OUT(LD, SAME, FLIP)                                                       \
    asm volatile(TABULON_BLOCK4(LD, SAME, FLIP)                                                \
                 : "=t"(sum), [out] "+r"(out)                                                  \
                 : "0"(sum), "u"(prefix), [w] "r"(w), [x] "r"(x), [y] "r"(y), [z] "r"(z)       \
                 : "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory")

static_assert(sizeof(Extended) == 16, "the block code addresses elements 16 bytes apart");
static_assert(sizeof(double) == 8, "the block code addresses doubles 8 bytes apart");
static_assert(TwoThreadPlan{0}.chunkOrder == Expander::kCheckpointOrder);

// The load by the element's width, the term signs by the parity (or none when terms are
// dropped): one choice for both block sizes.
#define TABULON_VARIANT(ASM, ASMOUT)                                                          \
    if constexpr (T == LeafTerms::Exported && Even && wide)                                    \
        ASMOUT(TABULON_LDT, TABULON_PUT, TABULON_PUTNEG);                                      \
    else if constexpr (T == LeafTerms::Exported && wide)                                       \
        ASMOUT(TABULON_LDT, TABULON_PUTNEG, TABULON_PUT);                                      \
    else if constexpr (T == LeafTerms::Exported && Even)                                       \
        ASMOUT(TABULON_LDL, TABULON_PUT, TABULON_PUTNEG);                                      \
    else if constexpr (T == LeafTerms::Exported)                                               \
        ASMOUT(TABULON_LDL, TABULON_PUTNEG, TABULON_PUT);                                      \
    else if constexpr (T == LeafTerms::Dropped && wide)                                        \
        ASM(TABULON_LDT, TABULON_DROP, TABULON_DROP);                                          \
    else if constexpr (T == LeafTerms::Dropped)                                                \
        ASM(TABULON_LDL, TABULON_DROP, TABULON_DROP);                                          \
    else if constexpr (Even && wide)                                                           \
        ASM(TABULON_LDT, TABULON_ADD, TABULON_SUB);                                            \
    else if constexpr (wide)                                                                   \
        ASM(TABULON_LDT, TABULON_SUB, TABULON_ADD);                                            \
    else if constexpr (Even)                                                                   \
        ASM(TABULON_LDL, TABULON_ADD, TABULON_SUB);                                            \
    else                                                                                       \
        ASM(TABULON_LDL, TABULON_SUB, TABULON_ADD)

// The last three or four rows in x87 code; the operand names are the ones the asm text uses.
template <std::size_t R, class Elem, LeafTerms T, bool Even, int C>
[[gnu::always_inline]] inline Extended AsmBlock(Extended prefix, const std::array<const Elem*, R>& r,
                                                Extended sum, Extended*& out)
{
    constexpr bool wide = std::is_same_v<Elem, Extended>;
    if constexpr (R == 3) {
        const Elem* a = r[0] + C;
        const Elem* b = r[1] + C;
        const Elem* c = r[2] + C;
        TABULON_VARIANT(TABULON_ASM3, TABULON_ASM3OUT);
    } else {
        static_assert(R == 4);
        const Elem* w = r[0] + C;
        const Elem* x = r[1] + C;
        const Elem* y = r[2] + C;
        const Elem* z = r[3] + C;
        TABULON_VARIANT(TABULON_ASM4, TABULON_ASM4OUT);
    }
    return sum;
}

#undef TABULON_VARIANT
#undef TABULON_ASM4OUT
#undef TABULON_ASM3OUT
#undef TABULON_ASM4
#undef TABULON_ASM3
#undef TABULON_BLOCK4
#undef TABULON_CHILD4
#undef TABULON_BLOCK3
#undef TABULON_PUTNEG
#undef TABULON_PUT
#undef TABULON_DROP
#undef TABULON_SUB
#undef TABULON_ADD
#undef TABULON_LDL
#undef TABULON_LDT
// clang-format on

template <int R, class Elem, LeafTerms T, bool Even, int C>
inline Extended Block(Extended prefix, const std::array<const Elem*, R>& r, Extended sum,
                      Extended*& out)
{
    if constexpr (R == 3 || R == 4)
        return AsmBlock<R, Elem, T, Even, C>(prefix, r, sum, out);
    else if constexpr (R == 1)
        return Leaf<T, Even>(sum, MulLoad(prefix, &r[0][C]), out);
    else
        return Children<R, Elem, T, Even, C, 0>(prefix, r, sum, out);
}

constexpr int kBlockOrder = 5;

template <int R, class Elem, LeafTerms T>
Extended RunBlockOf(const Elem* const* rows, int k, Extended prefix, bool even, Extended sum,
                    Extended*& out)
{
    std::array<const Elem*, R> r;
    for (int j = 0; j < R; ++j)
        r[j] = rows[k + j] + k;
    return even ? Block<R, Elem, T, true>(prefix, r, sum, out)
                : Block<R, Elem, T, false>(prefix, r, sum, out);
}

template <class Elem, LeafTerms T>
Extended RunBlock(int order, const Elem* const* rows, int k, Extended prefix, bool even,
                  Extended sum, Extended*& out)
{
    static_assert(kBlockOrder == 5);
    switch (order) {
    case 1:
        return RunBlockOf<1, Elem, T>(rows, k, prefix, even, sum, out);
    case 2:
        return RunBlockOf<2, Elem, T>(rows, k, prefix, even, sum, out);
    case 3:
        return RunBlockOf<3, Elem, T>(rows, k, prefix, even, sum, out);
    case 4:
        return RunBlockOf<4, Elem, T>(rows, k, prefix, even, sum, out);
    default:
        return RunBlockOf<5, Elem, T>(rows, k, prefix, even, sum, out);
    }
}

// The elements as doubles when every one of them is exactly a double (see DoublesAreExact),
// else nothing. The trial conversions may raise flags the caller is watching; they are put
// back as they were.
std::vector<double> ExactDoubles(const Extended* elems, std::size_t count)
{
    std::fexcept_t saved;
    std::fegetexceptflag(&saved, FE_ALL_EXCEPT);
    std::vector<double> doubles(count);
    bool exact = true;
    for (std::size_t i = 0; i < count && exact; ++i) {
        doubles[i] = static_cast<double>(elems[i]);
        exact = static_cast<Extended>(doubles[i]) == elems[i];
    }
    std::fesetexceptflag(&saved, FE_ALL_EXCEPT);
    if (!exact)
        doubles.clear();
    return doubles;
}

// Spins briefly, then gives the core away: the other thread is at most a chunk away.
template <class Ready> void Await(const Ready& ready)
{
    for (int spins = 0; !ready(); ++spins) {
        if (spins < 4096)
            __builtin_ia32_pause();
        else
            std::this_thread::yield();
    }
}

// The chain of additions over a chunk of exported terms, in their order.
Extended AddAll(Extended sum, const Extended* terms, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        sum = sum + terms[i];
    return sum;
}

} // namespace

// The helper thread of the two-thread expansion (an instrument for the bench, no part of any
// command: it does not gain enough, see docs/performance.md) and the ring of buffers it hands
// its terms over in. The helper walks the same tree as the first thread (the levels above the
// chunks cost next to nothing), so both number the chunks of non-zero prefix alike, and exports the
// terms of its share of them, each chunk with the floating-point flags its multiplications raised.
// The first thread expands the other chunks itself and, at each of the helper's, waits for its
// buffer, adds its terms in order and raises its flags: the sum sees the one-thread chain of
// additions and the caller the one-thread flags (an overflow stops the first thread after
// the chunk that raised it, as on one thread). Whenever the first thread ends, for whatever
// reason, the helper stops at its next chunk and is joined; nothing it runs can throw.
class Expander::ChunkHandover {
public:
    ChunkHandover(Expander& first, const int* perm, int k, bool even, const TwoThreadPlan& plan)
        : m_first(first), m_helper(first),
          m_percent(static_cast<std::uint64_t>(std::clamp(plan.helperPercent, 0, 100)))
    {
        for (Slot& slot : m_slots)
            slot.terms.resize(ExpansionLeaves(plan.chunkOrder));
        m_helper.m_handover = this;
        std::fegetenv(&m_env);
        m_stopPoll = [this](std::uint64_t) { return !m_stop.load(std::memory_order_relaxed); };
        m_thread = std::thread([this, perm, k, even] { Help(perm, k, even); });
        m_first.m_handover = this;
    }

    ~ChunkHandover()
    {
        m_first.m_handover = nullptr;
        m_first.m_chunkDepth = -1;
        m_stop.store(true, std::memory_order_relaxed);
        m_thread.join();
    }

    ChunkHandover(const ChunkHandover&) = delete;
    ChunkHandover& operator=(const ChunkHandover&) = delete;

    // The helper's chunks, spread evenly: the first thread alternates between expanding and
    // adding, and the helper keeps ahead of it.
    bool HelperTakes(std::uint64_t chunk) const
    {
        return (chunk + 1) * m_percent / 100 != chunk * m_percent / 100;
    }

    // The first thread's side: the helper's next chunk added to sum.
    Extended AddHelpersTerms(Extended sum)
    {
        Slot& slot = m_slots[m_added];
        Await([&slot] { return slot.full.load(std::memory_order_acquire); });
        sum = AddAll(sum, slot.terms.data(), slot.count);
        if (slot.flags != 0)
            std::feraiseexcept(slot.flags);
        slot.full.store(false, std::memory_order_release);
        m_added = (m_added + 1) % kSlots;
        return sum;
    }

    // The helper's side: where its next chunk's terms go, or null once stopped; then their end.
    Extended* BeginExport()
    {
        Slot& slot = m_slots[m_exported];
        Await([&] {
            return !slot.full.load(std::memory_order_acquire) ||
                   m_stop.load(std::memory_order_relaxed);
        });
        if (m_stop.load(std::memory_order_relaxed))
            return nullptr;
        std::feclearexcept(FE_ALL_EXCEPT);
        return slot.terms.data();
    }

    void EndExport(const Extended* end)
    {
        Slot& slot = m_slots[m_exported];
        slot.count = static_cast<std::size_t>(end - slot.terms.data());
        slot.flags = std::fetestexcept(FE_ALL_EXCEPT);
        slot.full.store(true, std::memory_order_release);
        m_exported = (m_exported + 1) % kSlots;
    }

private:
    static constexpr int kSlots = 4; // chunks the helper may be ahead

    struct Slot {
        std::vector<Extended> terms;
        std::size_t count = 0;
        int flags = 0;
        std::atomic<bool> full{false};
    };

    void Help(const int* perm, int k, bool even) noexcept
    {
        std::fesetenv(&m_env); // the first thread's rounding and precision, its flags cleared
        std::feclearexcept(FE_ALL_EXCEPT);
        Extended unused = 0;
        m_helper.Run(perm, k, even, unused, &m_stopPoll, LeafTerms::Exported);
    }

    Expander& m_first;
    Expander m_helper;
    std::uint64_t m_percent;
    std::array<Slot, kSlots> m_slots;
    int m_added = 0;    // the first thread's next slot
    int m_exported = 0; // the helper's
    std::atomic<bool> m_stop{false};
    std::fenv_t m_env{};
    Checkpoint m_stopPoll;
    std::thread m_thread; // last: started once the rest is in place
};

Expander::Expander(int n, const Extended* elems)
    : m_n(n), m_elems(elems),
      m_doubles(ExactDoubles(elems, static_cast<std::size_t>(n > 0 ? n : 0) * (n > 0 ? n : 0))),
      m_rows(static_cast<std::size_t>(n)), m_doubleRows(static_cast<std::size_t>(n)),
      m_leavesBelow(static_cast<std::size_t>(n) + 1)
{
    for (int i = 0; i <= n; ++i)
        m_leavesBelow[static_cast<std::size_t>(i)] = ExpansionLeaves(i);
}

std::uint64_t ExpansionLeaves(int n)
{
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t leaves = 1;
    for (int i = 2; i <= n; ++i)
        leaves = leaves > most / i ? most : leaves * i;
    return leaves;
}

bool Expander::Run(const int* perm, int k, bool even, Extended& sum, const Checkpoint* checkpoint)
{
    return Run(perm, k, even, sum, checkpoint, LeafTerms::Summed);
}

bool Expander::RunOnTwoThreads(const int* perm, int k, bool even, Extended& sum,
                               const Checkpoint* checkpoint, const TwoThreadPlan& plan)
{
    std::optional<ChunkHandover> handover;
    // Chunks no larger than the checkpoint's subtrees, so that it still counts every leaf.
    const bool chunked = plan.chunkOrder >= 1 && plan.chunkOrder <= kCheckpointOrder &&
                         m_n - 1 - plan.chunkOrder >= k;
    if (chunked) {
        m_chunkDepth = m_n - 1 - plan.chunkOrder; // before the helper copies the expander
        try {
            handover.emplace(*this, perm, k, even, plan);
        } catch (const std::system_error&) {
            // No thread to be had: the first one does it all.
        }
    }
    if (!handover)
        m_chunkDepth = -1;
    return Run(perm, k, even, sum, checkpoint, LeafTerms::Summed);
}

bool Expander::Run(const int* perm, int k, bool even, Extended& sum, const Checkpoint* checkpoint,
                   LeafTerms terms)
{
    m_checkpoint = checkpoint;
    m_stop = false;
    m_cancelled = false;
    // The helper leaves the stop on overflow to the first thread, which sees the flag when it
    // adds the chunk that raised it.
    m_watchOverflow = terms != LeafTerms::Exported && !std::fetestexcept(FE_OVERFLOW);
    m_countDepth = std::max(k, m_n - 1 - kCheckpointOrder);
    m_chunksSeen = 0;
    const auto from = [&]<class Elem>(const Elem* elems, const Elem** rows) {
        switch (terms) {
        case LeafTerms::Dropped:
            return RunFrom<Elem, LeafTerms::Dropped>(elems, rows, perm, k, even, sum);
        case LeafTerms::Exported:
            return RunFrom<Elem, LeafTerms::Exported>(elems, rows, perm, k, even, sum);
        case LeafTerms::Summed:
            break;
        }
        return RunFrom<Elem, LeafTerms::Summed>(elems, rows, perm, k, even, sum);
    };
    sum =
        FromDoubles() ? from(m_doubles.data(), m_doubleRows.data()) : from(m_elems, m_rows.data());
    if (!m_stop)
        Report();
    return !m_cancelled;
}

template <class Elem, LeafTerms T>
Extended Expander::RunFrom(const Elem* elems, const Elem** rows, const int* perm, int k, bool even,
                           Extended sum)
{
    for (int j = 0; j < m_n; ++j)
        rows[j] = elems + static_cast<std::ptrdiff_t>(perm[j]) * m_n;

    // The product of the columns already fixed, formed left to right as a leaf would.
    // At the root there is none; 1 x a is exactly a, so 1 stands in for it.
    Extended prefix = 1;
    for (int j = 0; j < k; ++j)
        prefix = j == 0 ? static_cast<Extended>(rows[0][0]) : prefix * rows[j][j];

    const int left = m_n - k;
    const bool skipped = k > 0 && prefix == 0; // see SkipIsExact
    if (skipped || (left <= kBlockOrder && k > m_chunkDepth)) {
        if (!skipped)
            sum = RunBlock<Elem, T>(left, rows, k, prefix, even, sum, m_exportTo);
        m_leavesDone += m_leavesBelow[left];
        return sum;
    }
    return Level<Elem, T>(rows, k, prefix, even, sum); // counts its own leaves
}

template <class Elem, LeafTerms T>
Extended Expander::Level(const Elem** rows, int k, Extended prefix, bool even, Extended sum)
{
    const int childOrder = m_n - k - 1;
    for (int i = k; i < m_n && !m_stop; ++i) {
        std::swap(rows[k], rows[i]);
        const bool childEven = i == k ? even : !even;
        const Extended p = k == 0 ? static_cast<Extended>(rows[k][k]) : prefix * rows[k][k];
        if (p != 0) {
            if (k == m_chunkDepth)
                sum = Chunk<Elem, T>(rows, k + 1, p, childEven, sum);
            else
                sum = Below<Elem, T>(rows, k + 1, p, childEven, sum);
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

template <class Elem, LeafTerms T>
Extended Expander::Below(const Elem** rows, int k, Extended prefix, bool even, Extended sum)
{
    const int order = m_n - k;
    // Unrolled only below the chunks' level, so that both threads meet every chunk.
    if (order <= kBlockOrder && k > m_chunkDepth)
        return RunBlock<Elem, T>(order, rows, k, prefix, even, sum, m_exportTo);
    return Level<Elem, T>(rows, k, prefix, even, sum);
}

// A chunk of a two-thread run: the helper's are exported by the helper and added by the first
// thread, the others expanded by the first thread and passed over by the helper. Kept out of
// Level, which one-thread runs go through, where inlined it cost 1.5 % with exact doubles.
template <class Elem, LeafTerms T>
[[gnu::noinline]] Extended Expander::Chunk(const Elem** rows, int k, Extended prefix, bool even,
                                           Extended sum)
{
    const bool helpers = m_handover->HelperTakes(m_chunksSeen++);
    if constexpr (T == LeafTerms::Exported) {
        if (helpers) {
            m_exportTo = m_handover->BeginExport();
            if (m_exportTo == nullptr) {
                m_stop = true;
                return sum;
            }
            Below<Elem, T>(rows, k, prefix, even, sum);
            m_handover->EndExport(m_exportTo);
        }
        return sum;
    } else {
        return helpers ? m_handover->AddHelpersTerms(sum)
                       : Below<Elem, T>(rows, k, prefix, even, sum);
    }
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

namespace {

// The instrument's way in to the dropping run.
class TermDropper : public Expander {
public:
    using Expander::Expander;
    void RunAll(const int* perm)
    {
        Extended sum = 0;
        Run(perm, 0, true, sum, nullptr, LeafTerms::Dropped);
    }
};

// And to the two-thread run.
class TwoThreadExpander : public Expander {
public:
    using Expander::Expander;
    using Expander::RunOnTwoThreads;
};

std::vector<int> Identity(int n)
{
    std::vector<int> perm(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i)
        perm[static_cast<std::size_t>(i)] = i;
    return perm;
}

} // namespace

bool ExpandOnTwoThreads(int n, const Extended* elems, Extended& result, const TwoThreadPlan& plan,
                        const Expander::Checkpoint& checkpoint)
{
    const std::vector<int> perm = Identity(n);
    Extended sum = 0;
    if (!TwoThreadExpander(n, elems).RunOnTwoThreads(perm.data(), 0, true, sum, &checkpoint, plan))
        return false;
    result = sum;
    return true;
}

void ExpandWithoutSum(int n, const Extended* elems)
{
    TermDropper(n, elems).RunAll(Identity(n).data());
}
