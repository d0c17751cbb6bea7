/*
 * Chooses the page's column arrangement and works out widths and insets for the two-column row,
 * without keeping any state. The window forms turn the QML map into a media query, derive the
 * plain values from it, and pass them to columnsFor and columnSplit, which hold the actual rules.
 * A fold hinge, when there is one, dictates the controls width and the gap; otherwise the columns
 * share the row.
 */
#include "features/calculator/pages/tank_configurator/tank_configurator_mosaro_layout.h"

#include "common/mosaro/mosaro_multi_pane_layout.h"
#include "common/shell_layout/app_shell_layout.h"
#include "common/shell_layout/app_shell_media_query.h"
#include "features/dashboard/widgets/veded_dashboard_constants.h"

#include <cmath>

namespace quorvalin {

namespace {

constexpr double kFoldSideBySideWidth = 600;
constexpr double kSharedColumnGap = 16;
constexpr double kOuterInset = 12;
constexpr double kInnerInsetWithoutGap = 8;

} // namespace

// The order of the tests matters: the navigation mode wins over the phone test. A fold 601 wide
// gets SideBySide, one exactly 600 wide gets Stacked, and a fold never reaches the multi-pane test
// at the end.
TankConfiguratorMosaroColumns::Value TankConfiguratorMosaroLayout::columnsFor(bool isPhone, bool isPhoneLandscape,
                                                                              ShellNavigationMode::Mode mode,
                                                                              bool windowUsesMultiPane, double availableWidth)
{
    using Columns = TankConfiguratorMosaroColumns::Value;
    const bool fold = mode == ShellNavigationMode::FoldRightRail;
    if (mode == ShellNavigationMode::TabletLeftRail || mode == ShellNavigationMode::DesktopSidebar ||
        (fold && availableWidth > kFoldSideBySideWidth))
        return Columns::SideBySide;
    // An upright phone is stacked even if the window would use several panes; a phone in landscape
    // goes on to the tests below.
    if (isPhone && !isPhoneLandscape)
        return Columns::Stacked;
    if (fold)
        return Columns::Stacked;
    return windowUsesMultiPane ? Columns::SideBySideSharedScroll : Columns::Stacked;
}

TankConfiguratorColumnSplit TankConfiguratorMosaroLayout::columnSplit(std::optional<double> leadingWidth, double gapWidth)
{
    TankConfiguratorColumnSplit split;
    split.controlsStartInset = kOuterInset;
    split.previewEndInset = kOuterInset;
    if (!leadingWidth) {
        split.columnGap = kSharedColumnGap;
        return split;
    }
    split.controlsWidth = leadingWidth;
    split.columnGap = gapWidth;
    // A hinge gap already separates the columns. With a gap of 0, each side gets 8 instead, which
    // adds up to the same 16 as the shared column gap.
    const double inner = gapWidth > 0 ? 0 : kInnerInsetWithoutGap;
    split.controlsEndInset = inner;
    split.previewStartInset = inner;
    return split;
}

int TankConfiguratorMosaroLayout::columnsForWindow(const QVariantMap &metrics, double availableWidth)
{
    const AppShellMediaQuery query = AppShellMediaQuery::fromVariantMap(metrics);
    return columnsFor(AppShellLayout::isPhone(query.size),
                      VededDashboardConstants::isPhoneLandscape(query.size.width(), query.size.height()),
                      AppShellLayout::navigationModeOf(query), MosaroMultiPaneLayout::windowShouldUse(query), availableWidth);
}

QVariantMap TankConfiguratorMosaroLayout::columnSplitForWindow(const QVariantMap &metrics, double availableWidth)
{
    const AppShellMediaQuery query = AppShellMediaQuery::fromVariantMap(metrics);
    // The hinge split has to be measured on the row as it will be laid out, 12 wider on either
    // side: a body width of 600 gives a row of 624.
    const double rowWidth = std::isfinite(availableWidth) ? availableWidth + 2 * kRowOverhang : availableWidth;
    const std::optional<AppShellHingePaneSplit> hinge = AppShellLayout::foldHingeSplitOf(query, rowWidth);
    const TankConfiguratorColumnSplit split =
        columnSplit(hinge ? std::optional<double>(hinge->leadingWidth()) : std::nullopt, hinge ? hinge->gapWidth() : 0);
    // A missing controls width is passed as an explicit null, so QML sees the key with null and
    // not undefined.
    return {
        {QStringLiteral("controlsWidth"), split.controlsWidth ? QVariant(*split.controlsWidth) : QVariant::fromValue(nullptr)},
        {QStringLiteral("columnGap"), split.columnGap},
        {QStringLiteral("controlsStartInset"), split.controlsStartInset},
        {QStringLiteral("controlsEndInset"), split.controlsEndInset},
        {QStringLiteral("previewStartInset"), split.previewStartInset},
        {QStringLiteral("previewEndInset"), split.previewEndInset},
        {QStringLiteral("overhang"), split.controlsWidth ? kRowOverhang : 0.0},
    };
}

double TankConfiguratorMosaroLayout::previewHeightFor(int columns)
{
    // Only SideBySide gets 248; any other value, SideBySideSharedScroll included, gets 206.
    return columns == TankConfiguratorMosaroColumns::SideBySide ? kSideBySidePreviewHeight : kCompactPreviewHeight;
}

} // namespace quorvalin
