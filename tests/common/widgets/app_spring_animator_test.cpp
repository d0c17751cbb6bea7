/*
 * Checks the animator that moves a value along a spring in timed frames. Expected values come from
 * AppSpringSimulation, built with the same start, target and velocity, so the tests cover the
 * frame timing and the hand-over between motions rather than the spring formula. They also cover
 * what ends a motion: coming to rest, stop, jumpTo or switching animations off.
 */
#include "common/widgets/app_spring_animator.h"

#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {
class AppSpringAnimatorTest : public test::VirtualTimeTest {
protected:
    // Mass, stiffness and damping. 22² = 484 is below 4 × 380 = 1520, so this spring overshoots.
    static constexpr AppSpringSimulation::Description kAnimatorSpring{1, 380, 22};
};
} // namespace

TEST_F(AppSpringAnimatorTest, framesFollowTheSpringAndEndExactlyOnTheTarget)
{
    AppSpringAnimator animator(kAnimatorSpring);
    animator.jumpTo(5);
    animator.springTo(20, 150);
    EXPECT_TRUE(animator.running());
    const AppSpringSimulation expected(kAnimatorSpring, 5, 20, 150);
    // The 0.016 s step has to match kFrameInterval, or the expected times drift from the frames.
    for (int frame = 1; frame <= 10; ++frame) {
        clock->advance(AppSpringAnimator::kFrameInterval);
        EXPECT_NEAR(animator.value(), expected.position(frame * 0.016), 1e-9) << frame;
    }
    // At rest the value is set to the target itself, which allows an exact comparison after the
    // approximate ones.
    clock->advance(3s);
    EXPECT_FALSE(animator.running());
    EXPECT_EQ(animator.value(), 20);
    EXPECT_EQ(clock->pendingTimerCount(), 0); // no frames are asked for at rest
}

TEST_F(AppSpringAnimatorTest, aLateFrameLandsWhereTheSpringIsByThen)
{
    AppSpringAnimator animator(kAnimatorSpring);
    animator.springTo(20);
    // 6 × 16 = 96 ms; the next frame would be due at 112 ms, so the value belongs to 96 ms and not
    // to 100 ms.
    clock->advance(100ms); // six frames due; the last one at 96 ms
    EXPECT_NEAR(animator.value(), AppSpringSimulation(kAnimatorSpring, 0, 20, 0).position(0.096), 1e-9);
}

TEST_F(AppSpringAnimatorTest, aNewTargetStartsFromWhereTheValueIs)
{
    AppSpringAnimator animator(kAnimatorSpring);
    animator.springTo(100);
    clock->advance(48ms);
    const double reached = animator.value();
    // The new spring starts at the value reached, so nothing jumps. Its speed starts at 0, as the
    // expected simulation shows: the old speed is not carried over.
    animator.springTo(0);
    EXPECT_EQ(animator.value(), reached);
    clock->advance(16ms);
    EXPECT_NEAR(animator.value(), AppSpringSimulation(kAnimatorSpring, reached, 0, 0).position(0.016), 1e-9);
}

TEST_F(AppSpringAnimatorTest, jumpsAndStopsEndTheSpring)
{
    AppSpringAnimator animator(kAnimatorSpring);
    animator.springTo(100);
    clock->advance(32ms);
    animator.stop();
    const double stoppedAt = animator.value();
    clock->advance(500ms);
    EXPECT_EQ(animator.value(), stoppedAt);
    EXPECT_FALSE(animator.running());

    animator.springTo(100);
    // A jump also cancels the running spring; otherwise its next frame would overwrite the 7.
    animator.jumpTo(7);
    clock->advance(500ms);
    EXPECT_EQ(animator.value(), 7);
}

TEST_F(AppSpringAnimatorTest, disabledAnimationsJumpToTheTarget)
{
    AppSpringAnimator animator(kAnimatorSpring);
    animator.setAnimationsDisabled(true);
    // The release speed of 500 is ignored too, as there is no motion to give it to.
    animator.springTo(20, 500);
    EXPECT_EQ(animator.value(), 20);
    EXPECT_FALSE(animator.running());

    // Switching them off during a spring ends it on its target.
    animator.setAnimationsDisabled(false);
    animator.springTo(0);
    clock->advance(16ms);
    // One frame into the way from 20 to 0, the value goes to the target instead of freezing where
    // it is.
    animator.setAnimationsDisabled(true);
    EXPECT_EQ(animator.value(), 0);
    EXPECT_FALSE(animator.running());
}
