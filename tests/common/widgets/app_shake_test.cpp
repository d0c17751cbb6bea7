/*
 * Checks a horizontal shake from its arithmetic up to its use as validation feedback. The offset
 * table and the easing curves are tested as pure functions. The fixture then runs the shake in 16
 * ms frames on a virtual clock and compares each frame with the same offset function, while a
 * recording callback collects the haptic burst. The last tests cover what becomes of a caller
 * waiting on the shake when it is restarted, reached through a child item, or destroyed.
 */
#include "common/haptics/app_haptics.h"
#include "common/widgets/app_cubic_curve.h"
#include "common/widgets/app_shake.h"
#include "common/widgets/app_shake_offsets.h"
#include "common/widgets/trigger_validation_feedback.h"

#include "support/timed_task.h"
#include "support/virtual_time_test.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <vector>

using namespace quorvalin;
using namespace std::chrono_literals;

TEST(AppShakeOffsetsTest, segmentEndsSwingSixPixelsEachWayTwice)
{
    struct Case {
        double ms;
        double offset;
    };
    // Eight segments of 52.5 ms make up the 420 ms. Times before the start or past the end give 0,
    // so a late frame cannot leave the content displaced.
    const Case cases[] = {
        {-10, 0}, {0, 0}, {52.5, 6}, {105, 0}, {157.5, -6}, {210, 0},
        {262.5, 6}, {315, 0}, {367.5, -6}, {420, 0}, {500, 0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(AppShakeOffsets::offsetAt(c.ms), c.offset, 1e-9) << c.ms;
}

TEST(AppShakeOffsetsTest, outwardSegmentsEaseOutAndReturnsEaseIn)
{
    // A quarter into a segment, linear motion would have covered 25% of the way, or 1.5 of 6 px.
    // The 0.5 px margins below prove a real bend in the curve, not rounding.
    const double quarter = AppShakeOffsets::kSegmentMs / 4;
    // Ease-out covers most of the way early; ease-in little.
    EXPECT_GT(AppShakeOffsets::offsetAt(quarter), 6 * 0.25 + 0.5);
    // The second segment returns from 6 to 0. Linear motion would be at 4.5 px here; easing in
    // keeps it above 5 px.
    EXPECT_GT(AppShakeOffsets::offsetAt(AppShakeOffsets::kSegmentMs + quarter), 6 * 0.75 + 0.5);
    // The third segment heads out to the other side, so the same ease-out bound applies with its
    // sign turned.
    EXPECT_LT(AppShakeOffsets::offsetAt(2 * AppShakeOffsets::kSegmentMs + quarter), -(6 * 0.25 + 0.5));
    // Every offset stays within ±6.
    for (double ms = 0; ms <= 420; ms += 0.5) {
        EXPECT_LE(AppShakeOffsets::offsetAt(ms), 6 + 1e-9);
        EXPECT_GE(AppShakeOffsets::offsetAt(ms), -6 - 1e-9);
    }
}

TEST(AppCubicCurveTest, curvesRunFromZeroToOneAndEaseOutBackOvershoots)
{
    for (const AppCubicCurve curve : {AppCubicCurve::easeIn(), AppCubicCurve::easeOut(), AppCubicCurve::easeOutBack()}) {
        EXPECT_EQ(curve.transform(0), 0);
        EXPECT_EQ(curve.transform(1), 1);
        // Progress outside 0 to 1 is clamped to the end values, even for the curve that overshoots
        // in between.
        EXPECT_EQ(curve.transform(-1), 0);
        EXPECT_EQ(curve.transform(2), 1);
    }
    EXPECT_LT(AppCubicCurve::easeIn().transform(0.5), 0.5);
    EXPECT_GT(AppCubicCurve::easeOut().transform(0.5), 0.5);
    const AppCubicCurve linear{0, 0, 1, 1};
    EXPECT_NEAR(linear.transform(0.3), 0.3, 1e-6);
    // The overshoot lies inside the curve, since both ends are exact, so the peak has to be found
    // by sampling.
    double peak = 0;
    for (double t = 0; t <= 1; t += 0.01)
        peak = std::max(peak, AppCubicCurve::easeOutBack().transform(t));
    EXPECT_GT(peak, 1.05);
    EXPECT_LT(peak, 1.15);
}

namespace {

class AppShakeTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        test::VirtualTimeTest::SetUp();
        haptics = std::make_unique<AppHaptics>([this](AppHaptics::Feedback feedback) { delivered.push_back(feedback); });
    }
    void TearDown() override
    {
        // delivered is declared after haptics and would be destroyed before it. Releasing haptics
        // here means its callback never outlives the vector it writes to.
        haptics.reset();
        test::VirtualTimeTest::TearDown();
    }

    std::unique_ptr<AppHaptics> haptics;
    std::vector<AppHaptics::Feedback> delivered;
};

} // namespace

