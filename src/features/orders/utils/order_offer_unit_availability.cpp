/*
 * Checks for a free unit by collecting the distinct unit numbers already ordered and comparing
 * their count with the offer's quantity.
 */
#include "features/orders/utils/order_offer_unit_availability.h"

#include <QSet>

#include <algorithm>

namespace quorvalin::OrderOfferUnitAvailability {

bool canCreateFromOffer(const Offer &offer, const std::vector<Order> &orders)
{
    const std::int64_t units = std::max<std::int64_t>(1, offer.quantity());
    QSet<std::int64_t> taken;
    for (const Order &order : orders) {
        // Out-of-range units must not count: with quantity 3 and orders for units 1, 1, 2 and 5,
        // two are taken and one is free.
        if (order.status() != OrderStatus::cancelled && order.sourceOfferUnitIndex() >= 1
            && order.sourceOfferUnitIndex() <= units)
            taken.insert(order.sourceOfferUnitIndex());
    }
    return std::int64_t(taken.size()) < units;
}

} // namespace quorvalin::OrderOfferUnitAvailability
