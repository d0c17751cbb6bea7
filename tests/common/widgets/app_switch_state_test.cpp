/*
 * Exercises the state of an on/off switch whose thumb travels 20 px. A tap or drag does not set
 * the value itself: it emits toggleRequested, and the owner connected in makeSwitch answers with
 * setValue or leaves the value alone. The thumb then springs to the side of the resulting value on
 * a virtual clock. Every helper switch shares the fixture's haptics and its lists of clicks and
 * requests, so a test that builds several has to clear or allow for earlier entries.
 */
#include "common/widgets/app_switch_state.h"

#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

class SwitchStateTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        // Stores the time of each click, which shows both how many came and when.
        haptics = std::make_unique<AppHaptics>([this](AppHaptics::Feedback) { clicks.push_back(elapsedMs()); });
    }
    // A switch on the value, with an owner that takes (or ignores) every change.
    std::unique_ptr<AppSwitchState> makeSwitch(bool value, bool ownerAccepts = true)
    {
        auto made = std::make_unique<AppSwitchState>();
        made->setHaptics(haptics.get());
        // Set before componentComplete, so the starting value is taken as it is, without a spring
        // or a click.
        made->setValue(value);
        made->setAcceptsChanges(true);
        made->componentComplete();
        // The lambda outlives this function, where made is moved to the caller, so it captures the
        // plain pointer. Using the switch as context object also ends the connection when the
        // switch is destroyed.
        AppSwitchState *raw = made.get();
        QObject::connect(raw, &AppSwitchState::toggleRequested, raw, [this, raw, ownerAccepts](bool wanted) {
            requested.push_back(wanted);
            if (ownerAccepts)
                raw->setValue(wanted);
        });
        return made;
    }
    // Lets a spring finish, after which the offset equals its target exactly.
    void settle() { clock->advance(3s); }

    std::unique_ptr<AppHaptics> haptics;
    std::vector<qint64> clicks;
    std::vector<bool> requested;
};

} // namespace

TEST(AppSwitchRulesTest, releaseWantsOnOnlyPastHalfTheTravel)
{
    struct Case {
        double offset;
        bool on;
    };
    // Half of the 20 px travel is 10, and the comparison is strict: 10 stays off and 10.5 is on.
    const Case cases[] = {{0, false}, {9.9, false}, {10, false}, {10.5, true}, {20, true}};
    for (const Case &c : cases)
        EXPECT_EQ(AppSwitchState::releaseWantsOn(c.offset), c.on) << c.offset;
    // Progress is the offset divided by 20 and clamped: 5 / 20 = 0.25, while -3 gives 0 and 24
    // gives 1.
    EXPECT_EQ(AppSwitchState::progressOf(-3), 0);
    EXPECT_EQ(AppSwitchState::progressOf(5), 0.25);
    EXPECT_EQ(AppSwitchState::progressOf(24), 1);
}

