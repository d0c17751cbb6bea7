#pragma once

#include "common/shell_layout/app_shell_chrome_scroll_action.h"
#include "common/shell_layout/app_shell_scroll_notification.h"

namespace quorvalin {

// When scrolling hides or shows the navigation chrome. Only the nearest vertical scrolling view
// counts. Content tall enough (maximum extent at least 136 plus the covered extent) hides the
// chrome on a downward step of more than 3 once the top chrome is scrolled past, and shows it
// near the top or on an upward step of more than 3; shorter content only shows it, on an upward
// drag.
namespace AppShellChromeScrollRule {

inline constexpr double kTallContentExtent = 136;
inline constexpr double kTopOffset = 4;
inline constexpr double kEndZone = 48;
inline constexpr double kDeltaThreshold = 3;

// coveredExtent: the scroll offset that the top chrome covers. tallContentExtent: how far past
// it the content must reach to count as tall (a pane's own chrome counts from 0).
AppShellChromeScrollAction actionFor(const AppShellScrollNotification &notification, double coveredExtent,
                                     double tallContentExtent = kTallContentExtent);

} // namespace AppShellChromeScrollRule

} // namespace quorvalin
