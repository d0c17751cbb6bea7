/*
 * Checks the shimmer of loading placeholders in two halves: the arithmetic that places and colours
 * a moving highlight for a given width and progress, and the animation that supplies the progress.
 * The arithmetic is tested through static functions with plain numbers. The animation tests
 * advance a test clock and read the value afterwards, so they compare exact fractions of a 1400 ms
 * sweep. They also settle who owns a sweep: a block uses that of the scope above it, or makes its
 * own once it is shown without one.
 */
#include "common/constants/skeleton_constants.h"
#include "common/widgets/skeleton_band.h"
#include "common/widgets/skeleton_block_animation.h"
#include "common/widgets/skeleton_shimmer_animation.h"
#include "common/widgets/skeleton_shimmer_scope.h"
#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QQuickWindow>
#include <QVariant>

#include <chrono>
#include <memory>
#include <vector>

namespace quorvalin {
namespace {

TEST(SkeletonBand, TheHighlightRunsFromTheLeftEdgeToOnePointFiftyFiveWidths)
{
    // The left edge is at width × (1.55 t − 0.55) and the centre lies 0.55 widths further on. For
    // width 200 at t = 0.25 that is 200 × −0.1625 = −32.5 and −32.5 + 110 = 77.5. A width of zero
    // gives zero throughout.
    struct Case {
        double width;
        double t;
        double left;
        double centre;
    };
    const std::vector<Case> cases{
        {100, 0, -55, 0}, {100, 1, 100, 155}, {100, 0.5, 22.5, 77.5}, {200, 0.25, -32.5, 77.5}, {0, 0.5, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " at " << c.t);
        EXPECT_DOUBLE_EQ(SkeletonBand::bandWidth(c.width), 1.1 * c.width);
        EXPECT_DOUBLE_EQ(SkeletonBand::bandLeft(c.width, c.t), c.left);
        EXPECT_DOUBLE_EQ(SkeletonBand::highlightCentre(c.width, c.t), c.centre);
    }
}

TEST(SkeletonBand, ColoursAcrossTheBand)
{
    const QColor base(0x1F, 0x25, 0x38);
    const QColor highlight(0xFF, 0xFF, 0xFF);
    // W = 100, t = 0.5: band 22.5 … 132.5, stops at 61, 77.5 and 94.
    EXPECT_EQ(SkeletonBand::colorAt(0, 100, 0.5, base, highlight), base);
    EXPECT_EQ(SkeletonBand::colorAt(61, 100, 0.5, base, highlight), base);
    EXPECT_EQ(SkeletonBand::colorAt(77.5, 100, 0.5, base, highlight), highlight);
    EXPECT_EQ(SkeletonBand::colorAt(94, 100, 0.5, base, highlight), base);
    EXPECT_EQ(SkeletonBand::colorAt(100, 100, 0.5, base, highlight), base);
    // 69.25 is midway between the stops at 61 and 77.5, so each channel is the mean of base and
    // white. The tolerance covers the rounding of stored colour channels.
    const QColor halfway = SkeletonBand::colorAt(69.25, 100, 0.5, base, highlight);
    EXPECT_NEAR(halfway.redF(), (base.redF() + 1) / 2, 1e-3);
    EXPECT_NEAR(halfway.blueF(), (base.blueF() + 1) / 2, 1e-3);
}

// The five stops painted linearly between them must give the band's colour everywhere.
TEST(SkeletonBand, StopsReproduceTheBandAcrossTheBlock)
{
    const QColor base = SkeletonConstants::baseFill(true);
    const QColor highlight = SkeletonConstants::highlightFill(true);
    // At t = 0 half of the band still lies left of the block, and at 0.99 nearly all of it is past
    // the right edge, so stops outside the block are covered too.
    for (const double width : {31.0, 52.0, 240.0}) {
        for (const double t : {0.0, 0.1, 0.35, 0.5, 0.8, 0.99}) {
            SCOPED_TRACE(testing::Message() << width << " at " << t);
            const QList<SkeletonGradientStop> stops = SkeletonBand::stops(width, t, base, highlight);
            ASSERT_EQ(stops.size(), 5);
            EXPECT_DOUBLE_EQ(stops.first().position(), 0);
            EXPECT_DOUBLE_EQ(stops.last().position(), 1);
            // Stops may share a position but must not run backwards, or the search below would
            // pick the wrong segment.
            for (qsizetype i = 1; i < stops.size(); ++i)
                ASSERT_LE(stops[i - 1].position(), stops[i].position());
            for (int step = 0; step <= 50; ++step) {
                const double p = step / 50.0;
                // Finds the first stop at or beyond p. Starting at 1 ensures there is a stop
                // before it, so p = 0 uses the first segment.
                qsizetype i = 1;
                while (i < stops.size() - 1 && stops[i].position() < p)
                    ++i;
                const SkeletonGradientStop &a = stops[i - 1];
                const SkeletonGradientStop &b = stops[i];
                // Two stops at the same position leave no length to divide by; the colour of the
                // first is then taken.
                const double f = b.position() > a.position() ? (p - a.position()) / (b.position() - a.position()) : 0;
                const QColor expected = SkeletonBand::colorAt(p * width, width, t, base, highlight);
                EXPECT_NEAR(a.color().redF() + (b.color().redF() - a.color().redF()) * f, expected.redF(), 2e-3) << p;
                EXPECT_NEAR(a.color().alphaF() + (b.color().alphaF() - a.color().alphaF()) * f, expected.alphaF(), 2e-3) << p;
            }
        }
    }
}

TEST(SkeletonBand, LightBlocksArePaintedInOneFlatColourThroughoutTheSweep)
{
    const QColor base = SkeletonConstants::baseFill(false);
    EXPECT_EQ(base, QColor(0xE2, 0xE4, 0xEC));
    EXPECT_EQ(SkeletonConstants::baseFill(true), QColor(0x1F, 0x25, 0x38));
    // Looks at the stops themselves instead of sampled colours: if each one equals the base,
    // whatever is interpolated between them is flat as well.
    for (int step = 0; step <= 20; ++step) {
        const double t = step / 20.0;
        for (const SkeletonGradientStop &stop : SkeletonBand::stops(120, t, base, SkeletonConstants::highlightFill(false)))
            EXPECT_EQ(stop.color(), base) << t;
    }
    // Dark blocks do show a band.
    const QColor darkMiddle =
        SkeletonBand::colorAt(SkeletonBand::highlightCentre(120, 0.5), 120, 0.5, SkeletonConstants::baseFill(true),
                              SkeletonConstants::highlightFill(true));
    EXPECT_NE(darkMiddle, SkeletonConstants::baseFill(true));
}

TEST(SkeletonBand, CornersFollowTheHeightUnlessGiven)
{
    // The default changes at a height of 32: 31 gives 6 and 32 gives 8. A given number wins, even
    // zero, while an invalid variant and one that holds nullptr both count as not given.
    struct Case {
        double height;
        QVariant given;
        double radius;
    };
    const std::vector<Case> cases{
        {31, QVariant(), 6}, {32, QVariant(), 8}, {12, QVariant(), 6}, {48, QVariant(), 8},
        {48, QVariant(6.0), 6}, {31, QVariant(18), 18}, {32, QVariant(0), 0},
        {31, QVariant::fromValue(nullptr), 6},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(SkeletonBand::cornerRadius(c.height, c.given), c.radius) << c.height << " " << c.given.toString().toStdString();
}

// Gives the animation tests the clock they advance by hand.
class SkeletonShimmerTest : public test::VirtualTimeTest {};

TEST_F(SkeletonShimmerTest, TheSweepRepeatsEveryFourteenHundredMilliseconds)
{
    SkeletonShimmerAnimation animation;
    animation.start();
    EXPECT_TRUE(animation.running());
    // Stepped per 16 ms frame: the value is the time of the last frame within its cycle.
    clock->advance(std::chrono::milliseconds(352));
    EXPECT_NEAR(animation.value(), 352.0 / 1400, 1e-9);
    clock->advance(std::chrono::milliseconds(1056));
    // 1408 ms: the next cycle started from 0 at 1400.
    EXPECT_NEAR(animation.value(), 8.0 / 1400, 1e-9);
    // The total is now 2112 ms, which is 712 ms into the second cycle. The steps are multiples of
    // 16 ms, so a frame falls on each moment that is checked.
    clock->advance(std::chrono::milliseconds(704));
    EXPECT_NEAR(animation.value(), 712.0 / 1400, 1e-9);
    animation.stop();
    EXPECT_FALSE(animation.running());
    // A stopped sweep keeps its last value; it does not fall back to 0.
    clock->advance(std::chrono::milliseconds(320));
    EXPECT_NEAR(animation.value(), 712.0 / 1400, 1e-9);
}

TEST_F(SkeletonShimmerTest, BlocksUnderOneScopeShareItsSweep)
{
    // One block is a child of the card and the other sits a level deeper, so the scope has to be
    // found through several ancestors and not just the direct parent.
    auto scope = std::make_unique<SkeletonShimmerScope>();
    auto *card = new QQuickItem(scope.get());
    auto *first = new SkeletonBlockAnimation(card);
    auto *second = new SkeletonBlockAnimation(new QQuickItem(card));
    first->resolve();
    second->resolve();
    ASSERT_EQ(first->animation(), scope->animation());
    ASSERT_EQ(second->animation(), scope->animation());
    EXPECT_FALSE(first->ownsAnimation());
    for (const int ms : {112, 480, 1000}) {
        clock->advance(std::chrono::milliseconds(ms));
        EXPECT_DOUBLE_EQ(first->value(), second->value());
        EXPECT_DOUBLE_EQ(first->value(), scope->animation()->value());
    }
    // Without this the comparisons above would also hold for a sweep that never moved.
    EXPECT_GT(first->value(), 0);
}

TEST_F(SkeletonShimmerTest, ABlockWithoutAScopeRunsItsOwnSweepOnceShownAndKeepsIt)
{
    QQuickWindow window;
    // Destroyed before the window, which owns the other items.
    auto owned = std::make_unique<SkeletonBlockAnimation>();
    SkeletonBlockAnimation *block = owned.get();
    // Not shown yet: it may still be placed under a scope, so it makes nothing.
    block->resolve();
    EXPECT_EQ(block->animation(), nullptr);
    // Entering the window is enough for the block to make its sweep; resolve() is not called again
    // here.
    block->setParentItem(window.contentItem());
    ASSERT_NE(block->animation(), nullptr);
    EXPECT_TRUE(block->ownsAnimation());
    SkeletonShimmerAnimation *own = block->animation();
    // Further calls must neither replace the sweep, which would restart it, nor leave a second one
    // behind as a child.
    for (int i = 0; i < 5; ++i)
        block->resolve();
    EXPECT_EQ(block->animation(), own);
    EXPECT_EQ(block->findChildren<SkeletonShimmerAnimation *>().size(), 1);

    // A second block started later runs on its own.
    clock->advance(std::chrono::milliseconds(400));
    auto *later = new SkeletonBlockAnimation(window.contentItem());
    later->resolve();
    ASSERT_NE(later->animation(), own);
    clock->advance(std::chrono::milliseconds(160));
    // The first sweep has run for 400 + 160 ms, while the later one began after the first 400.
    EXPECT_NEAR(block->value(), 560.0 / 1400, 1e-9);
    EXPECT_NEAR(later->value(), 160.0 / 1400, 1e-9);

    // Moved under a scope, it gives its own sweep up.
    auto *scope = new SkeletonShimmerScope(window.contentItem());
    // The block's own sweep has to be gone from its children right after the move, with no turn of
    // the event loop in between. From here on the pointer `own` is not used.
    block->setParentItem(scope);
    EXPECT_EQ(block->animation(), scope->animation());
    EXPECT_FALSE(block->ownsAnimation());
    EXPECT_TRUE(block->findChildren<SkeletonShimmerAnimation *>().isEmpty());
}

} // namespace
} // namespace quorvalin
