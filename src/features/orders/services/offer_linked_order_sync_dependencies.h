#pragma once

#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <vector>

namespace quorvalin {

class FinancialRecordRepository;
class OrderRepository;
class OrderRevisionRepository;

// What the offer-linked syncs reach: the orders of an offer, their stores and their revisions. The stores are
// looked up when an order needs them, so an offer without orders needs none.
struct OfferLinkedOrderSyncDependencies {
    std::function<QCoro::Task<std::vector<Order>>(QString offerId)> loadOrdersForOffer = {};
    std::function<OrderRepository *()> orderRepository = {};
    std::function<FinancialRecordRepository *()> financialRecordRepository = {};
    std::function<OrderRevisionRepository *()> orderRevisionRepository = {};
    // The revisions that received the same revision offer as the one given (never empty).
    std::function<QCoro::Task<std::vector<OrderRevision>>(OrderRevision revision)> membersSharingOffer = {};

    // OrderSourceOfferLookup and the registry's stores.
    static OfferLinkedOrderSyncDependencies fromRegistry();

    // Fail with a StateError when no store is open.
    OrderRepository &requireOrderRepository() const;
    FinancialRecordRepository &requireFinancialRecordRepository() const;
    OrderRevisionRepository &requireOrderRevisionRepository() const;
};

} // namespace quorvalin
