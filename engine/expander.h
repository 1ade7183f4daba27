#pragma once

#include "extended.h"

#include <cstdint>
#include <functional>
#include <vector>

// The permutation expansion of a determinant, reshaped for speed while adding exactly the
// same terms, formed by exactly the same multiplications, in exactly the same order as the
// plain recursion over swaps (see LiteralDeterminant). What it saves:
//  - a product is formed once per prefix of columns instead of once per leaf: the leaves of
//    a subtree share the product of the columns fixed above it;
//  - a subtree whose prefix product is exactly zero is skipped (see SkipIsExact in the .cpp);
//  - the last levels are unrolled with their signs known at compile time, so the sum's chain
//    of additions is all that stays on the critical path; the last four are x87 code that
//    keeps the sum and the last column on the register stack;
//  - when every element is exactly a double, it multiplies from a double copy (see
//    DoublesAreExact in the .cpp): 8-byte loads instead of 10-byte ones.

// What a leaf does with its term: add it to the sum with its sign, or, for the bench's
// instruments (expander_instrument.h), drop it or store it signed for another thread to add.
enum class LeafTerms : unsigned char { Summed, Dropped, Exported };

// How the instrument's two-thread expansion splits the work (expander_instrument.h).
struct TwoThreadPlan {
    int helperPercent;  // of the chunks, spread evenly among them
    int chunkOrder = 8; // rows below a chunk's prefix, 1 to Expander::kCheckpointOrder (8)
};

// Number of terms of the expansion of order n, n!, saturating.
std::uint64_t ExpansionLeaves(int n);

class Expander {
public:
    // Called every kCheckpointLeaves leaves or so with the number of leaves done (skipped
    // subtrees counted); false stops the expansion.
    using Checkpoint = std::function<bool(std::uint64_t leavesDone)>;
    static constexpr int kCheckpointOrder = 8; // one call per finished subtree of this order

    // elems: n x n, row by row; not owned.
    Expander(int n, const Extended* elems);

    // Adds to sum the signed terms of every permutation that keeps perm[0..k-1], visiting them
    // in the recursion's order; even is the parity of perm. perm is read, never changed.
    // False when a checkpoint stopped it; sum is then partial. An overflow that appears during
    // the run (not already flagged on entry) also ends it early, as the result is lost anyway.
    bool Run(const int* perm, int k, bool even, Extended& sum, const Checkpoint* checkpoint);

    // True when the elements are all exactly doubles and the expansion reads a double copy.
    bool FromDoubles() const { return !m_doubles.empty(); }

protected:
    // Run with each leaf's term added, or dropped for the instrument; sum is unchanged then.
    bool Run(const int* perm, int k, bool even, Extended& sum, const Checkpoint* checkpoint,
             LeafTerms terms);
    // Run with a helper thread forming the terms of a share of the chunks (the instrument's
    // ExpandOnTwoThreads); one thread where there is no chunk or no thread to be had.
    bool RunOnTwoThreads(const int* perm, int k, bool even, Extended& sum,
                         const Checkpoint* checkpoint, const TwoThreadPlan& plan);

private:
    class ChunkHandover;
    Expander(const Expander&) = default; // the helper's own copy

    template <class Elem, LeafTerms T>
    Extended RunFrom(const Elem* elems, const Elem** rows, const int* perm, int k, bool even,
                     Extended sum);
    template <class Elem, LeafTerms T>
    Extended Level(const Elem** rows, int k, Extended prefix, bool even, Extended sum);
    template <class Elem, LeafTerms T>
    Extended Below(const Elem** rows, int k, Extended prefix, bool even, Extended sum);
    template <class Elem, LeafTerms T>
    Extended Chunk(const Elem** rows, int k, Extended prefix, bool even, Extended sum);
    void Report();

    int m_n;
    const Extended* m_elems;
    std::vector<double> m_doubles;            // the elements as doubles, or empty
    std::vector<const Extended*> m_rows;      // row pointers in the current permutation's order
    std::vector<const double*> m_doubleRows;  // the same into m_doubles
    std::vector<std::uint64_t> m_leavesBelow; // leaves of a subtree with i rows left
    const Checkpoint* m_checkpoint = nullptr;
    std::uint64_t m_leavesDone = 0;
    int m_countDepth = 0; // the level whose children are counted and reported
    bool m_stop = false;
    bool m_cancelled = false;
    bool m_watchOverflow = false;
    ChunkHandover* m_handover = nullptr; // set during a two-thread run, in both threads
    int m_chunkDepth = -1;               // the level whose children are chunks
    std::uint64_t m_chunksSeen = 0;      // chunks with a non-zero prefix, in order
    Extended* m_exportTo = nullptr;      // where an exported term goes next
};
