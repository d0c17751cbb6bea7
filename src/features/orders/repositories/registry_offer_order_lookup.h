#pragma once

#include "features/offers/services/offer_order_lookup.h"

namespace quorvalin {

// The offer screens' order lookups over the registry's order store.
class RegistryOfferOrderLookup final : public OfferOrderLookup {
public:
    QCoro::Task<std::vector<Order>> getOrdersBySourceOfferId(QString offerId) override;
    QCoro::Task<bool> hasLinkedOrderForOffer(QString offerId) override;
    QCoro::Task<std::vector<Order>> loadOrdersForOffer(QString offerId) override;

    // Puts it in place of the lookup that knows no order.
    static void install();
};

} // namespace quorvalin
