#pragma once

#include "common/shell_layout/app_shell_scroll_notification.h"

namespace quorvalin {

// The title chrome of one composition pane: it hides and shows with the pane's own scrolling,
// by the shell's auto-hide rule, except that content counts as tall as soon as it can scroll
// the chrome away (no extra 136).
namespace MosaroPaneChromeRule {

// The pane's chrome flag after one scroll notification. With the setting off or hiding
// unsupported it is shown again; notifications of nested views leave it.
bool visibleAfter(const AppShellScrollNotification &notification, double coveredExtent, bool settingOn,
                  bool hidingSupported, bool visible);

} // namespace MosaroPaneChromeRule

} // namespace quorvalin
