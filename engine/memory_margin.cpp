#include "memory_margin.h"

#include <new>

#include <sys/mman.h>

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