TEST_F(AppShakeTest, aShakeFollowsTheOffsetsWithTheErrorBurstAndEndsAtRest)
{
    AppShake shake;
    shake.setHaptics(haptics.get());
    int finished = 0;
    QObject::connect(&shake, &AppShake::finished, [&] { ++finished; });
    shake.shake();
    EXPECT_TRUE(shake.running());
    std::vector<double> seen;
    // Covers frames 1 to 26, the last at 416 ms, while the shake is still under way.
    for (int frame = 1; frame * 16 < 420; ++frame) {
        clock->advance(16ms);
        EXPECT_NEAR(shake.offset(), AppShakeOffsets::offsetAt(frame * 16), 1e-9) << frame;
        seen.push_back(shake.offset());
    }
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 5);
    EXPECT_LT(*std::min_element(seen.begin(), seen.end()), -5);
    // Frame 27 falls at 432 ms, the first at or past 420 ms, so it is the one that rests the
    // offset and emits finished.
    clock->advance(16ms);
    EXPECT_EQ(shake.offset(), 0);
    EXPECT_FALSE(shake.running());
    EXPECT_EQ(finished, 1);
    // The burst: four light impacts 45 ms apart.
    EXPECT_EQ(delivered, std::vector<AppHaptics::Feedback>(4, AppHaptics::Feedback::LightImpact));
}

TEST_F(AppShakeTest, aSecondShakeWhileOneRunsStartsAgainFromTheBeginning)
{
    AppShake shake;
    shake.setHaptics(haptics.get());
    auto waiting = test::TimedTask<void>(shake.shakeToEnd());
    clock->advance(320ms);
    // The restart must not complete the earlier waiter: it stays pending and finishes with the
    // second run.
    shake.shake();
    clock->advance(112ms);
    EXPECT_TRUE(shake.running());
    EXPECT_FALSE(waiting.finished());
    EXPECT_NEAR(shake.offset(), AppShakeOffsets::offsetAt(112), 1e-9);
    // 112 + 320 = 432 ms after the restart, exactly its 27th frame.
    clock->advance(320ms);
    EXPECT_FALSE(shake.running());
    EXPECT_TRUE(waiting.finished());
    // Restarted at 320 ms; its first frame at or past 420 ms comes 27 frames of 16 ms later.
    EXPECT_EQ(waiting.finishedAfterMs(start), 320 + 27 * 16);
}

TEST_F(AppShakeTest, feedbackShakesTheNearestShakeAreaOrPlaysTheBurstAlone)
{
    AppShake shake;
    shake.setHaptics(haptics.get());
    QQuickItem inner;
    // The feedback is triggered on a child, so the shake area has to be found by walking up the
    // parents.
    inner.setParentItem(&shake);
    auto shaken = test::TimedTask<void>(triggerValidationFeedback(&inner, *haptics));
    EXPECT_TRUE(shake.running());
    clock->advance(440ms);
    EXPECT_TRUE(shaken.finished());
    EXPECT_EQ(delivered.size(), 4U);

    delivered.clear();
    // This item has no shake area above it, so the task lasts as long as the burst: three gaps of
    // 45 ms, well within 200 ms.
    QQuickItem alone;
    auto burst = test::TimedTask<void>(triggerValidationFeedback(&alone, *haptics));
    clock->advance(200ms);
    EXPECT_TRUE(burst.finished());
    EXPECT_EQ(delivered, std::vector<AppHaptics::Feedback>(4, AppHaptics::Feedback::LightImpact));
}

TEST_F(AppShakeTest, aShakeAreaDestroyedWhileShakingEndsItsWaiters)
{
    auto shake = std::make_unique<AppShake>();
    shake->setHaptics(haptics.get());
    auto waiting = test::TimedTask<void>(shake->shakeToEnd());
    clock->advance(100ms);
    // Destroying the area has to release its waiters at once, with no further clock step, or the
    // awaiting caller would hang.
    shake.reset();
    EXPECT_TRUE(waiting.finished());
    // Runs the clock past the point where the shake would have ended, so a timer still tied to the
    // destroyed area would fire here.
    clock->advance(500ms);
}
