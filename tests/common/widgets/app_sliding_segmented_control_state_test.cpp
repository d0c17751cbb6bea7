/*
 * Exercises the state behind a segmented control whose thumb slides between equal segments. Static
 * rules for width, rounding, release and padding are checked from tables. The fixture then plays
 * the owner: a tap or drag emits changeRequested, and the owner answers with setValue. Movement is
 * read on a virtual clock, where a step of 0 ms runs work deferred to the end of the frame and a
 * long step lets springs finish. Haptic ticks are recorded by time, so their spacing can be
 * checked.
 */
#include "common/widgets/app_sliding_segmented_control_state.h"

#include "support/virtual_time_test.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

using SegmentState = AppSlidingSegmentedControlState;

// Four segments on a 400 px track: the thumb is 100 wide and segment i sits at 100 × i.
class SegmentedControlTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        // Keeps the time of each tick and ignores its kind; the sweep test depends on these times.
        haptics = std::make_unique<AppHaptics>([this](AppHaptics::Feedback) { ticks.push_back(elapsedMs()); });
        control = std::make_unique<SegmentState>();
        control->setHaptics(haptics.get());
        control->setKeys({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        control->setValue(QStringLiteral("a"));
        // The width comes last: keys and value are known by then, so this first layout puts the
        // thumb straight on its segment with no spring left running.
        control->setTrackWidth(400);
        // An owner that takes every choice.
        QObject::connect(control.get(), &SegmentState::changeRequested, control.get(),
                         [this](const QVariant &value) {
                             // Recorded before the owner answers, so requests holds what was asked
                             // for, whether or not it is taken.
                             requested.push_back(value.toString());
                             if (ownerAccepts)
                                 control->setValue(value);
                         });
    }
    // Long enough for a spring to come to rest, after which offsets can be compared exactly.
    void settle() { clock->advance(2s); }

    std::unique_ptr<AppHaptics> haptics;
    // Holds a raw pointer to haptics, so it is declared after it and destroyed first.
    std::unique_ptr<SegmentState> control;
    std::vector<qint64> ticks;
    std::vector<QString> requested;
    bool ownerAccepts = true;
};

} // namespace