TEST_F(SwitchStateTest, startsOnItsValueWithoutAnimation)
{
    auto on = makeSwitch(true);
    EXPECT_EQ(on->offset(), 20);
    EXPECT_EQ(on->progress(), 1);
    // No timer is waiting, so the thumb was placed on its side rather than sent there.
    EXPECT_EQ(clock->pendingTimerCount(), 0);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(SwitchStateTest, aTapFlipsTheValueAndTheThumbSprings)
{
    auto toggle = makeSwitch(false);
    toggle->tapDown();
    EXPECT_TRUE(toggle->pressed());
    // The request is made on release; pressing down just marks the switch as pressed.
    toggle->tapUp();
    EXPECT_FALSE(toggle->pressed());
    EXPECT_EQ(requested, std::vector<bool>{true});
    EXPECT_TRUE(toggle->value());
    // Two frames of 16 ms, enough to see the thumb between its two ends.
    clock->advance(32ms);
    EXPECT_GT(toggle->offset(), 0);
    EXPECT_LT(toggle->offset(), 20);
    settle();
    EXPECT_EQ(toggle->offset(), 20);
    EXPECT_EQ(clicks, std::vector<qint64>{0}); // the changed value clicks
}

TEST_F(SwitchStateTest, dragReleaseDecidesByHalfTheTravel)
{
    struct Case {
        bool from;
        double drag;
        std::optional<bool> requested;
        double rest;
    };
    const Case cases[] = {
        {false, 10, std::nullopt, 0},  // exactly half: stays off, springs back
        {false, 10.5, true, 20},
        {false, 60, true, 20},         // clamped to the travel
        {true, -10, false, 0},         // offset 10 is not above half: off
        {true, -9.5, std::nullopt, 20},
    };
    for (const Case &c : cases) {
        // The list is shared by the switches of all rows, so it has to start empty for each one.
        requested.clear();
        auto toggle = makeSwitch(c.from);
        toggle->dragStart();
        EXPECT_TRUE(toggle->pressed());
        // Split in two to show that updates add up: 5.25 + 5.25 = 10.5 crosses the half that
        // neither part reaches.
        toggle->dragUpdate(c.drag / 2);
        toggle->dragUpdate(c.drag / 2);
        toggle->dragEnd(0);
        EXPECT_FALSE(toggle->pressed());
        // An empty optional means that the release stays on the side of the current value and must
        // not ask the owner for anything.
        if (c.requested)
            EXPECT_EQ(requested, std::vector<bool>{*c.requested}) << c.drag;
        else
            EXPECT_TRUE(requested.empty()) << c.drag;
        settle();
        EXPECT_EQ(toggle->offset(), c.rest) << c.drag;
    }
}

TEST_F(SwitchStateTest, aReleaseOnTheSameSideSpringsBackWithTheReleaseVelocity)
{
    auto toggle = makeSwitch(false);
    toggle->dragStart();
    toggle->dragUpdate(6);
    // 6 px is short of half, so the value stays off. The spring back starts from 6 with the
    // finger's speed, as the expected simulation does, so the motion continues without a break.
    toggle->dragEnd(-300);
    clock->advance(16ms);
    const AppSpringSimulation expected(AppSwitchState::kThumbSpring, 6, 0, -300);
    EXPECT_NEAR(toggle->offset(), expected.position(0.016), 1e-9);
}

TEST_F(SwitchStateTest, anOwnerThatKeepsTheValueGetsTheThumbBackAfterTheFrame)
{
    // With false as second argument the owner records the request but keeps its value.
    auto toggle = makeSwitch(false, false);
    toggle->dragStart();
    toggle->dragUpdate(15);
    toggle->dragEnd(0);
    EXPECT_EQ(requested, std::vector<bool>{true});
    EXPECT_EQ(toggle->offset(), 15); // until the frame is done
    // The thumb waits where it was released until the frame ends, which gives the owner time to
    // accept. As the value is still off by then, the spring back starts here.
    clock->advance(0ms);
    settle();
    EXPECT_EQ(toggle->offset(), 0);

    // A plain tap moves nothing.
    toggle->tapDown();
    toggle->tapUp();
    clock->advance(0ms);
    // The refused tap left the thumb on its side, so the check after the frame has nothing to
    // animate.
    EXPECT_EQ(clock->pendingTimerCount(), 0);
    EXPECT_EQ(toggle->offset(), 0);
    EXPECT_EQ(requested.size(), 2u);
}

TEST_F(SwitchStateTest, disabledOrWithoutAnOwnerItIgnoresThePointer)
{
    auto disabled = makeSwitch(false);
    // The state refuses each pointer call itself, whichever order they come in, rather than
    // relying on the caller to hold them back.
    disabled->setEnabled(false);
    disabled->tapDown();
    EXPECT_FALSE(disabled->pressed());
    disabled->tapUp();
    disabled->dragStart();
    disabled->dragUpdate(18);
    disabled->dragEnd(500);
    EXPECT_EQ(disabled->offset(), 0);
    EXPECT_TRUE(requested.empty());

    auto ownerless = makeSwitch(false);
    // The connection from makeSwitch is still there, so the empty list shows that this flag alone
    // stops the request.
    ownerless->setAcceptsChanges(false);
    ownerless->tapDown();
    ownerless->tapUp();
    EXPECT_TRUE(requested.empty());
}

TEST_F(SwitchStateTest, disabledAnimationsPutTheThumbInPlaceAtOnce)
{
    auto toggle = makeSwitch(false);
    toggle->setAnimationsDisabled(true);
    toggle->setValue(true);
    EXPECT_EQ(toggle->offset(), 20);
    toggle->dragStart();
    // 20 - 4 = 16 is still past half, so the release keeps the value and puts the thumb back at 20
    // without a clock step.
    toggle->dragUpdate(-4);
    toggle->dragEnd(-100);
    EXPECT_EQ(toggle->offset(), 20);
}

TEST_F(SwitchStateTest, everyOutsideChangeOfTheValueClicks)
{
    auto toggle = makeSwitch(false);
    // Clicks follow the value, not the pointer, so a change made by the owner alone is heard too.
    toggle->setValue(true);
    clock->advance(10ms);
    toggle->setValue(false);
    toggle->setValue(false); // no change: no click
    EXPECT_EQ(clicks, (std::vector<qint64>{0, 10})); // not debounced
}

TEST_F(SwitchStateTest, whilePressedOnlyARealChangeMovesTheThumb)
{
    auto toggle = makeSwitch(false);
    toggle->dragStart();
    toggle->dragUpdate(7);
    toggle->setAcceptsChanges(false); // the owner rebuilds with the same value
    toggle->setAcceptsChanges(true);
    // Gives a wrongly started spring time to move the thumb away from the finger before the check.
    settle();
    EXPECT_EQ(toggle->offset(), 7);
    // The drag is still open, yet a changed value wins over the finger and takes the thumb to its
    // side.
    toggle->setValue(true);
    settle();
    EXPECT_EQ(toggle->offset(), 20);
}
