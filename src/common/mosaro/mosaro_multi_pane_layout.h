#pragma once

#include "common/shell_layout/app_shell_media_query.h"

namespace quorvalin {

// Whether a feature screen builds its multi-pane form. Pure functions of the window values; the
// QML element of the same name lays the panes out (MosaroMultiPaneRules reaches these from QML).
namespace MosaroMultiPaneLayout {

// The window's test alone: the shell's multi-pane rule with this build's desktop flag; the
// right view padding counts only in the fold mode.
bool windowShouldUse(const AppShellMediaQuery &query);
// False below a single-pane scope (settings parameter pages), else the window's test.
bool shouldUse(bool insideSinglePaneScope, const AppShellMediaQuery &query);

} // namespace MosaroMultiPaneLayout

} // namespace quorvalin
