#pragma once

#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <vector>

namespace quorvalin {

// The order lookups that the offer screens and rules make. The orders feature installs its
// implementation at start-up; the default one knows no order, so every answer is empty.
class OfferOrderLookup {
public:
    virtual ~OfferOrderLookup() = default;

    // The orders created from the offer, by unit index.
    virtual QCoro::Task<std::vector<Order>> getOrdersBySourceOfferId(QString offerId);
    virtual QCoro::Task<bool> hasLinkedOrderForOffer(QString offerId);
    // The orders whose source offer is the offer, then those whose active source offer is it
    // (no id twice), by unit index. Failures reach the caller.
    virtual QCoro::Task<std::vector<Order>> loadOrdersForOffer(QString offerId);

    static OfferOrderLookup &instance();
    // Null puts the default back (tests).
    static void setInstance(std::shared_ptr<OfferOrderLookup> lookup);
};

} // namespace quorvalin
