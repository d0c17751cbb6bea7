/*
 * Decides between one and two columns and computes the column widths. twoColumnsOf() only unpacks
 * the hinge from a QVariant and passes on to twoColumns().
 */
#include "features/offers/pages/create_offer/create_offer_layout_constants.h"

#include "common/shell_layout/app_shell_hinge_pane_split.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace quorvalin {

bool CreateOfferLayoutConstants::usesTwoColumns(bool foldRightRail, bool phoneLandscape, double availableWidth)
{
    if (foldRightRail || phoneLandscape)
        return true;
    // An infinite or NaN width, as before the first layout, keeps one column; so does exactly 640.
    return std::isfinite(availableWidth) && availableWidth > singleColumnMaxWidth;
}

CreateOfferLayoutConstants::Columns CreateOfferLayoutConstants::twoColumns(double width,
                                                                           const std::optional<AppShellHingePaneSplit> &split)
{
    const double total = std::isfinite(width) ? std::max(0.0, width) : 0.0;
    if (split) {
        // Clamped in turn so that the three parts add up to total: 800 with a hinge at 400, 24
        // wide, gives 400, 24 and 376.
        const double left = std::clamp(split->leadingWidth(), 0.0, total);
        const double gap = std::clamp(split->gapWidth(), 0.0, total - left);
        return {left, gap, total - left - gap};
    }
    // Width 800 gives 392, 16, 392; width 10 gives 0, 10, 0, never a negative column.
    const double gap = std::min(columnGap, total);
    const double column = (total - gap) / 2;
    return {column, gap, column};
}

QVariantMap CreateOfferLayoutConstants::twoColumnsOf(double width, const QVariant &split)
{
    std::optional<AppShellHingePaneSplit> hinge;
    // Null and other types mean no hinge.
    if (split.canConvert<AppShellHingePaneSplit>() && split.userType() == qMetaTypeId<AppShellHingePaneSplit>())
        hinge = split.value<AppShellHingePaneSplit>();
    const Columns columns = twoColumns(width, hinge);
    return {{QStringLiteral("leftWidth"), columns.leftWidth},
            {QStringLiteral("gap"), columns.gap},
            {QStringLiteral("rightWidth"), columns.rightWidth}};
}

} // namespace quorvalin
