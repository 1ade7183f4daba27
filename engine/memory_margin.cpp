#include "memory_margin.h"

#include <new>
#include <string>

#include <sys/mman.h>

namespace {
constexpr std::size_t kBytesBetweenChecks = std::size_t{4} << 20;

thread_local std::size_t spentSinceCheck = 0;
} // namespace

void CheckMemoryMargin()
{
    // A mapping is never touched, so it costs address space and commit charge, what an
    // allocation can run out of, and no memory. A malloc of this size would map too, but a
    // sanitizer's allocator would also write its shadow.
    void* probe =
        mmap(nullptr, kMemoryMargin, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED)
        throw std::bad_alloc();
    munmap(probe, kMemoryMargin);
}

void SpendMemory(std::size_t bytes)
{
    spentSinceCheck += bytes;
    if (spentSinceCheck < kBytesBetweenChecks)
        return;
    spentSinceCheck = 0;
    CheckMemoryMargin();
}

std::size_t CellTextCost(std::size_t length)
{
    // Short texts live inside the string itself.
    static const std::size_t kInside = std::string().capacity();
    return sizeof(std::string) + (length > kInside ? length + 1 : 0);
}
