/*
 * Checks when dragging a sheet down dismisses it and when it returns to rest. Two pure rules, the
 * clamped offset and the distance-or-speed decision, are tested from tables. Whole gestures then
 * go through press, move and release, or cancel, on a virtual clock, because the release speed
 * depends on the time between events.
 */
#include "common/widgets/app_sheet_drag_dismiss.h"

#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace quorvalin;
using namespace std::chrono_literals;

TEST(AppSheetDragDismissRuleTest, offsetNeverGoesAboveTheRestingPlace)
{
    struct Case {
        double offset;
        double delta;
        double expected;
    };
    // The offset is the sum clamped at 0: 20 - 50 would be -30 and gives 0.
    const Case cases[] = {{0, 30, 30}, {30, -10, 20}, {20, -50, 0}, {0, -15, 0}, {79, 1, 80}};
    for (const Case &c : cases)
        EXPECT_EQ(AppSheetDragDismiss::offsetAfter(c.offset, c.delta), c.expected) << c.offset << " " << c.delta;
}

TEST(AppSheetDragDismissRuleTest, farEnoughOrFastEnoughDismisses)
{
    struct Case {
        double offset;
        double velocity;
        bool dismisses;
    };
    // Either limit is enough alone and both are inclusive: 80 px of distance or 700 px/s
    // downwards.
    const Case cases[] = {
        {79, 0, false}, {80, 0, true}, {0, 699, false}, {0, 700, true}, {5, 1200, true}, {79.9, 699.9, false},
        // An upward flick never dismisses.
        {0, -2000, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppSheetDragDismiss::dismisses(c.offset, c.velocity), c.dismisses) << c.offset << " " << c.velocity;
}

namespace {

class AppSheetDragDismissTest : public test::VirtualTimeTest {};

struct SheetDragStep {
    // Wait since the previous event, not since the press; y is the finger's absolute position.
    std::chrono::milliseconds after;
    double y;
};

struct SheetDragCase {
    const char *name;
    std::vector<SheetDragStep> moves;
    // Time between the last move and the release.
    std::chrono::milliseconds restBeforeRelease;
    bool dismisses;
};

} // namespace

// A finger pressed at y 100 moves as given and lifts: slow drags count by distance, quick ones
// by speed, and a finger that rested before lifting has no speed left.
TEST_F(AppSheetDragDismissTest, aReleaseDismissesOrSpringsBack)
{
    // 79 px in 300 ms is about 263 px/s, so it misses both limits. In the last row the whole drag
    // averages about 129 px/s, but its final 10 px in 10 ms run at 1000 px/s: the speed has to
    // come from recent movement.
    const SheetDragCase cases[] = {
        {"79 px slowly", {{300ms, 179}}, 0ms, false},
        {"80 px slowly", {{300ms, 180}}, 0ms, true},
        {"20 px flicked at 1000 px/s", {{20ms, 120}}, 0ms, true},
        {"20 px at 500 px/s", {{40ms, 120}}, 0ms, false},
        {"flicked, then rested 50 ms", {{20ms, 120}}, 50ms, false},
        {"down 100 then back up 60", {{200ms, 200}, {200ms, 140}}, 0ms, false},
        {"upward flick", {{10ms, 40}}, 0ms, false},
        {"slow, then a late flick", {{300ms, 130}, {10ms, 140}}, 0ms, true},
    };
    for (const SheetDragCase &c : cases) {
        // Each row gets a new drag, but the clock runs on from the row before, so the result may
        // depend on time differences alone.
        AppSheetDragDismiss drag;
        drag.press(100);
        for (const SheetDragStep &step : c.moves) {
            clock->advance(step.after);
            drag.move(step.y);
        }
        EXPECT_TRUE(drag.dragging()) << c.name;
        clock->advance(c.restBeforeRelease);
        const bool dismissed = drag.release();
        EXPECT_EQ(dismissed, c.dismisses) << c.name;
        // The reset to rest is checked for a spring back; after a dismissal the offset is left
        // open.
        if (!dismissed) {
            EXPECT_EQ(drag.offset(), 0) << c.name;
            EXPECT_FALSE(drag.dragging()) << c.name;
        }
    }
}

TEST_F(AppSheetDragDismissTest, anUpwardDragLeavesTheSheetInPlaceAndCancelResets)
{
    AppSheetDragDismiss drag;
    drag.press(300);
    clock->advance(50ms);
    drag.move(200);
    EXPECT_EQ(drag.offset(), 0);
    clock->advance(50ms);
    drag.move(260);
    // Movement counts from the clamped offset, so going from 200 to 260 gives 60 px although the
    // finger is still 40 px above where it pressed.
    EXPECT_EQ(drag.offset(), 60);
    drag.cancel();
    EXPECT_EQ(drag.offset(), 0);
    EXPECT_FALSE(drag.dragging());
}
