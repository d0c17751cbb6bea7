/*
 * Computes a pane row's columns and widths from plain numbers. The capacity comes first, since the
 * visible range, the split and the trailing width all build on it.
 */
#include "common/mosaro/mosaro_pane_row_layout.h"

#include "common/shell_layout/app_shell_layout.h"

#include <QtGlobal>

#include <cmath>

namespace quorvalin::MosaroPaneRowLayout {

int columnCapacity(int paneCount, bool allowThreePanes, double rowWidth)
{
    if (paneCount <= 1)
        return 1;
    if (allowThreePanes && paneCount > 2 && std::isfinite(rowWidth) && rowWidth >= kThreeColumnRowWidth)
        return 3;
    return 2;
}

int firstVisiblePane(int paneCount, int capacity)
{
    // Four panes at capacity 3 start at index 1; fewer panes than columns start at 0.
    return qMax(0, paneCount - capacity);
}

std::optional<AppShellHingePaneSplit> columnSplit(const AppShellMediaQuery &query, int capacity, double rowWidth)
{
    if (capacity != 2)
        return std::nullopt;
    return AppShellLayout::foldHingeSplitOf(query, rowWidth);
}

double hiddenPaneWidth(std::optional<double> lastVisibleWidth)
{
    if (!lastVisibleWidth || !std::isfinite(*lastVisibleWidth))
        return kMinHiddenPaneWidth;
    return qMax(*lastVisibleWidth, kMinHiddenPaneWidth);
}

bool isRememberedWidth(double width)
{
    return std::isfinite(width) && width > 0;
}

double trailingColumnWidth(int paneCount, int capacity, double rowWidth, const std::optional<AppShellHingePaneSplit> &split)
{
    const int columns = qMin(paneCount, capacity);
    if (columns <= 1 || !std::isfinite(rowWidth) || rowWidth <= 0)
        return 0;
    if (columns == 2 && split) {
        // A 1000 wide row with a leading 470 and a gap of 30 leaves 500. If the split leaves
        // nothing, the equal share below is used instead.
        const double rest = rowWidth - split->leadingWidth() - split->gapWidth();
        if (rest > 0)
            return rest;
    }
    return rowWidth / columns;
}

} // namespace quorvalin::MosaroPaneRowLayout
