#pragma once

#include "common/shell_layout/app_shell_hinge_pane_split.h"
#include "common/shell_layout/app_shell_media_query.h"

#include <optional>

namespace quorvalin {

// The sizing rules of a Mosaro pane row: how many of its panes show side by side (always the
// last ones), where two columns split on a folding window, the width a hidden pane keeps, and
// the width of the trailing column that a closing pane leaves.
namespace MosaroPaneRowLayout {

inline constexpr double kThreeColumnRowWidth = 960;
inline constexpr double kMinHiddenPaneWidth = 160;

// One column for one pane; three when allowed, more than two panes and a finite row of at least
// 960; else two.
int columnCapacity(int paneCount, bool allowThreePanes, double rowWidth);
// The first pane that shows: only the last `capacity` panes do.
int firstVisiblePane(int paneCount, int capacity);
// The split of a two-column row (the fold mode only); none for other capacities.
std::optional<AppShellHingePaneSplit> columnSplit(const AppShellMediaQuery &query, int capacity, double rowWidth);
// A hidden pane is laid out at its last visible width, never narrower than 160.
double hiddenPaneWidth(std::optional<double> lastVisibleWidth);
// Whether a laid-out width is worth remembering for a pane that gets hidden.
bool isRememberedWidth(double width);
// The width of the last column of a row of `paneCount` panes: 0 when it shows one column or
// the row has no usable width; past the split in a split two-column row; else an equal share.
double trailingColumnWidth(int paneCount, int capacity, double rowWidth, const std::optional<AppShellHingePaneSplit> &split);

} // namespace MosaroPaneRowLayout

} // namespace quorvalin
