/*
 * Derives the shell's layout from window size, insets, hinges and platform flags, without keeping
 * state. resolveNavigationMode is the base decision: pane counts, the side status rail, title
 * corners and dialog placement are judged from the mode it returns, so moving one of its limits
 * shifts them too. Pane splits prefer a real hinge and fall back to the window's centre. The
 * dialog function works on a copy of the query and leaves the caller's value untouched.
 */
#include "common/shell_layout/app_shell_layout.h"

#include "common/shell_layout/app_shell_display_features.h"
#include "common/shell_layout/app_shell_platform.h"

#include <cmath>

namespace quorvalin::AppShellLayout {

namespace {

bool shellLayoutIsPortrait(QSizeF size)
{
    return size.height() > size.width();
}

// A feature that makes the toolkit open dialogs on one side of it: it spans the window from top
// to bottom strictly inside it, and is either wider than nothing or half-opened.
bool shellLayoutSplitsDialogs(const AppShellDisplayFeature &feature, QSizeF window)
{
    const QRectF &bounds = feature.bounds;
    // A zero-width fold has no extent, so it splits dialogs only through the half-opened posture.
    const bool hasExtent = qMin(bounds.width(), bounds.height()) > 0;
    return (hasExtent || feature.posture == AppShellDisplayFeature::Posture::HalfOpened) && bounds.top() <= 0 &&
           bounds.bottom() >= window.height() && bounds.left() > 0 && bounds.right() < window.width() &&
           bounds.height() >= window.height();
}

} // namespace

// The shorter side decides, so turning the device does not change the answer: 400 by 800 and 800
// by 400 are both phones.
bool isPhone(QSizeF size)
{
    return qMin(size.width(), size.height()) < kPhoneShortestSide;
}

// The order of the tests matters. Width is tested first, so at 1024 or more a hinge has no effect.
// Below that, 800 by 400 gets the phone's left rail, but the fold rail if there is a hinge; 700 by
// 900 gets the fold rail even without one; 500 by 900 without a hinge gets the bottom dock.
ShellNavigationMode::Mode resolveNavigationMode(bool hasHinge, bool isDesktop, QSizeF size)
{
    if (size.width() >= kWideWindowWidth)
        return isDesktop ? ShellNavigationMode::DesktopSidebar : ShellNavigationMode::TabletLeftRail;
    if (!hasHinge && size.height() < kHandsetLandscapeHeight && isPhone(size) && size.width() > size.height())
        return ShellNavigationMode::PhoneLandscapeLeftRail;
    if (hasHinge || size.width() >= kPhoneShortestSide)
        return ShellNavigationMode::FoldRightRail;
    return ShellNavigationMode::PhoneBottomDock;
}

ShellNavigationMode::Mode navigationModeOf(const AppShellMediaQuery &query)
{
    return resolveNavigationMode(AppShellDisplayFeatures::hasHinge(query), AppShellPlatform::kIsDesktop, query.size);
}

ShellNavigationMode::Mode navigationMode(QSizeF size)
{
    return resolveNavigationMode(false, AppShellPlatform::kIsDesktop, size);
}

bool usesSideNavigation(QSizeF size)
{
    return navigationMode(size) != ShellNavigationMode::PhoneBottomDock;
}

// Ignores hinges: a 500 by 900 window with one answers false here, although navigationModeOf gives
// it the fold rail.
bool usesVerticalTabTransitionOf(const AppShellMediaQuery &query)
{
    return usesSideNavigation(query.size);
}

bool usesMultiPaneComposition(bool hasHinge, bool isDesktop, QSizeF size, double rightPadding)
{
    const ShellNavigationMode::Mode mode = resolveNavigationMode(hasHinge, isDesktop, size);
    if (mode == ShellNavigationMode::PhoneBottomDock)
        return false;
    if (mode == ShellNavigationMode::TabletLeftRail)
        return true;
    // chromeWidth is subtracted separately below, so in the fold mode the first 80 of padding are
    // left out: a right padding of 100 counts as 20 and one of 60 as 0. Other modes subtract the
    // full value passed in.
    const double padding = mode == ShellNavigationMode::FoldRightRail ? qMax(0.0, rightPadding - kFoldRailWidth) : rightPadding;
    const double room = size.width() - ShellNavigationMode::chromeWidth(mode) - padding - kMultiPaneMargin;
    // Exactly 600 left over is still one pane.
    return room > kMultiPaneRoom;
}

bool usesThreePaneCompositionOf(const AppShellMediaQuery &query)
{
    return navigationModeOf(query) == ShellNavigationMode::DesktopSidebar &&
           query.size.width() - ShellNavigationMode::chromeWidth(ShellNavigationMode::DesktopSidebar) >= kThreePaneWidthAfterSidebar;
}

// Needs the bottom dock as well as the wide inset; the modes with side navigation answer false
// whatever the padding.
bool usesSideStatusRail(bool hasHinge, bool isDesktop, QSizeF size, double rightViewPadding)
{
    return rightViewPadding >= kSideStatusRailPadding &&
           resolveNavigationMode(hasHinge, isDesktop, size) == ShellNavigationMode::PhoneBottomDock;
}

bool usesSideStatusRailOf(const AppShellMediaQuery &query)
{
    return usesSideStatusRail(AppShellDisplayFeatures::hasHinge(query), AppShellPlatform::kIsDesktop, query.size,
                              query.viewPadding.right());
}

bool supportsChromeAutoHide(bool isMobile, QSizeF size)
{
    return isMobile && isPhone(size);
}

bool supportsChromeAutoHideOf(const AppShellMediaQuery &query)
{
    return supportsChromeAutoHide(AppShellPlatform::kIsMobile, query.size);
}

double chromeHideMinScrollExtentOf(const AppShellMediaQuery &query, std::optional<double> topChromeExtent)
{
    // A published extent of 0 is used as it is and does not trigger the default. Without one, a
    // top inset of 24 gives 80.
    const double extent = topChromeExtent ? *topChromeExtent : query.viewPadding.top() + kDefaultTopChromeHeight;
    return extent > 0 ? extent : 0.0;
}

// The first measurement has no previous size and so restores nothing. The sides are compared
// exactly, whereas QSizeF's own equality is fuzzy and would overlook tiny changes.
bool shouldRestoreChromeAfterWindowSizeChange(QSizeF size, std::optional<QSizeF> previousSize)
{
    return previousSize && (previousSize->width() != size.width() || previousSize->height() != size.height());
}

std::optional<AppShellHingePaneSplit> foldHingeSplitOf(const AppShellMediaQuery &query, double width)
{
    if (navigationModeOf(query) != ShellNavigationMode::FoldRightRail || !std::isfinite(width) || width <= 0)
        return std::nullopt;
    const double windowWidth = query.size.width();
    // The row is taken to touch the window's left edge, or its right edge in right-to-left
    // layouts: 820 wide in a 900 window, it then starts at 80.
    const double start = query.textDirection == Qt::RightToLeft ? windowWidth - width : 0.0;
    if (const std::optional<AppShellHingePaneSplit> split = AppShellDisplayFeatures::hingePaneSplit(query, start, width))
        return split;
    return screenCenterPaneSplit(start, width, windowWidth);
}

std::optional<AppShellHingePaneSplit> screenCenterPaneSplit(double start, double width, double windowWidth)
{
    if (!std::isfinite(start) || !std::isfinite(width) || !std::isfinite(windowWidth) || windowWidth <= 0 || width <= 0)
        return std::nullopt;
    // The centre is measured from the row's own start. In a 900 window, a row starting at 80 and
    // 820 wide gets a leading pane of 370 and leaves 450. A centre on or outside the row's edges
    // gives no split.
    const double leadingWidth = windowWidth / 2 - start;
    if (!(leadingWidth > 0) || !(leadingWidth < width))
        return std::nullopt;
    return AppShellHingePaneSplit(leadingWidth, 0);
}

bool clearsDuoTitleCornerOf(const AppShellMediaQuery &query)
{
    // The view padding is kept in logical pixels already.
    const double right = query.viewPadding.right();
    const double left = query.viewPadding.left();
    // A wide right inset that exceeds the left one is enough in either orientation; the remaining
    // cases count only in portrait.
    if (right >= kSideStatusRailPadding && right > left)
        return true;
    if (!shellLayoutIsPortrait(query.size))
        return false;
    return navigationModeOf(query) == ShellNavigationMode::FoldRightRail || usesSideStatusRailOf(query);
}

bool suppressesDuoPortraitTitleTopInsetOf(const AppShellMediaQuery &query)
{
    return shellLayoutIsPortrait(query.size) && clearsDuoTitleCornerOf(query);
}

AppShellMediaQuery mediaQueryPinningDialogsToLeadingPane(const AppShellMediaQuery &query)
{
    if (navigationModeOf(query) != ShellNavigationMode::FoldRightRail)
        return query;
    const QSizeF window = query.size;
    if (!usesMultiPaneComposition(AppShellDisplayFeatures::hasHinge(query), AppShellPlatform::kIsDesktop, window,
                                  query.viewPadding.right())) {
        // One pane: dialogs use the whole window, so nothing may split them.
        AppShellMediaQuery flattened = query;
        bool replaced = false;
        for (AppShellDisplayFeature &feature : flattened.displayFeatures) {
            if (!shellLayoutSplitsDialogs(feature, window))
                continue;
            // Both changes are needed: zero width removes the extent and Flat removes the
            // half-opened case, so the feature no longer meets shellLayoutSplitsDialogs. It stays
            // in the list, so hasHinge answers as before.
            feature.bounds = QRectF(feature.bounds.left(), feature.bounds.top(), 0, feature.bounds.height());
            feature.posture = AppShellDisplayFeature::Posture::Flat;
            replaced = true;
        }
        return replaced ? flattened : query;
    }
    // A hinge that already splits dialogs needs no help. What goes on from here is a window
    // without a vertical hinge, or one whose hinge fails that test, such as a flat fold of zero
    // width.
    const std::optional<AppShellDisplayFeature> hinge = AppShellDisplayFeatures::verticalHinge(query);
    if (hinge && shellLayoutSplitsDialogs(*hinge, window))
        return query;
    AppShellMediaQuery pinned = query;
    AppShellDisplayFeature split;
    split.posture = AppShellDisplayFeature::Posture::HalfOpened;
    if (hinge) {
        split.bounds = hinge->bounds;
        split.type = hinge->type;
        // The half-opened copy takes the hinge's place in the list.
        for (qsizetype i = pinned.displayFeatures.size() - 1; i >= 0; --i) {
            // Searching from the end matches verticalHinge, which returns the last candidate.
            // Bounds and type identify the entry; posture is left out because it is the value
            // being replaced.
            const AppShellDisplayFeature &feature = pinned.displayFeatures[i];
            if (feature.bounds == hinge->bounds && feature.type == hinge->type) {
                pinned.displayFeatures[i] = split;
                return pinned;
            }
        }
    }
    split.type = AppShellDisplayFeature::Type::Fold;
    // Without a vertical hinge, a zero-width line at the centre stands in: at x 450 and 700 high
    // in a 900 by 700 window. HalfOpened is what makes it count despite having no extent.
    split.bounds = QRectF(window.width() / 2, 0, 0, window.height());
    pinned.displayFeatures.append(split);
    return pinned;
}

} // namespace quorvalin::AppShellLayout
