#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"

#include <optional>

namespace quorvalin {

// An approved revision undone: the order goes back to the production run before it and to the
// baseline offer's configuration and pricing. Pure.
namespace OrderRevisionRevertService {

// The restored copy of the order (not stored). Throws StateError when the revision is not the
// one the order is built to now.
Order revertApprovedRevision(const Offer &baselineOffer, const Order &order, const OrderRevision &approved,
                             std::optional<double> kdvRate = std::nullopt);

} // namespace OrderRevisionRevertService

} // namespace quorvalin
