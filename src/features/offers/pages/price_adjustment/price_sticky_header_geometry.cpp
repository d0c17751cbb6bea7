/*
 * Computes the pinned header's height and how its price card gives way to the compact bar.
 * minExtent and maxExtent bound the height, extentAt moves between them with the scroll, and
 * collapseProgress gives the 0 to 1 value behind the opacities and input switches. The band
 * functions then place both layers inside whatever height is left. Callers must pass the same
 * measurements to each step, or the height and the fade drift apart.
 */
#include "features/offers/pages/price_adjustment/price_sticky_header_geometry.h"

#include <algorithm>
#include <cmath>

namespace quorvalin {

namespace {

double unitClamped(double value)
{
    // std::clamp would let NaN through, so it is caught first.
    if (std::isnan(value))
        return 0;
    return std::clamp(value, 0.0, 1.0);
}

double shownTitleBand(double titleBand, double chromeVisibility)
{
    return std::max(0.0, titleBand) * unitClamped(chromeVisibility);
}

// The part of the header that collapses: the larger of the full card (with its gap) and the bar.
double priceBandMax(double priceCardHeight, double compactBarHeight)
{
    return std::max(priceCardHeight + 8, compactBarHeight + 16);
}

} // namespace

double PriceStickyHeaderGeometry::compactBarHeight(double textScale)
{
    // A zero, negative or non-finite text scale counts as 1, giving a bar of 76.
    const double scale = std::isfinite(textScale) && textScale > 0 ? textScale : 1.0;
    return kCompactBarBaseHeight * scale;
}

double PriceStickyHeaderGeometry::minExtent(double topInset, double titleBand, double chromeVisibility, double compactBarHeight)
{
    // With inset 24, title band 56 fully visible and bar 76 this is 172; a 176 card makes
    // maxExtent 264.
    return topInset + shownTitleBand(titleBand, chromeVisibility) + compactBarHeight + 16;
}

double PriceStickyHeaderGeometry::maxExtent(double topInset, double titleBand, double chromeVisibility, double priceCardHeight,
                                            double compactBarHeight)
{
    return topInset + shownTitleBand(titleBand, chromeVisibility) + priceBandMax(priceCardHeight, compactBarHeight);
}

double PriceStickyHeaderGeometry::extentAt(double scrollOffset, double minExtent, double maxExtent)
{
    // Negative offsets count as 0, so pulling past the top does not stretch the header.
    const double offset = std::isfinite(scrollOffset) ? std::max(0.0, scrollOffset) : 0.0;
    return std::max(minExtent, maxExtent - offset);
}

double PriceStickyHeaderGeometry::collapseProgress(double shrinkOffset, double priceCardHeight, double compactBarHeight)
{
    // Card 176 and bar 76 give 184 - 92 = 92, so a shrink of 46 is half collapsed. The floor of 1
    // avoids dividing by zero when the bar is as tall as the card.
    const double range = std::max(priceBandMax(priceCardHeight, compactBarHeight) - (compactBarHeight + 16), 1.0);
    return unitClamped(shrinkOffset / range);
}

double PriceStickyHeaderGeometry::fullCardOpacity(double progress)
{
    // Reaches 0 at a progress of about 0.74; at 0.5 the card is at 0.325 and the bar at about
    // 0.23.
    return unitClamped(1 - 1.35 * progress);
}

double PriceStickyHeaderGeometry::compactBarOpacity(double progress)
{
    return unitClamped((progress - 0.35) / 0.65);
}

bool PriceStickyHeaderGeometry::fullCardTakesInput(double progress)
{
    return progress <= kFullCardInputLimit;
}

bool PriceStickyHeaderGeometry::compactBarTakesInput(double progress)
{
    return progress >= kCompactBarInputStart;
}

double PriceStickyHeaderGeometry::titleBandShownHeight(double headerExtent, double topInset, double titleBand, double chromeVisibility)
{
    // The inset is served first: a header of 60 with inset 24 leaves 36 for a title band of 56.
    const double left = std::max(0.0, headerExtent - std::min(topInset, headerExtent));
    return std::min(shownTitleBand(titleBand, chromeVisibility), left);
}

double PriceStickyHeaderGeometry::fullCardHeightInBand(double bandHeight)
{
    return bandHeight <= kBandInset ? 0.0 : bandHeight - kBandInset;
}

double PriceStickyHeaderGeometry::compactBarTopInBand(double bandHeight)
{
    return bandHeight <= kBandInset ? 0.0 : kBandInset;
}

double PriceStickyHeaderGeometry::compactBarHeightInBand(double bandHeight, double compactBarHeight)
{
    // A band of 60 cuts a 76 bar to 52; at 8 or less the top gap is dropped and the bar may fill
    // the band.
    return std::max(0.0, std::min(compactBarHeight, bandHeight - compactBarTopInBand(bandHeight)));
}

bool PriceStickyHeaderGeometry::drawsHeader(double headerExtent)
{
    return std::isfinite(headerExtent) && headerExtent > 0;
}

} // namespace quorvalin
