/*
 * Checks the feedback of a pressed item: its scale, duration and curve while pressed and after
 * release, and then the tap, which gives a haptic tick and calls a JavaScript function. The tap
 * test runs on a virtual clock because ticks close together are held back, and it counts the calls
 * in a global of the script engine.
 */
#include "common/haptics/app_haptics.h"
#include "common/widgets/app_press_scale_motion.h"

#include "support/virtual_time_test.h"

#include <QJSEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace quorvalin;
using namespace std::chrono_literals;

TEST(AppPressScaleMotionTest, pressedAndEnabledShrinksTo93PercentWithItsCurves)
{
    // The item shrinks only when it is both pressed and enabled, so a disabled item stays at full
    // size under the finger.
    EXPECT_EQ(AppPressScaleMotion::shownScale(true, true), 0.93);
    EXPECT_EQ(AppPressScaleMotion::shownScale(false, true), 1.0);
    EXPECT_EQ(AppPressScaleMotion::shownScale(true, false), 1.0);
    EXPECT_EQ(AppPressScaleMotion::durationMs(true), 70);
    EXPECT_EQ(AppPressScaleMotion::durationMs(false), 180);
    EXPECT_EQ(AppPressScaleMotion::curve(true), AppCubicCurve::easeOut());
    EXPECT_EQ(AppPressScaleMotion::curve(false), AppCubicCurve::easeOutBack());
    // The second control point has the height 1.275, above 1, so on release the item grows a
    // little past its full size and then settles. The last pair is the end point, which QML
    // expects in such a list.
    EXPECT_EQ(AppPressScaleMotion::bezierCurve(false), (QVariantList{0.175, 0.885, 0.32, 1.275, 1.0, 1.0}));
}

namespace {

class AppPressScaleTapTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        test::VirtualTimeTest::SetUp();
        // The callback records each feedback in place of a device. The object is made after the
        // base SetUp() and dropped before its TearDown(), so it exists only while the virtual
        // clock does.
        haptics = std::make_unique<AppHaptics>([this](AppHaptics::Feedback feedback) { delivered.push_back(feedback); });
        engine.globalObject().setProperty(QStringLiteral("taps"), 0);
        // The outer brackets make this an expression, so evaluate() returns the function itself
        // and not an undefined value.
        action = engine.evaluate(QStringLiteral("(function () { taps += 1 })"));
    }
    void TearDown() override
    {
        haptics.reset();
        test::VirtualTimeTest::TearDown();
    }
    int taps() { return engine.globalObject().property(QStringLiteral("taps")).toInt(); }

    QJSEngine engine;
    QJSValue action;
    std::unique_ptr<AppHaptics> haptics;
    std::vector<AppHaptics::Feedback> delivered;
};

} // namespace

TEST_F(AppPressScaleTapTest, aTapTicksAndThenActsOnlyWhenEnabledWithAnAction)
{
    QQuickItem item;
    AppPressScaleMotion::tap(&item, true, action, *haptics);
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(delivered, std::vector<AppHaptics::Feedback>{AppHaptics::Feedback::SelectionClick});

    // A disabled item and a missing action both stop the tap before the tick, so neither count
    // moves.
    AppPressScaleMotion::tap(&item, false, action, *haptics);
    AppPressScaleMotion::tap(&item, true, QJSValue(), *haptics);
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(delivered.size(), 1U);
    // Taps in quick succession all act; the tick is debounced.
    clock->advance(10ms);
    AppPressScaleMotion::tap(&item, true, action, *haptics);
    EXPECT_EQ(taps(), 2);
    EXPECT_EQ(delivered.size(), 1U);
}
