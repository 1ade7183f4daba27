/*
 * Builds an array of any number of dimensions in one heap block, pointer tables in front and
 * elements behind. AllocMatrix gathers the lengths, PlanMatrixBlock computes the layout from them,
 * and FillMatrixTables supplies the offsets that become addresses inside the block.
 */
#include "alloc_matrix.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

using Wide = unsigned __int128;
constexpr Wide kWideMax = ~Wide(0);

// Dividing first detects an overflow without causing one. A saturated value stays saturated
// through later factors of 1 or more, so one check at the end suffices.
Wide SaturatingMul(Wide a, Wide b)
{
    if (a != 0 && b > kWideMax / a)
        return kWideMax;
    return a * b;
}

Wide SaturatingAdd(Wide a, Wide b)
{
    return b > kWideMax - a ? kWideMax : a + b;
}

// Takes digits from the low end and puts each in front; the do loop makes zero come out as "0".
std::string Decimal(Wide value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

} // namespace

bool PlanMatrixBlock(const int* lengths, int dims, std::size_t elemSize, std::size_t ptrSize,
                     MatrixBlockPlan& plan)
{
    if (dims < 1 || elemSize < 1 || ptrSize < 1)
        return false;
    for (int i = 0; i < dims; ++i)
        if (lengths[i] < 1)
            return false;

    // Exact arithmetic in 128 bits: a size that wraps must fail, never shrink.
    Wide tables = 0;
    // Each level needs one pointer per combination of its index and the outer ones. Lengths 2, 3,
    // 4 with 8-byte pointers need 2 + 6 entries, 64 bytes; a single dimension needs no table.
    Wide entries = 1;
    for (int level = 0; level <= dims - 2; ++level) {
        entries = SaturatingMul(entries, static_cast<Wide>(lengths[level]));
        tables = SaturatingAdd(tables, SaturatingMul(ptrSize, entries));
    }
    // The outer remainder turns a full element into 0 when the tables already end on a multiple.
    // Tables of 64 bytes and 12-byte elements give a gap of 8, so the data starts at 72.
    const Wide gap = (elemSize - tables % elemSize) % elemSize;
    Wide data = elemSize;
    for (int i = 0; i < dims; ++i)
        data = SaturatingMul(data, static_cast<Wide>(lengths[i]));
    const Wide total = SaturatingAdd(SaturatingAdd(tables, data), gap);

    constexpr Wide sizeMax = std::numeric_limits<std::size_t>::max();
    plan.requested = total;
    plan.representable = total != kWideMax && total <= sizeMax;
    // When representable is false these casts may drop high bits; requested then still carries the
    // size.
    plan.tables = static_cast<std::size_t>(tables);
    plan.gap = static_cast<std::size_t>(gap);
    plan.data = static_cast<std::size_t>(data);
    plan.total = static_cast<std::size_t>(total);
    return true;
}

void* AllocMatrix(int dims, int elemSize, ...)
{
    if (dims <= 0 || elemSize <= 0)
        return nullptr;

    int* lengths = static_cast<int*>(std::malloc(sizeof(int) * static_cast<std::size_t>(dims)));
    if (lengths == nullptr)
        return nullptr;
    va_list args;
    va_start(args, elemSize);
    for (int i = 0; i < dims; ++i)
        lengths[i] = va_arg(args, int);
    va_end(args);

    MatrixBlockPlan plan;
    const std::size_t s = static_cast<std::size_t>(elemSize);
    if (!PlanMatrixBlock(lengths, dims, s, sizeof(void*), plan)) {
        std::free(lengths);
        return nullptr;
    }

    char* block = plan.representable ? static_cast<char*>(std::malloc(plan.total)) : nullptr;
    if (block == nullptr) {
        std::printf("Error allocating %d dim matrix of size %s\n", dims,
                    Decimal(plan.requested).c_str());
        std::fflush(stdout);
        std::free(lengths);
        return nullptr;
    }

    // The entries are absolute addresses into this block, so a bytewise copy of it would still
    // point into the original.
    void** entries = reinterpret_cast<void**>(block);
    FillMatrixTables(
        lengths, dims, s, sizeof(void*), plan,
        [&](std::size_t entry, std::size_t offset) { entries[entry] = block + offset; });
    std::free(lengths);
    return block;
}
