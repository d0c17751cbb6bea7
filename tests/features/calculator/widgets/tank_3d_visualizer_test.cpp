/*
 * Checks how a tank view turns changes of size, module counts, screen and theme into images. Such
 * a change raises the view's generation; a worker then draws the image at ratio 1 at once, and a
 * timer has it baked at the screen's ratio after kBakeDelay. The fixture records the ratio of each
 * image shown, which is how the tests tell the two stages apart. Worker time is real and is waited
 * for, while the bake delay passes on a virtual clock that the tests advance by hand.
 */
#include "features/calculator/widgets/tank_3d_visualizer.h"

#include "core/stores/app_settings.h"
#include "features/calculator/widgets/configurator_share_theme_scope.h"
#include "support/coroutines.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QThreadPool>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

// A view in a window that is never shown (so nothing is drawn on screen), on a screen of device
// pixel ratio 2 unless a test says otherwise.
class Tank3DVisualizerTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        window = std::make_unique<QQuickWindow>();
        view = new Tank3DVisualizer(window->contentItem());
        view->setDevicePixelRatioOverride(2);
        view->setWidthModules(2);
        view->setLengthModules(2);
        view->setHeightModules(2);
        // On the fixture's screen a quick raster adds 1.0 and a bake adds 2.0, so the vector gives
        // both the number and the order of the images shown.
        QObject::connect(view, &Tank3DVisualizer::imageChanged, view, [this] { shownRatios.push_back(view->imageRatio()); });
    }

    void TearDown() override
    {
        // The view goes before the window whose content item is its parent. A test that has
        // deleted it sets the pointer to null, and this line then does nothing.
        delete view;
        window.reset();
        // The theme mode belongs to a settings instance shared by the process, so a test that
        // turned it dark would otherwise change the tests after it.
        test::run(AppSettings::instance().setThemeMode(AppSettings::ThemeMode::System));
        VirtualTimeTest::TearDown();
    }

    // Lets the worker finish what it was given.
    void finishRasters()
    {
        // Waits in real time, for ten seconds at most, while the virtual clock stands still, so a
        // pending bake does not start here. A failed ASSERT leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !view->rasterRunning(); }, 10000));
    }

    // Draws the view at its size and lets the bake happen.
    void settle()
    {
        // The quick raster has to end first, then the delay starts the bake, then the bake has to
        // end as well.
        finishRasters();
        clock->advance(Tank3DVisualizer::kBakeDelay);
        finishRasters();
        ASSERT_TRUE(view->imageCurrent());
        // Cleared last, so that a test counts only the images its own changes bring.
        shownRatios.clear();
    }

    std::unique_ptr<QQuickWindow> window;
    Tank3DVisualizer *view = nullptr;
    std::vector<double> shownRatios;
};

