#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision_requested_configuration.h"

#include <QString>

#include <cstdint>

namespace quorvalin {

// The outer size of a tank in metres as the revision screens show it, from module counts and the
// settings' module sizes.
namespace OrderTankDimensionsRevisionDisplay {

// "3.78 × 2.16 × 2.70 m"; "-" when a size is 0 or less.
QString formatRevisionDetailOuterDimensions(std::int64_t aFull, std::int64_t aHalf, std::int64_t bFull, std::int64_t bHalf,
                                            std::int64_t hFull, std::int64_t hHalf, const QString &numberLanguage);
QString formatRevisionDetailOuterDimensionsFromRevision(const OrderRevisionRequestedConfiguration &configuration,
                                                        const QString &numberLanguage);
QString formatRevisionDetailOuterDimensionsFromOffer(const Offer &offer, const QString &numberLanguage);

} // namespace OrderTankDimensionsRevisionDisplay

} // namespace quorvalin
