/*
 * Works out a pane's next chrome flag from its current one and a single scroll notification; the
 * caller stores the result and passes it back next time.
 */
#include "common/mosaro/mosaro_pane_chrome_rule.h"

#include "common/shell_layout/app_shell_chrome_scroll_rule.h"

namespace quorvalin::MosaroPaneChromeRule {

bool visibleAfter(const AppShellScrollNotification &notification, double coveredExtent, bool settingOn,
                  bool hidingSupported, bool visible)
{
    // Nested scrolling views never move the pane's chrome.
    if (notification.depth != 0)
        return visible;
    // Checked after the depth, so a nested view's notification does not bring hidden chrome back
    // even with the setting off.
    if (!settingOn || !hidingSupported)
        return true;
    switch (AppShellChromeScrollRule::actionFor(notification, coveredExtent, 0)) {
    case AppShellChromeScrollAction::Show:
        return true;
    case AppShellChromeScrollAction::Hide:
        return false;
    case AppShellChromeScrollAction::None:
        break;
    }
    return visible;
}

} // namespace quorvalin::MosaroPaneChromeRule
