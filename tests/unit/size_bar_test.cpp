#include "errors.h"
#include "size_bar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records each change notification with the position the bar held while it ran.
struct ChangeLog {
    std::vector<int> positions;
    void Attach(SizeBar& bar)
    {
        bar.OnChange = [this, &bar] { positions.push_back(bar.Position()); };
    }
};

} // namespace

TEST(SizeBar, SettingPositionClampsIntoRangeAndNotifiesOnlyOnRealChange)
{
    struct Case {
        const char* name;
        int set;
        int expected;
        bool notified;
    };
    const Case cases[] = {
        {"inside the range", 7, 7, true},
        {"the position it holds", 2, 2, false},
        {"below the smallest", 1, 2, false},
        {"above the largest", 99, 20, true},
    };
    for (const Case& c : cases) {
        SizeBar bar(2, 20, 2);
        ChangeLog log;
        log.Attach(bar);
        bar.SetPosition(c.set);
        EXPECT_EQ(bar.Position(), c.expected) << c.name;
        EXPECT_EQ(log.positions, c.notified ? std::vector<int>{c.expected} : std::vector<int>{})
            << c.name;
    }
}

TEST(SizeBar, LoweringLargestBelowPositionMovesPositionAndNotifiesInsideTheCall)
{
    SizeBar bar(1, 20, 9);
    ChangeLog log;
    log.Attach(bar);
    bar.SetMax(5);
    EXPECT_EQ(bar.Max(), 5);
    EXPECT_EQ(bar.Position(), 5);
    EXPECT_EQ(log.positions, std::vector<int>{5}); // the new largest was stored first

    bar.SetMax(12); // at or above the position: nothing moves
    EXPECT_EQ(bar.Max(), 12);
    EXPECT_EQ(log.positions.size(), 1u);
}

TEST(SizeBar, LargestBelowSmallestIsRefusedAndChangesNothing)
{
    SizeBar bar(2, 20, 4);
    ChangeLog log;
    log.Attach(bar);
    try {
        bar.SetMax(1);
        FAIL() << "no error";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Scrollbar property out of range");
    }
    EXPECT_EQ(bar.Min(), 2);
    EXPECT_EQ(bar.Max(), 20);
    EXPECT_EQ(bar.Position(), 4);
    EXPECT_TRUE(log.positions.empty());
}

TEST(SizeBar, EqualSmallestAndLargestPinTheBar)
{
    SizeBar bar(2, 20, 2);
    bar.SetMax(2);
    bar.SetPosition(3);
    EXPECT_EQ(bar.Position(), 2);
}
