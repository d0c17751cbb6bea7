/*
 * Computes the sign-in page's layout from window metrics, safe areas and keyboard inset. An open
 * keyboard turns off both centring and the minimum height, through the same isKeyboardOpen() test,
 * so the two stay in step. Callers pass the padding from scrollPadding() on to
 * minimumContentHeight().
 */
#include "features/auth/widgets/auth_form_layout_rules.h"

#include "common/constants/app_ui_layout_constants.h"
#include "common/mosaro/mosaro_multi_pane_layout.h"
#include "common/shell_layout/app_shell_layout.h"
#include "common/shell_layout/shell_navigation_mode.h"

#include <algorithm>

namespace quorvalin {

bool AuthFormLayoutRules::usesTwoColumnLayoutOf(const AppShellMediaQuery &query)
{
    // A square window counts as portrait and keeps one column.
    if (query.size.height() >= query.size.width())
        return false;
    const ShellNavigationMode::Mode mode = AppShellLayout::navigationModeOf(query);
    // The mode is settled before the pane rule is asked, so a window wide enough for panes still
    // gets one column in other modes.
    if (mode != ShellNavigationMode::PhoneLandscapeLeftRail && mode != ShellNavigationMode::FoldRightRail)
        return false;
    return MosaroMultiPaneLayout::windowShouldUse(query);
}

bool AuthFormLayoutRules::usesTwoColumnLayout(const QVariantMap &metrics)
{
    return usesTwoColumnLayoutOf(AppShellMediaQuery::fromVariantMap(metrics));
}

bool AuthFormLayoutRules::isKeyboardOpen(double keyboardInset)
{
    return keyboardInset > 0;
}

bool AuthFormLayoutRules::centresContent(double keyboardInset, bool centring, bool twoColumns)
{
    return !isKeyboardOpen(keyboardInset) && (centring || twoColumns);
}

EdgeInsets AuthFormLayoutRules::scrollPadding(const EdgeInsets &safeArea, bool centring, bool twoColumns)
{
    if (twoColumns && centring) {
        // Equal above and below, so the centred pair sits in the middle of the window.
        const double vertical = std::max(safeArea.top() + kTopPadding, safeArea.bottom() + kBottomPadding);
        // Safe areas of 24 above and 0 below give max(40, 32) = 40 on both ends.
        return EdgeInsets(kHorizontalPadding, vertical, kHorizontalPadding, vertical);
    }
    // The side insets go in as 0, so left and right safe areas have no part in the result.
    return AppUiLayoutConstants::scrollPaddingWithTopInset(
        EdgeInsets(0, safeArea.top(), 0, safeArea.bottom()),
        EdgeInsets(kHorizontalPadding, kTopPadding, kHorizontalPadding, kBottomPadding));
}

double AuthFormLayoutRules::minimumContentHeight(double availableHeight, const EdgeInsets &padding, double keyboardInset)
{
    if (isKeyboardOpen(keyboardInset))
        return 0;
    // A height of 600 with 40 above and below leaves 520; padding larger than the height gives 0,
    // not a negative value.
    return std::max(0.0, availableHeight - padding.top() - padding.bottom());
}

} // namespace quorvalin
