#pragma once

#include "features/offers/services/offer_linked_order_sync.h"
#include "features/orders/services/offer_linked_order_sync_dependencies.h"

namespace quorvalin {

// The orders feature's answer to offer edits: the contact and pricing syncs over the offer's
// orders and their financial records, the orders list's cache, and the orders' revisions in the
// registry's revision store.
class OrdersOfferLinkedOrderSync final : public OfferLinkedOrderSync {
public:
    // The registry's stores and OrderSourceOfferLookup.
    OrdersOfferLinkedOrderSync();
    explicit OrdersOfferLinkedOrderSync(OfferLinkedOrderSyncDependencies dependencies);

    QCoro::Task<std::vector<Order>> syncContactsFromOffer(Offer offer) override;
    // The discount request is the edit flow's own business.
    QCoro::Task<int> syncPricingFromOffer(Offer offer, std::optional<DiscountRequest> request) override;
    void replaceOrderInCache(const Order &order) override;
    QCoro::Task<std::vector<OfferLinkedRevision>> revisionsOfOrder(QString orderId) override;
    // A revision the store does not know stands alone.
    QCoro::Task<std::vector<OfferLinkedRevision>> membersSharingOffer(OfferLinkedRevision revision) override;
    QCoro::Task<void> updateOperationalCostInclVat(QString revisionId, double costInclVat) override;

    // Makes it the offers feature's sync (start-up).
    static void install();

private:
    OfferLinkedOrderSyncDependencies m_dependencies;
};

} // namespace quorvalin
