/*
 * Checks the rules of SizeBar: positions are clamped into the range, an impossible range is
 * refused, and changes are reported once. LoggedBar records the calls of the change handler and
 * ViewLog those of the listener. ViewLog also notes how often the handler had run, which makes the
 * order of the two visible.
 */
#include "errors.h"
#include "grids/size_bar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A bar whose change handler records the position it held while it ran.
struct LoggedBar {
    // The handler captures this, so a LoggedBar has to stay at its address.
    LoggedBar(int min, int max, int position)
        : bar(min, max, position, [this] { positions.push_back(bar.Position()); })
    {
    }
    // Declared before bar so that it exists before the bar can call the handler, and outlives it.
    std::vector<int> positions;
    SizeBar bar;
};

// Records what a view is told, and what the bar's change handler had done by then.
struct ViewLog : SizeBarListener {
    explicit ViewLog(const LoggedBar& logged) : logged(logged) {}
    void BarChanged(bool moved) override
    {
        // The handler's run count is taken at the moment of the call, so it tells whether the
        // handler ran before or after the view was told.
        seen.push_back({logged.bar.Min(), logged.bar.Max(), logged.bar.Position(), moved,
                        logged.positions.size()});
    }
    struct Seen {
        int min, max, position;
        bool moved;
        std::size_t handlerRuns;
        bool operator==(const Seen&) const = default;
    };
    const LoggedBar& logged;
    std::vector<Seen> seen;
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
    // The bar starts at 2 in the range 2 to 20. Setting 1 is clamped to 2, the position already
    // held, so no notice follows; 99 is clamped to 20 and does notify.
    const Case cases[] = {
        {"inside the range", 7, 7, true},
        {"the position it holds", 2, 2, false},
        {"below the smallest", 1, 2, false},
        {"above the largest", 99, 20, true},
    };
    for (const Case& c : cases) {
        LoggedBar log(2, 20, 2);
        log.bar.SetPosition(c.set);
        EXPECT_EQ(log.bar.Position(), c.expected) << c.name;
        EXPECT_EQ(log.positions, c.notified ? std::vector<int>{c.expected} : std::vector<int>{})
            << c.name;
    }
}

TEST(SizeBar, LoweringLargestBelowPositionMovesPositionAndNotifiesInsideTheCall)
{
    LoggedBar log(1, 20, 9);
    SizeBar& bar = log.bar;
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
    LoggedBar log(2, 20, 4);
    SizeBar& bar = log.bar;
    ViewLog view(log);
    bar.SetListener(&view);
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
    EXPECT_TRUE(view.seen.empty());
}

TEST(SizeBar, EqualSmallestAndLargestPinTheBar)
{
    SizeBar bar(2, 20, 2);
    // The smallest may equal the largest. With both at 2, a request for 3 is clamped back to 2.
    bar.SetMax(2);
    bar.SetPosition(3);
    EXPECT_EQ(bar.Position(), 2);
}

TEST(SizeBar, TheViewHearsOfEveryStoredChangeBeforeTheChangeHandlerRuns)
{
    LoggedBar log(1, 20, 9);
    ViewLog view(log);
    log.bar.SetListener(&view);

    log.bar.SetMax(12);     // the range alone
    log.bar.SetMax(12);     // nothing changes
    log.bar.SetPosition(3); // a move
    log.bar.SetMax(2);      // the range and, clamped, the position

    // The repeated SetMax(12) leaves no entry. The move to 3 is seen with 0 handler runs, so the
    // view was told first. SetMax(2) gives one entry for range and position together, when the
    // handler had run once, for the earlier move.
    const std::vector<ViewLog::Seen> expected = {
        {1, 12, 9, false, 0},
        {1, 12, 3, true, 0},
        {1, 2, 2, true, 1},
    };
    EXPECT_EQ(view.seen, expected);
    EXPECT_EQ(log.positions, (std::vector<int>{3, 2}));

    // A null listener detaches the view, so the following move to 1 adds no entry.
    log.bar.SetListener(nullptr);
    log.bar.SetPosition(1);
    EXPECT_EQ(view.seen.size(), expected.size());
}
