/*
 * Exposes the layout rules to QML by converting arguments, calling the plain functions and
 * converting results back. A metrics map is parsed anew on each call and nothing is cached, so a
 * binding must pass current values to get a current answer. The decisions stay in AppShellLayout
 * and AppShellDisplayFeatures; what is added here is handling of QML's loose values, such as
 * undefined, null and out-of-range numbers.
 */
#include "common/shell_layout/app_shell_layout_qml.h"

#include "common/shell_layout/app_shell_display_features.h"
#include "common/shell_layout/app_shell_layout.h"
#include "common/shell_layout/app_shell_platform.h"

#include <QSizeF>

#include <cmath>

namespace quorvalin {

namespace {

// A variant holding nullptr reaches QML as null; a default-constructed QVariant would arrive as
// undefined instead.
QVariant layoutQmlSplit(const std::optional<AppShellHingePaneSplit> &split)
{
    return split ? QVariant::fromValue(*split) : QVariant::fromValue(nullptr);
}

AppShellMediaQuery layoutQmlQuery(const QVariantMap &metrics)
{
    return AppShellMediaQuery::fromVariantMap(metrics);
}

} // namespace

AppShellLayoutQml::AppShellLayoutQml(QObject *parent) : QObject(parent) {}

// A compile-time constant, which is what lets the property be declared CONSTANT without a change
// signal.
bool AppShellLayoutQml::isDesktopPlatform() const
{
    return AppShellPlatform::kIsDesktop;
}

bool AppShellLayoutQml::isMobilePlatform() const
{
    return AppShellPlatform::kIsMobile;
}

bool AppShellLayoutQml::isPhone(double width, double height) const
{
    return AppShellLayout::isPhone(QSizeF(width, height));
}

// Knows only the size, so hinges play no part; navigationModeOf takes them from the metrics.
int AppShellLayoutQml::navigationMode(double width, double height) const
{
    return AppShellLayout::navigationMode(QSizeF(width, height));
}

int AppShellLayoutQml::navigationModeOf(const QVariantMap &metrics) const
{
    return AppShellLayout::navigationModeOf(layoutQmlQuery(metrics));
}

double AppShellLayoutQml::chromeWidth(int mode) const
{
    // QML can pass any int, so the range is checked before the cast. The check relies on
    // PhoneBottomDock being the lowest mode value and DesktopSidebar the highest; a mode added
    // outside that range would report width 0.
    if (mode < ShellNavigationMode::PhoneBottomDock || mode > ShellNavigationMode::DesktopSidebar)
        return 0;
    return ShellNavigationMode::chromeWidth(ShellNavigationMode::Mode(mode));
}

bool AppShellLayoutQml::usesSideNavigation(double width, double height) const
{
    return AppShellLayout::usesSideNavigation(QSizeF(width, height));
}

bool AppShellLayoutQml::usesVerticalTabTransitionOf(const QVariantMap &metrics) const
{
    return AppShellLayout::usesVerticalTabTransitionOf(layoutQmlQuery(metrics));
}

bool AppShellLayoutQml::usesMultiPaneCompositionOf(const QVariantMap &metrics) const
{
    const AppShellMediaQuery query = layoutQmlQuery(metrics);
    const bool hinge = AppShellDisplayFeatures::hasHinge(query);
    const bool fold = AppShellLayout::navigationModeOf(query) == ShellNavigationMode::FoldRightRail;
    // The shared function subtracts whatever padding it receives in the rail and sidebar modes, so
    // the fold-only rule has to be applied here by passing 0 otherwise.
    return AppShellLayout::usesMultiPaneComposition(hinge, AppShellPlatform::kIsDesktop, query.size,
                                                    fold ? query.viewPadding.right() : 0.0);
}

bool AppShellLayoutQml::usesThreePaneCompositionOf(const QVariantMap &metrics) const
{
    return AppShellLayout::usesThreePaneCompositionOf(layoutQmlQuery(metrics));
}

bool AppShellLayoutQml::usesSideStatusRailOf(const QVariantMap &metrics) const
{
    return AppShellLayout::usesSideStatusRailOf(layoutQmlQuery(metrics));
}

bool AppShellLayoutQml::supportsChromeAutoHideOf(const QVariantMap &metrics) const
{
    return AppShellLayout::supportsChromeAutoHideOf(layoutQmlQuery(metrics));
}

double AppShellLayoutQml::chromeHideMinScrollExtentOf(const QVariantMap &metrics, const QVariant &topChromeExtent) const
{
    std::optional<double> extent;
    bool ok = false;
    const double number = topChromeExtent.toDouble(&ok);
    // Undefined, null, unreadable text and NaN leave the extent empty, which selects the default
    // of top inset plus 56. A real 0 is kept and gives 0.
    if (topChromeExtent.isValid() && !topChromeExtent.isNull() && ok && std::isfinite(number))
        extent = number;
    return AppShellLayout::chromeHideMinScrollExtentOf(layoutQmlQuery(metrics), extent);
}

bool AppShellLayoutQml::shouldRestoreChromeAfterWindowSizeChange(const QSizeF &size, const QVariant &previousSize) const
{
    std::optional<QSizeF> previous;
    // toSizeF turns an unrelated value into an invalid size, which would differ from the current
    // one and report a change; canConvert keeps such values out, and they count as no previous
    // size.
    if (previousSize.isValid() && !previousSize.isNull() && previousSize.canConvert<QSizeF>())
        previous = previousSize.toSizeF();
    return AppShellLayout::shouldRestoreChromeAfterWindowSizeChange(size, previous);
}

bool AppShellLayoutQml::hasHinge(const QVariantMap &metrics) const
{
    return AppShellDisplayFeatures::hasHinge(layoutQmlQuery(metrics));
}

// start is measured from the window's left edge, in the same coordinates as the feature bounds in
// metrics.
QVariant AppShellLayoutQml::hingePaneSplit(const QVariantMap &metrics, double start, double width) const
{
    return layoutQmlSplit(AppShellDisplayFeatures::hingePaneSplit(layoutQmlQuery(metrics), start, width));
}

// Takes no start: it is worked out from the width and the map's rightToLeft entry.
QVariant AppShellLayoutQml::foldHingeSplitOf(const QVariantMap &metrics, double width) const
{
    return layoutQmlSplit(AppShellLayout::foldHingeSplitOf(layoutQmlQuery(metrics), width));
}

QVariant AppShellLayoutQml::screenCenterPaneSplit(double start, double width, double windowWidth) const
{
    return layoutQmlSplit(AppShellLayout::screenCenterPaneSplit(start, width, windowWidth));
}

bool AppShellLayoutQml::clearsDuoTitleCornerOf(const QVariantMap &metrics) const
{
    return AppShellLayout::clearsDuoTitleCornerOf(layoutQmlQuery(metrics));
}

bool AppShellLayoutQml::suppressesDuoPortraitTitleTopInsetOf(const QVariantMap &metrics) const
{
    return AppShellLayout::suppressesDuoPortraitTitleTopInsetOf(layoutQmlQuery(metrics));
}

} // namespace quorvalin
