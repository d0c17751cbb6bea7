#pragma once

#include "features/offers/models/offer.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// Keeps a revision offer from overwriting a record of the same id that is not its own.
namespace RevisionOfferWriteGuard {

// Passes when nothing is stored under the id, or the stored record is a revision offer of no
// order, of this order or of an order of its group; else RevisionOfferConflictException.
void assertCompatible(const std::optional<Offer> &storedOffer, const QStringList &groupedOrderIds, const QString &orderId);

} // namespace RevisionOfferWriteGuard

} // namespace quorvalin
