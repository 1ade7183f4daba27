#pragma once

#include <cstddef>

// One allocation holding an array of any number of dimensions together with the pointer
// tables that index it as nested arrays. Released whole with one free() of the returned
// address. Returns null on failure; when the heap refuses the block (or its size cannot be
// represented) "Error allocating %d dim matrix of size %d\n" goes to stdout first.
// Arguments after elemSize: exactly `dims` lengths of type int, outermost first.
void* AllocMatrix(int dims, int elemSize, ...);

// Where everything lies in a block, in bytes from its start. Kept apart from AllocMatrix so
// the layout can be checked for any pointer and element size, not only the native ones.
struct MatrixBlockPlan {
    std::size_t tables = 0; // all pointer tables together
    std::size_t gap = 0;    // so that the data area starts at a multiple of the element size
    std::size_t data = 0;
    std::size_t total = 0;
    // The requested size in decimal, also when it does not fit in size_t; saturates at
    // 2^128 - 1, which no request of up to three dimensions reaches.
    unsigned __int128 requested = 0;
    bool representable = false; // total fits in size_t
};

// False (plan untouched) for dims < 1, sizes < 1 or a length below 1.
bool PlanMatrixBlock(const int* lengths, int dims, std::size_t elemSize, std::size_t ptrSize,
                     MatrixBlockPlan& plan);

// Calls store(entry, offset) for every table entry in storage order: `entry` counts through
// all tables as one array of pointers, `offset` is the byte offset it must point at.
template <class Store>
void FillMatrixTables(const int* lengths, int dims, std::size_t elemSize, std::size_t ptrSize,
                      const MatrixBlockPlan& plan, Store&& store)
{
    std::size_t cursor = ptrSize * static_cast<std::size_t>(lengths[0]);
    std::size_t entry = 0;
    std::size_t entriesOfLevel = 1;
    for (int level = 0; level <= dims - 2; ++level) {
        entriesOfLevel *= static_cast<std::size_t>(lengths[level]);
        const std::size_t next = static_cast<std::size_t>(lengths[level + 1]);
        std::size_t step = ptrSize * next;
        if (level == dims - 2) {
            cursor += plan.gap;
            step = elemSize * next;
        }
        for (std::size_t e = 0; e < entriesOfLevel; ++e) {
            store(entry++, cursor);
            cursor += step;
        }
    }
}
