#pragma once

#include "common/shell_layout/app_shell_hinge_pane_split.h"
#include "common/shell_layout/app_shell_media_query.h"
#include "common/shell_layout/shell_navigation_mode.h"

#include <QSizeF>

#include <optional>

namespace quorvalin {

// The layout decisions of the signed-in shell and its pane rows: which chrome a window gets,
// whether two or three panes fit, whether the chrome may hide while scrolling, and where panes
// split on a folding window. Pure functions of the window values; the "Of" forms take the
// platform flags of this build (AppShellPlatform).
namespace AppShellLayout {

inline constexpr double kWideWindowWidth = 1024;
inline constexpr double kPhoneShortestSide = 600;
inline constexpr double kHandsetLandscapeHeight = 500;
inline constexpr double kMultiPaneRoom = 600;
inline constexpr double kMultiPaneMargin = 24;
inline constexpr double kFoldRailWidth = 80;
inline constexpr double kThreePaneWidthAfterSidebar = 960;
inline constexpr double kSideStatusRailPadding = 48;
inline constexpr double kDefaultTopChromeHeight = 56;

bool isPhone(QSizeF size);
ShellNavigationMode::Mode resolveNavigationMode(bool hasHinge, bool isDesktop, QSizeF size);
ShellNavigationMode::Mode navigationModeOf(const AppShellMediaQuery &query);
// By size alone (no hinge): the tab pager's direction follows it.
ShellNavigationMode::Mode navigationMode(QSizeF size);
bool usesSideNavigation(QSizeF size);
bool usesVerticalTabTransitionOf(const AppShellMediaQuery &query);

// rightPadding: the right view padding in the fold mode, else 0; in the fold mode only the part
// beyond the rail counts.
bool usesMultiPaneComposition(bool hasHinge, bool isDesktop, QSizeF size, double rightPadding);
bool usesThreePaneCompositionOf(const AppShellMediaQuery &query);
bool usesSideStatusRail(bool hasHinge, bool isDesktop, QSizeF size, double rightViewPadding);
bool usesSideStatusRailOf(const AppShellMediaQuery &query);
bool supportsChromeAutoHide(bool isMobile, QSizeF size);
bool supportsChromeAutoHideOf(const AppShellMediaQuery &query);
// The scroll offset that the top chrome covers: the enclosing top chrome's published extent
// when there is one, else the top view padding plus 56; never negative.
double chromeHideMinScrollExtentOf(const AppShellMediaQuery &query, std::optional<double> topChromeExtent);
bool shouldRestoreChromeAfterWindowSizeChange(QSizeF size, std::optional<QSizeF> previousSize);

// The two-pane split of a row `width` wide in the fold mode: at the vertical hinge, else at the
// window's centre. None in other modes and for a width that is not positive and finite.
std::optional<AppShellHingePaneSplit> foldHingeSplitOf(const AppShellMediaQuery &query, double width);
std::optional<AppShellHingePaneSplit> screenCenterPaneSplit(double start, double width, double windowWidth);

bool clearsDuoTitleCornerOf(const AppShellMediaQuery &query);
bool suppressesDuoPortraitTitleTopInsetOf(const AppShellMediaQuery &query);
// The window values given to the whole application so that dialogs open in one pane of a
// folding window, or across the whole window when it shows one pane.
AppShellMediaQuery mediaQueryPinningDialogsToLeadingPane(const AppShellMediaQuery &query);

} // namespace AppShellLayout

} // namespace quorvalin
