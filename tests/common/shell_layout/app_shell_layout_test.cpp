/*
 * Checks the window-size rules of the shell: which navigation mode a window gets, how many panes
 * fit, where a row splits and when the chrome may hide. Most later answers build on the navigation
 * mode, so its boundaries come first. Some functions take a plain size and flags, while those
 * ending in Of take a media query that also carries padding, text direction and display features.
 * The helpers build such queries, and the tests step just over and just under each limit.
 */
#include "common/shell_layout/app_shell_layout.h"

#include "common/shell_layout/app_shell_display_features.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quorvalin {
namespace {

using ShellMode = ShellNavigationMode::Mode;

// The defaults describe a flat hinge, the commonest feature in these tests; only its bounds must
// be given.
AppShellDisplayFeature layoutFeature(QRectF bounds, AppShellDisplayFeature::Type type = AppShellDisplayFeature::Type::Hinge,
                                     AppShellDisplayFeature::Posture posture = AppShellDisplayFeature::Posture::Flat)
{
    AppShellDisplayFeature feature;
    feature.bounds = bounds;
    feature.type = type;
    feature.posture = posture;
    return feature;
}

// Padding and text direction keep their defaults. Tests that need others set them on the returned
// query.
AppShellMediaQuery layoutWindow(double width, double height, QList<AppShellDisplayFeature> features = {})
{
    AppShellMediaQuery query;
    query.size = QSizeF(width, height);
    query.displayFeatures = std::move(features);
    return query;
}

struct NavigationModeCase {
    double width;
    double height;
    bool hinge;
    bool desktop;
    ShellMode expected;
};

TEST(AppShellLayoutTest, NavigationModeAtEveryBoundary)
{
    // Width is tested first: from 1024 on, the desktop flag chooses between sidebar and tablet
    // rail, and a hinge changes nothing. Below that a hinge gives the fold rail, even at 844x390.
    // Next come low, wide windows: 800x499.9 is a phone in landscape, 800x500 is not. What remains
    // is split at a width of 600, so 599x900 gets the bottom dock and 600x900 the fold rail.
    const std::vector<NavigationModeCase> cases = {
        {1024, 768, false, true, ShellMode::DesktopSidebar},
        {1024, 768, false, false, ShellMode::TabletLeftRail},
        {1024, 768, true, true, ShellMode::DesktopSidebar},
        {1023, 768, false, true, ShellMode::FoldRightRail},
        {1023, 499, false, true, ShellMode::PhoneLandscapeLeftRail},
        {844, 390, false, true, ShellMode::PhoneLandscapeLeftRail},
        {844, 390, true, true, ShellMode::FoldRightRail},
        {390, 844, false, true, ShellMode::PhoneBottomDock},
        {390, 844, true, true, ShellMode::FoldRightRail},
        {599, 900, false, true, ShellMode::PhoneBottomDock},
        {600, 900, false, true, ShellMode::FoldRightRail},
        {800, 500, false, true, ShellMode::FoldRightRail},
        {800, 499.9, false, true, ShellMode::PhoneLandscapeLeftRail},
        {480, 470, false, true, ShellMode::PhoneLandscapeLeftRail},
        {470, 470, false, true, ShellMode::PhoneBottomDock},
    };
    for (const NavigationModeCase &c : cases) {
        EXPECT_EQ(AppShellLayout::resolveNavigationMode(c.hinge, c.desktop, QSizeF(c.width, c.height)), c.expected)
            << c.width << "x" << c.height << " hinge " << c.hinge << " desktop " << c.desktop;
    }
}

TEST(AppShellLayoutTest, TheWindowFormsUseTheDesktopFlagAndOnlyTheOfFormSeesHinges)
{
    const AppShellDisplayFeature hinge = layoutFeature(QRectF(190, 0, 10, 844));
    // The same 390x844 window is asked about twice. The query carries the hinge and gives the fold
    // rail; the bare size knows of no hinge and gives the bottom dock.
    const AppShellMediaQuery narrowWithHinge = layoutWindow(390, 844, {hinge});
    EXPECT_EQ(AppShellLayout::navigationModeOf(narrowWithHinge), ShellMode::FoldRightRail);
    EXPECT_EQ(AppShellLayout::navigationMode(QSizeF(390, 844)), ShellMode::PhoneBottomDock);
    EXPECT_FALSE(AppShellLayout::usesVerticalTabTransitionOf(narrowWithHinge));
    EXPECT_EQ(AppShellLayout::navigationModeOf(layoutWindow(1024, 768)), ShellMode::DesktopSidebar);
    EXPECT_TRUE(AppShellLayout::usesSideNavigation(QSizeF(600, 900)));
    EXPECT_FALSE(AppShellLayout::usesSideNavigation(QSizeF(599, 900)));
}

// Here the desktop flag is fixed to true by the loop, so a row varies only the size, the hinge and
// the right padding.
struct MultiPaneCase {
    double width;
    double height;
    bool hinge;
    double rightPadding;
    bool expected;
};

TEST(AppShellLayoutTest, MultiPaneBoundaries)
{
    // The content left after the rail and 24 more must exceed 600. The fold rail takes 80, the
    // leading rail 72. Right padding costs only what goes beyond the fold rail: with 100 of
    // padding, 724 - 80 - 24 - 20 = 600 is too little and 725 leaves 601.
    const std::vector<MultiPaneCase> cases = {
        {704, 800, false, 0, false},  // fold: 704 - 80 - 24 = 600, not more
        {705, 800, false, 0, true},
        {704, 800, false, 80, false}, // the rail covers the first 80 of padding
        {705, 800, false, 80, true},
        {724, 800, false, 100, false}, // 100 of padding costs 20
        {725, 800, false, 100, true},
        {696, 450, false, 0, false}, // leading rail: 696 - 72 - 24 = 600
        {697, 450, false, 0, true},
        {1024, 768, false, 0, true},
        {599, 900, false, 0, false}, // bottom dock
        {599, 900, true, 0, false},  // hinge: fold, 599 - 80 - 24 < 600
    };
    for (const MultiPaneCase &c : cases) {
        EXPECT_EQ(AppShellLayout::usesMultiPaneComposition(c.hinge, true, QSizeF(c.width, c.height), c.rightPadding), c.expected)
            << c.width << "x" << c.height << " padding " << c.rightPadding;
    }
    // A tablet sidebar always fits several panes; the bottom dock never.
    EXPECT_TRUE(AppShellLayout::usesMultiPaneComposition(false, false, QSizeF(1024, 700), 5000));
    EXPECT_FALSE(AppShellLayout::usesMultiPaneComposition(false, true, QSizeF(390, 844), 0));
}

TEST(AppShellLayoutTest, ThreePanesFromA1160WideDesktopWindow)
{
    EXPECT_TRUE(AppShellLayout::usesThreePaneCompositionOf(layoutWindow(1160, 800)));
    // 1159 is still in the sidebar mode, so the width limit alone refuses it. 1000 is already
    // below the desktop mode.
    EXPECT_FALSE(AppShellLayout::usesThreePaneCompositionOf(layoutWindow(1159, 800)));
    EXPECT_FALSE(AppShellLayout::usesThreePaneCompositionOf(layoutWindow(1000, 800)));
}

TEST(AppShellLayoutTest, SideStatusRailTitleCornerAndChromeAutoHide)
{
    AppShellMediaQuery phone = layoutWindow(390, 844);
    // QMarginsF takes left, top, right, bottom, so 48 is the right padding. That is the smallest
    // value that counts, as 47.9 below shows.
    phone.viewPadding = QMarginsF(0, 0, 48, 0);
    EXPECT_TRUE(AppShellLayout::usesSideStatusRailOf(phone));
    EXPECT_TRUE(AppShellLayout::clearsDuoTitleCornerOf(phone));
    EXPECT_TRUE(AppShellLayout::suppressesDuoPortraitTitleTopInsetOf(phone));
    phone.viewPadding = QMarginsF(0, 0, 47.9, 0);
    EXPECT_FALSE(AppShellLayout::usesSideStatusRailOf(phone));
    EXPECT_FALSE(AppShellLayout::clearsDuoTitleCornerOf(phone));
    // The padding is enough here, but 700x844 is in the fold mode and not in the bottom dock mode.
    EXPECT_FALSE(AppShellLayout::usesSideStatusRail(false, true, QSizeF(700, 844), 48));

    // Landscape needs a right padding that is also greater than the left one; 48 on both sides
    // does not qualify.
    AppShellMediaQuery landscape = layoutWindow(900, 600);
    landscape.viewPadding = QMarginsF(48, 0, 48, 0);
    EXPECT_FALSE(AppShellLayout::clearsDuoTitleCornerOf(landscape)); // right not greater than left
    landscape.viewPadding = QMarginsF(0, 0, 48, 0);
    EXPECT_TRUE(AppShellLayout::clearsDuoTitleCornerOf(landscape));
    // Clearing the title corner and dropping the top inset are separate answers: in landscape only
    // the first applies.
    EXPECT_FALSE(AppShellLayout::suppressesDuoPortraitTitleTopInsetOf(landscape));
    EXPECT_TRUE(AppShellLayout::clearsDuoTitleCornerOf(layoutWindow(700, 900))); // portrait fold

    EXPECT_TRUE(AppShellLayout::supportsChromeAutoHide(true, QSizeF(390, 844)));
    // 600 wide leaves the bottom dock mode, and with it the auto-hide.
    EXPECT_FALSE(AppShellLayout::supportsChromeAutoHide(true, QSizeF(600, 844)));
    EXPECT_FALSE(AppShellLayout::supportsChromeAutoHideOf(layoutWindow(390, 844))); // never on the desktop
}

TEST(AppShellLayoutTest, ChromeHideExtentAndRestoreAfterResize)
{
    AppShellMediaQuery query = layoutWindow(390, 844);
    // Without a given value the extent is 56 plus the top padding, so 24 of padding makes 80. A
    // given value replaces the sum, and the result does not go below 0.
    EXPECT_EQ(AppShellLayout::chromeHideMinScrollExtentOf(query, std::nullopt), 56);
    query.viewPadding = QMarginsF(0, 24, 0, 0);
    EXPECT_EQ(AppShellLayout::chromeHideMinScrollExtentOf(query, std::nullopt), 80);
    EXPECT_EQ(AppShellLayout::chromeHideMinScrollExtentOf(query, 120.0), 120);
    EXPECT_EQ(AppShellLayout::chromeHideMinScrollExtentOf(query, -5.0), 0);
    // 56 - 60 = -4, which is raised to 0.
    query.viewPadding = QMarginsF(0, -60, 0, 0);
    EXPECT_EQ(AppShellLayout::chromeHideMinScrollExtentOf(query, std::nullopt), 0);

    // Without an earlier size there is nothing to compare, so the first size seen is no change.
    // After that a difference of 1 in either direction is enough.
    EXPECT_FALSE(AppShellLayout::shouldRestoreChromeAfterWindowSizeChange(QSizeF(800, 600), std::nullopt));
    EXPECT_FALSE(AppShellLayout::shouldRestoreChromeAfterWindowSizeChange(QSizeF(800, 600), QSizeF(800, 600)));
    EXPECT_TRUE(AppShellLayout::shouldRestoreChromeAfterWindowSizeChange(QSizeF(801, 600), QSizeF(800, 600)));
    EXPECT_TRUE(AppShellLayout::shouldRestoreChromeAfterWindowSizeChange(QSizeF(800, 599), QSizeF(800, 600)));
}

TEST(AppShellDisplayFeaturesTest, HingeSplitsA1400WideRowAt700With20AndLeaves680)
{
    // The hinge covers 700 to 720. A row from 0 with a width of 1400 therefore has 700 before it,
    // a gap of 20 and 1400 - 720 = 680 after it.
    const AppShellMediaQuery query = layoutWindow(1400, 900, {layoutFeature(QRectF(700, 0, 20, 900))});
    EXPECT_TRUE(AppShellDisplayFeatures::hasHinge(query));
    const std::optional<AppShellHingePaneSplit> split = AppShellDisplayFeatures::hingePaneSplit(query, 0, 1400);
    ASSERT_TRUE(split.has_value());
    EXPECT_EQ(split->leadingWidth(), 700);
    EXPECT_EQ(split->gapWidth(), 20);
    EXPECT_EQ(1400 - split->leadingWidth() - split->gapWidth(), 680);

    // A row that starts past the hinge, or ends at it, has no split there.
    EXPECT_FALSE(AppShellDisplayFeatures::hingePaneSplit(query, 700, 700).has_value());
    EXPECT_FALSE(AppShellDisplayFeatures::hingePaneSplit(query, 0, 720).has_value());
    // The row must reach past the hinge's right edge at 720; half a unit is enough for a second
    // pane.
    EXPECT_TRUE(AppShellDisplayFeatures::hingePaneSplit(query, 0, 720.5).has_value());
    EXPECT_FALSE(AppShellDisplayFeatures::hingePaneSplit(query, 0, 0).has_value());
    // NaN compares false with everything, so a width check written as a simple "less than or equal
    // to 0" would let it through.
    EXPECT_FALSE(AppShellDisplayFeatures::hingePaneSplit(query, 0, std::numeric_limits<double>::quiet_NaN()).has_value());
}

TEST(AppShellDisplayFeaturesTest, OnlyTallHingesAndFoldsStrictlyInsideTheWindowCount)
{
    using Type = AppShellDisplayFeature::Type;
    EXPECT_FALSE(AppShellDisplayFeatures::verticalHinge(layoutWindow(800, 600)).has_value());
    EXPECT_FALSE(AppShellDisplayFeatures::hasHinge(layoutWindow(800, 600, {layoutFeature(QRectF(300, 0, 40, 30), Type::Cutout)})));
    // This feature is wider than tall, so it divides the window into top and bottom and gives no
    // split between left and right.
    EXPECT_FALSE(AppShellDisplayFeatures::verticalHinge(layoutWindow(800, 600, {layoutFeature(QRectF(0, 300, 800, 10))})).has_value());
    EXPECT_FALSE(AppShellDisplayFeatures::verticalHinge(layoutWindow(800, 600, {layoutFeature(QRectF(0, 0, 10, 600))})).has_value());
    // 790 + 10 reaches the right edge at 800. Like the feature at the left edge above, it leaves
    // no pane on one side.
    EXPECT_FALSE(AppShellDisplayFeatures::verticalHinge(layoutWindow(800, 600, {layoutFeature(QRectF(790, 0, 10, 600))})).has_value());
    const std::optional<AppShellDisplayFeature> last = AppShellDisplayFeatures::verticalHinge(layoutWindow(
        800, 600, {layoutFeature(QRectF(300, 0, 10, 600)), layoutFeature(QRectF(400, 0, 0, 600), Type::Fold)}));
    ASSERT_TRUE(last.has_value());
    // Of the two that qualify, the second in the list is returned. Its zero width does not rule it
    // out.
    EXPECT_EQ(last->bounds.left(), 400);
}

TEST(AppShellLayoutTest, FoldAndCentreSplits)
{
    // No hinge, fold mode: the centre of the window.
    const std::optional<AppShellHingePaneSplit> centre = AppShellLayout::foldHingeSplitOf(layoutWindow(800, 900), 700);
    ASSERT_TRUE(centre.has_value());
    // The window's centre is 800 / 2 = 400. The row starts at 0, so all 400 lie before the split.
    EXPECT_EQ(centre->leadingWidth(), 400);
    EXPECT_EQ(centre->gapWidth(), 0);
    // Right to left the row ends at the window's right edge.
    AppShellMediaQuery rtl = layoutWindow(800, 900);
    rtl.textDirection = Qt::RightToLeft;
    // The row now starts at 800 - 700 = 100, so the distance to the centre is 400 - 100 = 300.
    EXPECT_EQ(AppShellLayout::foldHingeSplitOf(rtl, 700)->leadingWidth(), 300);
    // A hinge wins over the centre.
    const AppShellMediaQuery hinged = layoutWindow(800, 900, {layoutFeature(QRectF(350, 0, 20, 900))});
    EXPECT_EQ(AppShellLayout::foldHingeSplitOf(hinged, 800)->leadingWidth(), 350);
    EXPECT_EQ(AppShellLayout::foldHingeSplitOf(hinged, 800)->gapWidth(), 20);
    // Not the fold mode, or a width that is no width: none.
    EXPECT_FALSE(AppShellLayout::foldHingeSplitOf(layoutWindow(1280, 800), 900).has_value());
    EXPECT_FALSE(AppShellLayout::foldHingeSplitOf(layoutWindow(800, 900), 0).has_value());
    EXPECT_FALSE(AppShellLayout::foldHingeSplitOf(layoutWindow(800, 900), std::numeric_limits<double>::infinity()).has_value());

    // The arguments are the row's start, its width and the window's width. The centre, 400, must
    // lie strictly inside the row, and a window without width has none.
    EXPECT_FALSE(AppShellLayout::screenCenterPaneSplit(500, 300, 800).has_value()); // starts right of the centre
    EXPECT_FALSE(AppShellLayout::screenCenterPaneSplit(0, 400, 800).has_value());   // ends at the centre
    EXPECT_TRUE(AppShellLayout::screenCenterPaneSplit(0, 400.5, 800).has_value());
    EXPECT_FALSE(AppShellLayout::screenCenterPaneSplit(0, 600, 0).has_value());
    EXPECT_FALSE(AppShellLayout::screenCenterPaneSplit(std::numeric_limits<double>::quiet_NaN(), 600, 800).has_value());
}

TEST(AppShellLayoutTest, DialogsPinToTheLeadingPaneOnlyInTheFoldMode)
{
    using Posture = AppShellDisplayFeature::Posture;
    using Type = AppShellDisplayFeature::Type;
    // Wide desktop window: unchanged.
    const AppShellMediaQuery wide = layoutWindow(1280, 800, {layoutFeature(QRectF(640, 0, 20, 800))});
    EXPECT_EQ(AppShellLayout::mediaQueryPinningDialogsToLeadingPane(wide).displayFeatures[0].bounds.width(), 20);

    // Several panes, no hinge: a half-opened fold on the centre line.
    const AppShellMediaQuery twoPanes = AppShellLayout::mediaQueryPinningDialogsToLeadingPane(layoutWindow(800, 900));
    ASSERT_EQ(twoPanes.displayFeatures.size(), 1);
    EXPECT_EQ(twoPanes.displayFeatures[0].type, Type::Fold);
    EXPECT_EQ(twoPanes.displayFeatures[0].posture, Posture::HalfOpened);
    EXPECT_EQ(twoPanes.displayFeatures[0].bounds, QRectF(400, 0, 0, 900));

    // Several panes with a flat zero-width hinge: it becomes half-opened in its place.
    const AppShellMediaQuery flatHinge = AppShellLayout::mediaQueryPinningDialogsToLeadingPane(
        layoutWindow(800, 900, {layoutFeature(QRectF(10, 10, 5, 5), Type::Cutout), layoutFeature(QRectF(380, 0, 0, 900))}));
    // The cutout is kept at its place in the list and only the hinge after it changes. A flat
    // feature of zero width would not split dialogs, and half-opening it makes it do so without
    // taking any space.
    ASSERT_EQ(flatHinge.displayFeatures.size(), 2);
    EXPECT_EQ(flatHinge.displayFeatures[1].posture, Posture::HalfOpened);
    EXPECT_EQ(flatHinge.displayFeatures[1].type, Type::Hinge);

    // A hinge that already splits dialogs stays as it is.
    const AppShellMediaQuery splitting = AppShellLayout::mediaQueryPinningDialogsToLeadingPane(
        layoutWindow(800, 900, {layoutFeature(QRectF(380, 0, 20, 900))}));
    // Its width of 20 already splits while flat, so no second feature is added and the posture is
    // left alone.
    EXPECT_EQ(splitting.displayFeatures.size(), 1);
    EXPECT_EQ(splitting.displayFeatures[0].posture, Posture::Flat);

    // One pane (a narrow window with a hinge): splitting features flatten to zero width.
    const AppShellMediaQuery onePane = AppShellLayout::mediaQueryPinningDialogsToLeadingPane(
        layoutWindow(500, 900, {layoutFeature(QRectF(240, 0, 20, 900), Type::Fold, Posture::HalfOpened)}));
    // 500 - 80 - 24 = 396 leaves a single pane. Either the width or the half-opened posture would
    // split dialogs, so both must go, while position, height and type stay.
    ASSERT_EQ(onePane.displayFeatures.size(), 1);
    EXPECT_EQ(onePane.displayFeatures[0].bounds, QRectF(240, 0, 0, 900));
    EXPECT_EQ(onePane.displayFeatures[0].posture, Posture::Flat);
    EXPECT_EQ(onePane.displayFeatures[0].type, Type::Fold);
}

} // namespace
} // namespace quorvalin
