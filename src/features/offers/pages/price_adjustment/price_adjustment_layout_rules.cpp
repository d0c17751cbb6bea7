/*
 * Picks the price page's layout from window sizes and settles the measured heights its header
 * uses, as pure functions without stored state.
 */
#include "features/offers/pages/price_adjustment/price_adjustment_layout_rules.h"

#include "features/dashboard/widgets/veded_dashboard_constants.h"

#include <algorithm>
#include <cmath>

namespace quorvalin {

// Width is tested first, so a sideways phone with 640 or less available still gets Narrow.
int PriceAdjustmentLayoutRules::layoutFor(double availableWidth, double windowWidth, double windowHeight)
{
    if (availableWidth <= kNarrowMaxWidth)
        return Narrow;
    return VededDashboardConstants::isPhoneLandscape(windowWidth, windowHeight) ? PhoneLandscape : Wide;
}

bool PriceAdjustmentLayoutRules::allowsSharing(int layout)
{
    return layout == Narrow || layout == PhoneLandscape;
}

bool PriceAdjustmentLayoutRules::replacesMeasuredHeight(double kept, double measured)
{
    if (!std::isfinite(measured))
        return false;
    // A move from 56 to 56.4 is ignored, one to 56.5 is taken.
    return std::abs(measured - kept) >= kMeasurementTolerance;
}

double PriceAdjustmentLayoutRules::headerTopInset(bool titleInsetSuppressed, double topSafeArea)
{
    if (titleInsetSuppressed)
        return 12;
    return std::isfinite(topSafeArea) ? std::max(0.0, topSafeArea) : 0.0;
}

double PriceAdjustmentLayoutRules::titleBandTotalHeight(double measuredTitleBand, double topInset)
{
    // With an inset of 24 the result is at least 80, even before a real measurement arrives.
    return std::max(measuredTitleBand, topInset + kTitleBarHeight);
}

} // namespace quorvalin
