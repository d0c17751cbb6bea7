#pragma once

#include "features/offers/models/offer.h"

#include <QString>
#include <QVariantMap>

namespace quorvalin {

// What the summary card at the top of the offer detail shows, as QML reads it: volume, material,
// customer lines, the tank's extents for the isometric view and the price block.
namespace OfferDetailSummary {

struct Extents {
    double widthModules = 0;
    double lengthModules = 0;
    double heightModules = 0;
};

// Module counts with a half module as 0.5; an extent that is not positive takes the metric size.
Extents visualizerExtents(const Offer &offer);

// Keys: volumeText, materialLabel, isStainless, isOfficial, customerTitle, city, offerNumber,
// discountChip, marginChip, exchangeRateChip (empty when not shown), quantityText (empty for one
// piece), showPrice, priceLabel, amountText, currency, widthModules, lengthModules, heightModules.
QVariantMap toVariantMap(const Offer &offer, const QString &numberLanguage, bool showPricing, double kdvRate);

} // namespace OfferDetailSummary

} // namespace quorvalin