TEST_F(Tank3DVisualizerTest, GrowingByLessThanHalfAPixelKeepsTheDrawingAndMoreDrawsAnew)
{
    view->setSize({300, 200});
    settle();
    const quint64 generation = view->generation();

    // 0.4 away from the drawn width of 300 is under the half pixel, so neither a raster nor a bake
    // timer starts.
    view->setWidth(300.4);
    EXPECT_EQ(view->generation(), generation);
    EXPECT_FALSE(view->bakePending());
    EXPECT_FALSE(view->rasterRunning());
    EXPECT_TRUE(view->imageCurrent());

    // Measured from the drawn size, not the last one: 0.4 and another 0.2 is a change.
    view->setWidth(300.6);
    EXPECT_EQ(view->generation(), generation + 1);
    EXPECT_FALSE(view->imageCurrent()) << "the image shown is of the old size";
    EXPECT_TRUE(view->bakePending());
    finishRasters();
    EXPECT_EQ(shownRatios, std::vector<double>{1.0}) << "the logical raster comes at once";
    EXPECT_EQ(view->image().size(), QSize(301, 200));

    // The delay counts from the change to 300.6: 179 ms are not enough, and the 1 ms below
    // completes the 180.
    clock->advance(179ms);
    finishRasters();
    EXPECT_EQ(shownRatios, std::vector<double>{1.0}) << "no bake before 180 ms";
    clock->advance(1ms);
    finishRasters();
    EXPECT_EQ(shownRatios, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(view->image().size(), QSize(601, 400)) << "300.6 x 2 rounded";
    EXPECT_TRUE(view->imageCurrent());
}

TEST_F(Tank3DVisualizerTest, ChangesInQuickSuccessionLeadToOneBakeAfterTheLast)
{
    view->setSize({300, 200});
    settle();
    // The changes come at 0, 100 and 200 ms and the loop ends at 300 ms. Each one restarts the
    // delay, so the bake is due at 200 + 180 = 380 ms.
    for (const double height : {3.0, 4.0, 5.0}) {
        view->setHeightModules(height);
        clock->advance(100ms);
        finishRasters();
    }
    // 200 ms after the first change, 100 after the last.
    EXPECT_EQ(std::count(shownRatios.begin(), shownRatios.end(), 2.0), 0);
    // This brings the clock to 379 ms, one short of the bake.
    clock->advance(79ms);
    finishRasters();
    EXPECT_EQ(std::count(shownRatios.begin(), shownRatios.end(), 2.0), 0);
    clock->advance(1ms);
    finishRasters();
    EXPECT_EQ(std::count(shownRatios.begin(), shownRatios.end(), 2.0), 1);
    EXPECT_TRUE(view->imageCurrent());
    EXPECT_EQ(clock->pendingTimerCount(), 0);
}

TEST_F(Tank3DVisualizerTest, ALaterChangeDropsTheResultOfTheRasterBeforeIt)
{
    view->setSize({300, 200});
    settle();
    view->setLengthModules(5);  // its raster starts now
    view->setLengthModules(7);  // waits behind it
    view->setLengthModules(9);  // replaces the waiting one
    finishRasters();
    // The clock has not moved, so no bake is in the list: the single 1.0 is the raster for length
    // 9.
    EXPECT_EQ(shownRatios, std::vector<double>{1.0}) << "only the latest generation is shown";
    EXPECT_EQ(view->imageGeneration(), view->generation());
}

TEST_F(Tank3DVisualizerTest, TheBakeFollowsTheScreenUpToThreeTimesTheLogicalSize)
{
    // Ratio 4 would give 1200 x 800, but the factor stops at 3, which gives 900 x 600.
    const struct {
        double ratio;
        QSize pixels;
    } screens[] = {{1, {300, 200}}, {2, {600, 400}}, {4, {900, 600}}};
    for (const auto &screen : screens) {
        SCOPED_TRACE(screen.ratio);
        view->setDevicePixelRatioOverride(screen.ratio);
        view->setSize({300, 200});
        settle();
        EXPECT_EQ(view->image().size(), screen.pixels);
        view->setSize({10, 10}); // the next screen draws anew
        settle();
    }
}

TEST_F(Tank3DVisualizerTest, AnAreaWithoutSizeDrawsNothingAndStartsNoTimer)
{
    const struct {
        const char *why;
        QSizeF size;
    } areas[] = {
        {"zero height", {300, 0}},
        {"zero width", {0, 200}},
        {"width not a number", {std::numeric_limits<double>::quiet_NaN(), 200}},
        {"infinite height", {300, std::numeric_limits<double>::infinity()}},
    };
    for (const auto &area : areas) {
        SCOPED_TRACE(area.why);
        view->setSize(area.size);
        EXPECT_FALSE(view->bakePending());
        EXPECT_EQ(clock->pendingTimerCount(), 0);
        finishRasters();
        EXPECT_TRUE(view->image().isNull());
        EXPECT_FALSE(view->imageCurrent());

        // A view that had a drawing drops it, with its pending bake, when its area goes.
        view->setSize({300, 200});
        EXPECT_TRUE(view->bakePending());
        view->setSize(area.size);
        EXPECT_EQ(clock->pendingTimerCount(), 0);
        // The raster begun for 300 x 200 may still be running; its result must not bring an image
        // back after the area has gone.
        finishRasters();
        EXPECT_TRUE(view->image().isNull());
    }
}

TEST_F(Tank3DVisualizerTest, AViewGoneBeforeItsRasterEndsIsLeftAlone)
{
    view->setSize({300, 200});
    ASSERT_TRUE(view->rasterRunning());
    ASSERT_TRUE(view->bakePending());
    delete view;
    // TearDown deletes this pointer again, which is harmless only when it is null.
    view = nullptr;
    EXPECT_EQ(clock->pendingTimerCount(), 0) << "its bake timer went with it";
    // Lets the worker end without its view, then turns the event loop so that anything it posted
    // to this thread is delivered now, while the test can still notice a use of the deleted view.
    QThreadPool::globalInstance()->waitForDone();
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    clock->advance(Tank3DVisualizer::kBakeDelay);
}

TEST_F(Tank3DVisualizerTest, DarkModeDrawsAnewExceptInsideTheShareScope)
{
    view->setSize({300, 200});
    settle();
    const QImage light = view->image();
    const quint64 generation = view->generation();

    test::run(AppSettings::instance().setThemeMode(AppSettings::ThemeMode::Dark));
    EXPECT_EQ(view->generation(), generation + 1);
    EXPECT_TRUE(view->bakePending());
    settle();
    // The generation shows only that a drawing was asked for; comparing the pixels shows that the
    // palette changed.
    EXPECT_NE(view->image(), light);

    // Moved into the share image's scope, it turns light again and stays so.
    auto *scope = new ConfiguratorShareThemeScope(window->contentItem());
    view->setParentItem(scope);
    EXPECT_EQ(view->generation(), generation + 2);
    settle();
    EXPECT_EQ(view->image(), light);
    test::run(AppSettings::instance().setThemeMode(AppSettings::ThemeMode::Light));
    // The scope fixes the theme for the items inside it, so the change from dark to light outside
    // gives the view no reason to draw.
    EXPECT_EQ(view->generation(), generation + 2);
    // Back under the window's content before the scope is deleted, because a deleted item leaves
    // its child items without a visual parent.
    view->setParentItem(window->contentItem());
    delete scope;
}

} // namespace
