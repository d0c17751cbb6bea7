/*
 * Computes tile rectangles row by row from the width and the tiles' own heights. All the geometry
 * is in place; totalHeight reads its result, and the QVariant forms convert and delegate, so
 * positions and height cannot disagree.
 */
#include "common/mosaro/mosaro_stat_tile_grid_layout.h"

#include <algorithm>

namespace quorvalin {

namespace {

// A value that is not a number becomes 0 but keeps its slot, so rectangle n still belongs to tile
// n.
QList<double> statTileHeightsOf(const QVariantList &heights)
{
    QList<double> values;
    values.reserve(heights.size());
    for (const QVariant &height : heights)
        values.append(height.toDouble());
    return values;
}

} // namespace

QList<QRectF> MosaroStatTileGridLayout::place(double width, const QList<double> &heights)
{
    // A width of 208 gives halves of 100; below 8 the halves stay at 0 instead of turning
    // negative.
    const double half = std::max(0.0, (width - kGap) / 2);
    QList<QRectF> rects;
    rects.reserve(heights.size());
    double top = 0;
    for (qsizetype first = 0; first < heights.size(); first += 2) {
        const bool paired = first + 1 < heights.size();
        const double rowHeight = paired ? std::max(heights[first], heights[first + 1]) : heights[first];
        rects.append(QRectF(0, top, half, rowHeight));
        if (paired)
            rects.append(QRectF(half + kGap, top, half, rowHeight));
        top += rowHeight + kGap;
    }
    return rects;
}

double MosaroStatTileGridLayout::totalHeight(double width, const QList<double> &heights)
{
    const QList<QRectF> rects = place(width, heights);
    // Leaves out the gap after the last row: heights 40, 60, 30 give rows 0 to 60 and 68 to 98, so
    // 98.
    return rects.isEmpty() ? 0 : rects.last().bottom();
}

QVariantList MosaroStatTileGridLayout::placeTiles(double width, const QVariantList &heights)
{
    QVariantList rects;
    for (const QRectF &rect : place(width, statTileHeightsOf(heights)))
        rects.append(rect);
    return rects;
}

double MosaroStatTileGridLayout::gridHeight(double width, const QVariantList &heights)
{
    return totalHeight(width, statTileHeightsOf(heights));
}

} // namespace quorvalin
