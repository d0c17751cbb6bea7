#pragma once

#include "features/offers/models/offer.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace quorvalin {

// Turns the offer priced for an order revision into its revision offer.
namespace OfferRevisionFactory {

// The priced offer's customer, pricing, tank and adjustment fields under the revision offer
// number (as id and number), linked to the order and to the parent's chain, shared with the
// access list, without operational cost, edit marks or archive stamp.
Offer decorateRevisionOffer(const Offer &pricedOffer, const QString &linkedOrderId, const Offer &parentOffer,
                            std::int64_t revisionNumber, const QString &revisionOfferNumber,
                            const QStringList &visibleToUserIds);

} // namespace OfferRevisionFactory

} // namespace quorvalin
