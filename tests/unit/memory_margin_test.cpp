// Reading a pasted block, planning its cells and splitting a loaded file's lines stop with
// some memory still free when the whole would not fit, so that the rest of the program can
// go on. Each runs in a child process with its address space capped.

#include "bounded_child.h"
#include "files/matrix_file.h"
#include "files/text_block.h"
#include "memory_margin.h"
#include "paste_plan.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include <sys/mman.h>

#ifdef TABULON_NO_ADDRESS_LIMIT
TEST(MemoryMargin, NeedsAnAddressSpaceCap)
{
    GTEST_SKIP() << "this build cannot cap its address space";
}
#else
namespace {

constexpr rlim_t Megabyte = 1 << 20;

// Rows of cells "7" split by tabs.
std::string SevensText(int rows, int cols)
{
    std::string row = "7";
    for (int c = 1; c < cols; ++c)
        row += "\t7";
    std::string text;
    text.reserve(static_cast<std::size_t>(rows) * (row.size() + 1));
    for (int r = 0; r < rows; ++r)
        text.append(row).append("\n");
    return text;
}

bool ranOut = false;

// "stopped": bad_alloc while the margin was free; "ran out": an allocation failed with less
// than half the margin left; "done": the work fitted. One large allocation that cannot be had
// takes nothing from the rest, so it fails with the margin free.
std::string UnderTheCap(const std::function<void()>& work)
{
    std::set_new_handler([] {
        void* room = mmap(nullptr, kMemoryMargin / 2, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (room == MAP_FAILED)
            ranOut = true;
        else
            munmap(room, kMemoryMargin / 2);
        throw std::bad_alloc();
    });
    try {
        work();
        return "done";
    } catch (const std::bad_alloc&) {
        return ranOut ? "ran out" : "stopped";
    }
}

ChildLimits Capped(rlim_t extra)
{
    ChildLimits limits;
    limits.seconds = 60;
    limits.extraAddressSpace = extra;
    return limits;
}

} // namespace

TEST(MemoryMargin, WorkTooLargeForMemoryStopsBeforeAnAllocationFails)
{
    // Each needs well over its cap: 4.5 million cells of text, a plan of 2 million stored
    // cells, and a million loaded lines of 99 figures.
    const std::string text = SevensText(3000, 1500);
    const TextBlock block = ReadTextBlock(SevensText(2000, 1000));
    std::string lines;
    for (int i = 0; i < 1000000; ++i)
        lines.append(99, '1').append("\n");
    struct Case {
        const char* name;
        rlim_t cap;
        std::function<void()> work;
    } cases[] = {
        {"reading a pasted block", 160 * Megabyte, [&] { ReadTextBlock(text); }},
        {"planning its cells", 100 * Megabyte,
         [&] {
             PlanPaste({1, 32767}, {1, 32767}, false, 1, 1, block);
         }},
        {"splitting a file's lines", 100 * Megabyte, [&] { SplitLinesUntilNul(lines); }},
    };
    for (const Case& c : cases) {
        const ChildOutcome outcome = RunInChild(Capped(c.cap), [&] { return UnderTheCap(c.work); });
        EXPECT_EQ(outcome.text, "stopped") << c.name;
    }
}

TEST(MemoryMargin, TheCheckPassesWhileTheMarginIsFreeAndFailsOnceItIsNot)
{
    const ChildOutcome outcome = RunInChild(Capped(3 * kMemoryMargin), [] {
        std::string seen;
        const auto check = [&seen] {
            try {
                CheckMemoryMargin();
                seen += "free ";
            } catch (const std::bad_alloc&) {
                seen += "short ";
            }
        };
        check();
        // Two margins of address space taken leave less than one free.
        void* taken = mmap(nullptr, 2 * kMemoryMargin + Megabyte, PROT_NONE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (taken == MAP_FAILED)
            return std::string("no mapping");
        check();
        munmap(taken, 2 * kMemoryMargin + Megabyte);
        check();
        return seen;
    });
    EXPECT_EQ(outcome.text, "free short free ");
}
#endif
