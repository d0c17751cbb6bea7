/*
 * Finds the units of an offer that can still get an order, by taking the unit indices of live
 * orders out of the range from 1 to the unit count. Nothing here checks that an order belongs to
 * the offer, so callers must pass only that offer's orders.
 */
#include "features/offers/utils/order_offer_unit_availability.h"

#include <QHash>

#include <algorithm>

namespace quorvalin::OrderOfferUnitAvailability {

int unitCount(const Offer &offer)
{
    // Offers hold at most 999 units; the clamp keeps a corrupt record from looping for ever.
    return int(std::clamp<std::int64_t>(offer.quantity(), 1, 100000));
}

std::set<int> occupiedUnitIndices(const std::vector<Order> &orders)
{
    std::set<int> occupied;
    for (const Order &order : orders) {
        if (order.status() != OrderStatus::cancelled)
            occupied.insert(order.sourceOfferUnitIndex());
    }
    return occupied;
}

// With a quantity of 3 and live orders on units 2 and 5 the result is 1 and 3.
std::vector<int> availableUnitIndices(const Offer &offer, const std::vector<Order> &orders)
{
    const int units = unitCount(offer);
    const std::set<int> occupied = occupiedUnitIndices(orders);
    std::vector<int> free;
    for (int unit = 1; unit <= units; ++unit) {
        if (!occupied.contains(unit))
            free.push_back(unit);
    }
    return free;
}

bool canCreateFromOffer(const Offer &offer, const std::vector<Order> &orders)
{
    return !availableUnitIndices(offer, orders).empty();
}

std::vector<Order> mergeById(const std::vector<Order> &first, const std::vector<Order> &second)
{
    std::vector<Order> merged;
    // Holds positions rather than pointers, since merged may move its elements as it grows; it
    // only grows at the end, so a position stays right.
    QHash<QString, std::size_t> placeOfId;
    const auto take = [&](const Order &order) {
        const auto place = placeOfId.constFind(order.id());
        if (place != placeOfId.constEnd()) {
            // This also folds repeated ids within one list, where the later order wins.
            merged[*place] = order;
            return;
        }
        placeOfId.insert(order.id(), merged.size());
        merged.push_back(order);
    };
    for (const Order &order : first)
        take(order);
    for (const Order &order : second)
        take(order);
    return merged;
}

} // namespace quorvalin::OrderOfferUnitAvailability
