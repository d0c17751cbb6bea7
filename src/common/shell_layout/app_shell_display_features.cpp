/*
 * Finds hinges and folds among the window's features and converts the chosen one from window
 * coordinates into widths inside a pane row. hingePaneSplit takes its hinge from verticalHinge, so
 * a row does not split at a horizontal fold or a cut-out.
 */
#include "common/shell_layout/app_shell_display_features.h"

#include <cmath>

namespace quorvalin::AppShellDisplayFeatures {

bool hasHinge(const AppShellMediaQuery &query)
{
    for (const AppShellDisplayFeature &feature : query.displayFeatures) {
        if (feature.isHingeOrFold())
            return true;
    }
    return false;
}

std::optional<AppShellDisplayFeature> verticalHinge(const AppShellMediaQuery &query)
{
    std::optional<AppShellDisplayFeature> found;
    for (const AppShellDisplayFeature &feature : query.displayFeatures) {
        const QRectF &bounds = feature.bounds;
        if (feature.isHingeOrFold() && bounds.height() > bounds.width() && bounds.left() > 0 &&
            bounds.right() < query.size.width())
            found = feature;
    }
    return found;
}

std::optional<AppShellHingePaneSplit> hingePaneSplit(const AppShellMediaQuery &query, double start, double width)
{
    const std::optional<AppShellDisplayFeature> hinge = verticalHinge(query);
    if (!hinge || !std::isfinite(start) || !std::isfinite(width) || width <= 0)
        return std::nullopt;
    // A hinge from 390 to 410 in a row starting at 0 and 800 wide gives a leading 390, a gap of 20
    // and 390 for the trailing pane.
    const double leadingWidth = hinge->bounds.left() - start;
    if (!(leadingWidth > 0))
        return std::nullopt;
    const double gapWidth = hinge->bounds.width();
    if (gapWidth < 0 || !(width - leadingWidth - gapWidth > 0))
        return std::nullopt;
    return AppShellHingePaneSplit(leadingWidth, gapWidth);
}

} // namespace quorvalin::AppShellDisplayFeatures
