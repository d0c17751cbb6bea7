/*
 * Answers whether a window is suited to several panes by feeding its size, hinge and platform flag
 * to the shell's own rule, and lets an enclosing single-pane scope veto the answer.
 */
#include "common/mosaro/mosaro_multi_pane_layout.h"

#include "common/shell_layout/app_shell_display_features.h"
#include "common/shell_layout/app_shell_layout.h"
#include "common/shell_layout/app_shell_platform.h"

namespace quorvalin::MosaroMultiPaneLayout {

bool windowShouldUse(const AppShellMediaQuery &query)
{
    // In other modes a right inset is passed as 0, so it cannot affect the decision.
    const bool fold = AppShellLayout::navigationModeOf(query) == ShellNavigationMode::FoldRightRail;
    return AppShellLayout::usesMultiPaneComposition(AppShellDisplayFeatures::hasHinge(query), AppShellPlatform::kIsDesktop,
                                                    query.size, fold ? query.viewPadding.right() : 0.0);
}

bool shouldUse(bool insideSinglePaneScope, const AppShellMediaQuery &query)
{
    return !insideSinglePaneScope && windowShouldUse(query);
}

} // namespace quorvalin::MosaroMultiPaneLayout
