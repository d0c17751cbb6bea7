/*
 * Works out where a badge stands under a row of equal segments, each step building on the one
 * before: segment width, segment centre, then the badge's left edge. A separate test decides
 * whether the currency row shows its rate.
 */
#include "common/mosaro/mosaro_badge_under_segment_layout.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace quorvalin {

bool MosaroBadgeUnderSegmentLayout::placesBadge(bool hasBadge, double rowWidth, int segmentCount)
{
    return hasBadge && std::isfinite(rowWidth) && segmentCount >= 1;
}

double MosaroBadgeUnderSegmentLayout::segmentWidth(double rowWidth, int segmentCount, double gap)
{
    if (segmentCount < 1)
        return 0;
    return (rowWidth - (segmentCount - 1) * gap) / segmentCount;
}

double MosaroBadgeUnderSegmentLayout::segmentCenter(double rowWidth, int segmentIndex, int segmentCount, double gap)
{
    const double s = segmentWidth(rowWidth, segmentCount, gap);
    return segmentIndex * (s + gap) + s / 2;
}

double MosaroBadgeUnderSegmentLayout::badgeLeft(double rowWidth, double badgeWidth, int segmentIndex, int segmentCount,
                                               double gap)
{
    if (badgeWidth >= rowWidth || segmentCount < 1)
        return 0;
    // Row 300, three segments, gap 6: each is 96 wide and the first centre is 48, so a badge of
    // 120 would start at -12 and is held at 0. The early return keeps the upper bound above 0, as
    // std::clamp needs.
    const double centered = segmentCenter(rowWidth, segmentIndex, segmentCount, gap) - badgeWidth / 2;
    return std::clamp(centered, 0.0, rowWidth - badgeWidth);
}

bool MosaroBadgeUnderSegmentLayout::showsRateBadge(const QStringList &codes, const QString &selectedCode,
                                                   const QVariant &rate, const QString &numberLanguage)
{
    bool isNumber = false;
    const double value = rate.toDouble(&isNumber);
    if (!rate.isValid() || rate.isNull() || !isNumber || !std::isfinite(value) || numberLanguage.isEmpty())
        return false;
    // An index above 0 rules out both the first code and a code not in the list (-1).
    return codes.indexOf(selectedCode) > 0 && selectedCode != QLatin1String("TL");
}

} // namespace quorvalin
