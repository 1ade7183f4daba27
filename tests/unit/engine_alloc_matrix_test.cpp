/*
 * Checks a matrix allocator that puts pointer tables and elements into one block, so a single free
 * releases everything. The planning and table-filling functions are tested first on plain numbers,
 * with pointer and element sizes passed in, which makes the expected offsets the same on every
 * platform. Real blocks are then written through their indices and read back flat, and the last
 * table covers requests that must give null, with or without a printed message.
 */
#include "alloc_matrix.h"
#include "extended.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// A sanitizer build would otherwise stop the process on the refused request instead of
// letting malloc return null, which is the behaviour under test.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace {

struct LayoutCase {
    const char* name;
    std::vector<int> lengths;
    // ThreeByFive: three 4-byte pointers take 12 bytes, a gap of 8 reaches 20, the next multiple
    // of 10, and 15 elements take 150, so the total is 170.
    std::size_t tables, gap, data, total;
    // TwoByThreeByFour: the first two entries point at the inner tables, at 8 and 20; the other
    // six point at rows, from 40 on in steps of 4 * 10 bytes.
    std::vector<std::size_t> offsets; // what every table entry points at, in storage order
};

// Worked sizes for 4-byte pointers and 10-byte elements.
const LayoutCase kLayoutCases[] = {
    {"OneDimensionOfFive", {5}, 0, 0, 50, 50, {}},
    {"ThreeByFive", {3, 5}, 12, 8, 150, 170, {20, 70, 120}},
    {"FourBySeven", {4, 7}, 16, 4, 280, 300, {20, 90, 160, 230}},
    {"TwoByThreeByFour", {2, 3, 4}, 32, 8, 240, 280, {8, 20, 40, 80, 120, 160, 200, 240}},
};

class MatrixLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(MatrixLayout, MatchesWorkedSizesForFourBytePointersAndTenByteElements)
{
    const LayoutCase& c = GetParam();
    const int dims = static_cast<int>(c.lengths.size());
    MatrixBlockPlan plan;
    // An assertion that stops the test, since all that follows reads the plan.
    ASSERT_TRUE(PlanMatrixBlock(c.lengths.data(), dims, 10, 4, plan));
    EXPECT_EQ(plan.tables, c.tables);
    EXPECT_EQ(plan.gap, c.gap);
    EXPECT_EQ(plan.data, c.data);
    EXPECT_EQ(plan.total, c.total);
    EXPECT_EQ((plan.tables + plan.gap) % 10, 0u);

    std::vector<std::size_t> offsets;
    FillMatrixTables(c.lengths.data(), dims, 10, 4, plan,
                     [&](std::size_t entry, std::size_t offset) {
                         // Entries must arrive in storage order from 0 with none skipped, or the
                         // collected list would not match table positions.
                         EXPECT_EQ(entry, offsets.size());
                         offsets.push_back(offset);
                     });
    EXPECT_EQ(offsets, c.offsets);
}

INSTANTIATE_TEST_SUITE_P(WorkedSizes, MatrixLayout, testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AllocMatrix, OneDimensionIsTheDataItself)
{
    testing::internal::CaptureStdout();
    auto* block = static_cast<Extended*>(AllocMatrix(1, sizeof(Extended), 5));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 5; ++i)
        block[i] = i;
    EXPECT_EQ(block[4], 4);
    std::free(block);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(AllocMatrix, RowsPointIntoOneBlockRowByRowAfterAnAlignedGap)
{
    auto** m = static_cast<Extended**>(AllocMatrix(2, sizeof(Extended), 3, 5));
    ASSERT_NE(m, nullptr);
    const auto base = reinterpret_cast<std::uintptr_t>(m);
    const auto data = reinterpret_cast<std::uintptr_t>(m[0]);
    EXPECT_EQ((data - base) % sizeof(Extended), 0u);
    EXPECT_GE(data - base, 3 * sizeof(void*));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(m[r], m[0] + 5 * r);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            m[r][c] = 10 * r + c;
    EXPECT_EQ(m[0][14], 24); // flat position (2*5 + 4): last index varies fastest
    std::free(m);
}

TEST(AllocMatrix, ThreeDimensionsIndexThroughBothTables)
{
    auto*** m = static_cast<Extended***>(AllocMatrix(3, sizeof(Extended), 2, 3, 4));
    ASSERT_NE(m, nullptr);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 4; ++k)
                m[i][j][k] = 100 * i + 10 * j + k;
    const Extended* flat = m[0][0];
    // Element [1][2][3] lies at flat position (1*3 + 2)*4 + 3 = 23 and holds 100 + 20 + 3.
    EXPECT_EQ(flat[(1 * 3 + 2) * 4 + 3], 123);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(flat) % alignof(Extended), 0u);
    std::free(m);
}

struct FailureCase {
    const char* name;
    int dims, elemSize;
    std::vector<int> lengths;
    // The size printed is that of the whole block, tables and gap included. For TotalBeyondSizeT,
    // with 8-byte pointers, it is INT_MAX * INT_MAX * 16 for the data, INT_MAX * 8 for the table
    // and a gap of 8, a sum that no longer fits in 64 bits.
    std::string printed;
};

const FailureCase kFailureCases[] = {
    {"ZeroDimensions", 0, 16, {}, ""},
    {"NegativeDimensions", -1, 16, {}, ""},
    {"ZeroElementSize", 1, 0, {5}, ""},
    {"NegativeElementSize", 2, -16, {3, 3}, ""},
    {"LengthZero", 2, 16, {3, 0}, ""},
    {"NegativeLength", 1, 16, {-5}, ""},
    // More than any heap can give: the message, never a wrapped-around small block.
    {"HeapRefusesTheBlock",
     1,
     INT_MAX,
     {INT_MAX},
     "Error allocating 1 dim matrix of size 4611686014132420609\n"},
    {"TotalBeyondSizeT",
     2,
     16,
     {INT_MAX, INT_MAX},
     "Error allocating 2 dim matrix of size 73786976243298598928\n"},
    {"TotalFarBeyondSizeT",
     3,
     INT_MAX,
     {INT_MAX, INT_MAX, 4},
     "Error allocating 3 dim matrix of size 39614081238685424731652358140\n"},
};

class AllocMatrixFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(AllocMatrixFailure, ReturnsNullAndPrintsOnlyForARefusedBlock)
{
    const FailureCase& c = GetParam();
    std::vector<int> l = c.lengths;
    // The call below passes three lengths whatever the dimension count, so short lists are filled
    // up with 1. With valid lengths there, ZeroDimensions can be refused only for its dimension
    // count.
    l.resize(3, 1);
    testing::internal::CaptureStdout();
    void* block = AllocMatrix(c.dims, c.elemSize, l[0], l[1], l[2]);
    // Capturing ends before the checks, so that their own failure reports still reach the console.
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(block, nullptr);
    // Does nothing for the expected null, and releases the block if one was returned after all.
    std::free(block);
    EXPECT_EQ(printed, c.printed);
}

INSTANTIATE_TEST_SUITE_P(Refusals, AllocMatrixFailure, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
