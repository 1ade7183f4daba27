#pragma once

#include <cstddef>
#include <string>

// Work that grows by many small allocations (the cells of a paste or of a loaded file) stops
// while some memory is still free. Run to the last byte, it failed every other allocation made
// at that moment too: Qt's threads and the accessibility bridge's connection did not recover.

// The room left for the rest of the program.
inline constexpr std::size_t kMemoryMargin = std::size_t{32} << 20;

// Throws std::bad_alloc unless kMemoryMargin more bytes could be had now. Any thread.
void CheckMemoryMargin();

// Counts bytes this thread has just allocated and checks the margin after every few megabytes
// of them, so that no more than that is spent past the last check. Called once a cell: inline.
inline void SpendMemory(std::size_t bytes)
{
    constexpr std::size_t kBytesBetweenChecks = std::size_t{4} << 20;
    static thread_local std::size_t spentSinceCheck = 0;
    spentSinceCheck += bytes;
    if (spentSinceCheck < kBytesBetweenChecks)
        return;
    spentSinceCheck = 0;
    CheckMemoryMargin();
}

// What one cell text costs where it is kept: its string, and its bytes when they do not fit
// inside it.
inline std::size_t CellTextCost(std::size_t length)
{
    static const std::size_t kInside = std::string().capacity();
    return sizeof(std::string) + (length > kInside ? length + 1 : 0);
}
