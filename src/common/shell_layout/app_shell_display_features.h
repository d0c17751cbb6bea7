#pragma once

#include "common/shell_layout/app_shell_display_feature.h"
#include "common/shell_layout/app_shell_hinge_pane_split.h"
#include "common/shell_layout/app_shell_media_query.h"

#include <optional>

namespace quorvalin {

// Hinges and folds of the window, as the pane rows use them.
namespace AppShellDisplayFeatures {

// Any hinge or fold.
bool hasHinge(const AppShellMediaQuery &query);
// The last hinge or fold that is taller than wide and lies strictly inside the window
// horizontally.
std::optional<AppShellDisplayFeature> verticalHinge(const AppShellMediaQuery &query);
// The split of a row that starts `start` from the window's left edge and is `width` wide, at the
// vertical hinge; none without one or when the hinge leaves no room on either side.
std::optional<AppShellHingePaneSplit> hingePaneSplit(const AppShellMediaQuery &query, double start, double width);

} // namespace AppShellDisplayFeatures

} // namespace quorvalin
