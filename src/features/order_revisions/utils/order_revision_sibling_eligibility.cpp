/*
 * Picks from a candidate list the orders that can be revised together with a given one. Orders
 * belong together when offerKey gives the same id for both; the remaining candidates are then
 * filtered and sorted.
 */
#include "features/order_revisions/utils/order_revision_sibling_eligibility.h"

#include "features/offers/utils/order_revision_policy.h"

#include <algorithm>

namespace quorvalin::OrderRevisionSiblingEligibility {

QString offerKey(const Order &order)
{
    // An unset active offer and an empty one are treated alike.
    const QString active = order.activeSourceOfferId().value_or(QString());
    return active.isEmpty() ? order.sourceOfferId() : active;
}

QList<Order> eligibleSiblings(const Order &order, const QSet<QString> &pendingOrderIds, const QList<Order> &candidates,
                              const std::optional<AppUser> &user)
{
    const QString key = offerKey(order);
    QList<Order> eligible;
    for (const Order &candidate : candidates) {
        if (candidate.id() == order.id() || offerKey(candidate) != key || pendingOrderIds.contains(candidate.id()))
            continue;
        if (OrderRevisionPolicy::canRequestRevision(candidate, user))
            eligible.append(candidate);
    }
    // Stable, so orders with the same unit index keep their candidate order.
    std::stable_sort(eligible.begin(), eligible.end(),
                     [](const Order &a, const Order &b) { return a.sourceOfferUnitIndex() < b.sourceOfferUnitIndex(); });
    return eligible;
}

} // namespace quorvalin::OrderRevisionSiblingEligibility
