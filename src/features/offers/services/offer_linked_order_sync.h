#pragma once

#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin {

// An order revision as the cost sync of a revision offer sees it.
struct OfferLinkedRevision {
    QString id;
    std::optional<QString> revisionOfferId = {};
    double operationalCostInclVat = 0;

    bool operator==(const OfferLinkedRevision &) const = default;
};

// How an edited offer reaches its orders and their revisions. The orders feature installs its
// implementation at start-up; the default one knows no order and no revision: syncs update
// nothing and lookups answer empty.
class OfferLinkedOrderSync {
public:
    virtual ~OfferLinkedOrderSync() = default;

    // Copies the offer's customer title, city, contact name and phone into each order that the
    // offer governs and that is not cancelled, and brings their financial records in line; the
    // updated orders in lookup order. Failures reach the caller.
    virtual QCoro::Task<std::vector<Order>> syncContactsFromOffer(Offer offer);
    // The offer's per-unit pricing into the same orders and records; how many were updated.
    virtual QCoro::Task<int> syncPricingFromOffer(Offer offer, std::optional<DiscountRequest> request);
    // Replaces the order of that id in the orders list; an order it does not hold is not added.
    virtual void replaceOrderInCache(const Order &order);

    // The order's revisions by revision number.
    virtual QCoro::Task<std::vector<OfferLinkedRevision>> revisionsOfOrder(QString orderId);
    // The revisions of the grouped orders that share the revision's offer; the revision alone
    // when it is not grouped.
    virtual QCoro::Task<std::vector<OfferLinkedRevision>> membersSharingOffer(OfferLinkedRevision revision);
    virtual QCoro::Task<void> updateOperationalCostInclVat(QString revisionId, double costInclVat);

    static OfferLinkedOrderSync &instance();
    // The same object, for work that outlives a replacement by a test.
    static std::shared_ptr<OfferLinkedOrderSync> shared();
    // Null puts the default back (tests).
    static void setInstance(std::shared_ptr<OfferLinkedOrderSync> sync);
};

} // namespace quorvalin