TEST(AppSlidingSegmentedControlRulesTest, thumbWidthIsAnEqualShareOfAFiniteTrack)
{
    struct Case {
        double track;
        int count;
        double width;
    };
    // A track that is infinite, empty or negative, or a count of 0, gives width 0 instead of an
    // unusable number or a division by zero.
    const Case cases[] = {{400, 4, 100}, {300, 2, 150}, {0, 3, 0}, {INFINITY, 3, 0}, {-20, 2, 0}, {300, 0, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(SegmentState::thumbWidthFor(c.track, c.count), c.width) << c.track << "/" << c.count;
}

TEST(AppSlidingSegmentedControlRulesTest, nearestSegmentRoundsHalvesUpWithinTheSegments)
{
    struct Case {
        double offset;
        double thumb;
        int count;
        int segment;
    };
    // The offset is divided by the thumb width and rounded with halves up: 250 / 100 = 2.5 gives
    // 3. Results are clamped to the segments, so 900 gives 3 and -80 gives 0. A thumb of width 0
    // gives segment 0 rather than dividing by it.
    const Case cases[] = {
        {0, 100, 4, 0},    {49.9, 100, 4, 0}, {50, 100, 4, 1}, {149.9, 100, 4, 1},
        {250, 100, 4, 3},  {900, 100, 4, 3},  {-80, 100, 4, 0}, {60, 0, 4, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SegmentState::nearestSegment(c.offset, c.thumb, c.count), c.segment) << c.offset;
}

TEST(AppSlidingSegmentedControlRulesTest, releaseThrowsTheOffsetByItsVelocity)
{
    // The release point is projected 80 ms ahead, offset + velocity × 0.08, and then rounded to
    // the nearest segment: 100 + 625 × 0.08 = 150, which gives 2.
    struct Case {
        double offset;
        double velocity;
        int segment;
    };
    // Thumb 100, four segments.
    const Case cases[] = {
        {100, 1000, 2},  // 80 px further: 180 rounds to 2
        {100, 600, 1},   // 148
        {100, 625, 2},   // 150: halves up
        {100, -1000, 0}, // 20
        {149, 0, 1},     // a slow release takes the segment under the thumb
        {151, 0, 2},
        {250, 20000, 3}, // thrown past the last segment: the last
        {50, -20000, 0}, // past the first: the first
    };
    for (const Case &c : cases)
        EXPECT_EQ(SegmentState::releaseSegment(c.offset, c.velocity, 100, 4), c.segment) << c.offset << " @ " << c.velocity;
}

TEST(AppSlidingSegmentedControlRulesTest, defaultPaddingsByDensity)
{
    EXPECT_EQ(SegmentState::defaultTrackPadding(false), EdgeInsets::all(2));
    EXPECT_EQ(SegmentState::defaultTrackPadding(true), EdgeInsets::all(1));
    EXPECT_EQ(SegmentState::defaultSegmentPadding(false), EdgeInsets(10, 8, 10, 8));
    EXPECT_EQ(SegmentState::defaultSegmentPadding(true), EdgeInsets(6, 1, 6, 1));
}

TEST_F(SegmentedControlTest, aValueOutsideTheSegmentsSitsOnTheFirstWithoutAChoice)
{
    control->setValue(QStringLiteral("c"));
    settle();
    // No segment has this key, so the thumb goes back from 200 to the first segment. That is a
    // fallback for display; the owner is not asked to change its value.
    control->setValue(QStringLiteral("zz"));
    settle();
    EXPECT_EQ(control->selectedIndex(), 0);
    EXPECT_EQ(control->highlightedIndex(), 0);
    EXPECT_EQ(control->thumbOffset(), 0);
    EXPECT_TRUE(requested.empty());
}

TEST_F(SegmentedControlTest, theFirstLayoutPlacesTheThumbAtOnce)
{
    SegmentState fresh;
    fresh.setKeys({1, 2, 3});
    fresh.setValue(3);
    // Without a track width there is no thumb, though the value is already set.
    EXPECT_EQ(fresh.thumbWidth(), 0);
    // 300 / 3 = 100 per segment, so the third sits at 200. It is there without a clock step, since
    // a first placement has nothing to animate from.
    fresh.setTrackWidth(300);
    EXPECT_EQ(fresh.thumbOffset(), 200);
    EXPECT_EQ(fresh.selectedIndex(), 2);
}

TEST_F(SegmentedControlTest, aResizeMovesTheThumbAfterTheFrameWithoutAnimation)
{
    control->setValue(QStringLiteral("c"));
    settle();
    ASSERT_EQ(control->thumbOffset(), 200);
    // The width applies at once, but the thumb move waits for the end of the frame. Segment 2 of
    // the wider track then starts at 2 × 200 = 400.
    control->setTrackWidth(800);
    EXPECT_EQ(control->thumbOffset(), 200); // still measured during layout
    clock->advance(0ms);
    EXPECT_EQ(control->thumbOffset(), 400);

    // A drag that starts before the frame ends keeps the thumb.
    control->setTrackWidth(400);
    // Without the drag, the deferred move would put the thumb at 200. The drag takes over the
    // thumb, so that move has to be dropped.
    control->dragStart();
    clock->advance(0ms);
    EXPECT_EQ(control->thumbOffset(), 400);
}

TEST_F(SegmentedControlTest, aTapChoosesTheSegmentAndTheThumbSpringsThere)
{
    QSignalSpy offsets(control.get(), &SegmentState::thumbOffsetChanged);
    control->tap(2);
    EXPECT_EQ(requested, std::vector<QString>{QStringLiteral("c")});
    // The highlight jumps to the chosen segment while the thumb is still on its way.
    EXPECT_EQ(control->highlightedIndex(), 2);
    // Three frames of 16 ms: far enough to have left 0 but not to have reached 200.
    clock->advance(48ms);
    EXPECT_GT(control->thumbOffset(), 0);
    EXPECT_LT(control->thumbOffset(), 200);
    settle();
    EXPECT_EQ(control->thumbOffset(), 200);
    EXPECT_GT(offsets.count(), 3); // it travelled frame by frame

    control->tap(2); // the chosen segment again: no new choice
    control->tap(7); // outside the segments: ignored
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(SegmentedControlTest, dragsStayWithinTheSegmentsAndLightTheLabelUnderTheThumb)
{
    control->dragStart();
    control->dragUpdate(-40);
    EXPECT_EQ(control->thumbOffset(), 0);
    // The 40 px dragged past the left edge are not remembered, so this lands on 160 rather than
    // 120.
    control->dragUpdate(160);
    EXPECT_EQ(control->thumbOffset(), 160);
    EXPECT_EQ(control->highlightedIndex(), 2);
    EXPECT_EQ(control->selectedIndex(), 0); // chosen only on release
    // 160 + 500 = 660 is clamped to 300, the start of the last of four 100 px segments.
    control->dragUpdate(500);
    EXPECT_EQ(control->thumbOffset(), 300);
    EXPECT_EQ(control->highlightedIndex(), 3);
    EXPECT_TRUE(requested.empty());
}

TEST_F(SegmentedControlTest, releaseChoosesTheProjectedSegmentAndSpringsThere)
{
    struct Case {
        double drag;
        double velocity;
        QString chosen;
        double rest;
    };
    // In the last row 40 - 72 = -32, which clamps to the first segment. That is the current value,
    // so no request is made.
    const Case cases[] = {
        {100, 1000, QStringLiteral("c"), 200}, // 100 + 80 = 180
        {130, 0, QStringLiteral("b"), 100},
        {40, -900, QStringLiteral("a"), 0},
    };
    for (const Case &c : cases) {
        // Puts each row back to rest on the first segment, so its drag distance equals the thumb
        // offset.
        control->setValue(QStringLiteral("a"));
        settle();
        requested.clear();
        control->dragStart();
        control->dragUpdate(c.drag);
        control->dragEnd(c.velocity);
        EXPECT_FALSE(control->dragging());
        EXPECT_EQ(control->value().toString(), c.chosen) << c.drag;
        EXPECT_EQ(requested.empty(), c.chosen == QStringLiteral("a"));
        settle();
        EXPECT_EQ(control->thumbOffset(), c.rest) << c.drag;
    }
}

TEST_F(SegmentedControlTest, aQuickSweepTicksAtMostEvery55Ms)
{
    control->dragStart();
    // The offsets run 60, 120, 180, 240, 300 and then stay clamped at 300, one step each 10 ms,
    // crossing three segment borders in 40 ms.
    for (int step = 0; step < 6; ++step) {
        control->dragUpdate(60);
        clock->advance(10ms);
    }
    // b at 0 ms, c at 20 ms, d at 40 ms: one tick for the sweep so far.
    EXPECT_EQ(ticks, std::vector<qint64>{0});
    // 60 ms have passed since the last tick, more than 55, so this crossing ticks again. The
    // crossings held back earlier were dropped, not queued, or they would show up in the list.
    control->dragUpdate(-300); // back to a at 60 ms
    EXPECT_EQ(ticks, (std::vector<qint64>{0, 60}));
}

TEST_F(SegmentedControlTest, newLabelsWithTheSameValueAndCountLeaveTheThumb)
{
    control->setValue(QStringLiteral("b"));
    settle();
    // The value keeps index 1 and the count stays 4, so the thumb's target is unchanged even
    // though the other keys are new.
    control->setKeys({QStringLiteral("x"), QStringLiteral("b"), QStringLiteral("y"), QStringLiteral("z")});
    EXPECT_EQ(clock->pendingTimerCount(), 0); // no spring started
    EXPECT_EQ(control->thumbOffset(), 100);
    EXPECT_EQ(control->selectedIndex(), 1);
}

TEST_F(SegmentedControlTest, anOwnerChangeSpringsTheThumbExceptDuringADrag)
{
    control->setValue(QStringLiteral("d"));
    clock->advance(16ms);
    EXPECT_GT(control->thumbOffset(), 0);
    EXPECT_LT(control->thumbOffset(), 300);
    settle();

    control->dragStart();
    // During a drag the new value takes effect at once: the thumb is at 100 before the clock
    // moves.
    control->setValue(QStringLiteral("b"));
    EXPECT_EQ(control->thumbOffset(), 100);
}

TEST_F(SegmentedControlTest, anUnboundedTrackHasNoThumbIgnoresDragsButTakesTaps)
{
    control->setTrackWidth(INFINITY);
    // Runs the deferred placement for the new width before the drag starts.
    clock->advance(0ms);
    EXPECT_EQ(control->thumbWidth(), 0);
    control->dragStart();
    control->dragUpdate(120);
    // Even a fast release chooses nothing, as without a thumb width there is no offset to project.
    control->dragEnd(2000);
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ(control->highlightedIndex(), 0);
    // A tap names its segment directly and needs no width, so it still works.
    control->tap(1);
    EXPECT_EQ(requested, std::vector<QString>{QStringLiteral("b")});
}
