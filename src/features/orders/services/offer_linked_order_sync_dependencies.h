#pragma once

#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <vector>

namespace quorvalin {

class FinancialRecordRepository;
class OrderRepository;

// What the offer-linked syncs reach: the orders of an offer and the two stores. The stores are
// looked up when an order needs them, so an offer without orders needs none.
struct OfferLinkedOrderSyncDependencies {
    std::function<QCoro::Task<std::vector<Order>>(QString offerId)> loadOrdersForOffer = {};
    std::function<OrderRepository *()> orderRepository = {};
    std::function<FinancialRecordRepository *()> financialRecordRepository = {};

    // OrderSourceOfferLookup and the registry's stores.
    static OfferLinkedOrderSyncDependencies fromRegistry();

    // Fail with a StateError when no store is open.
    OrderRepository &requireOrderRepository() const;
    FinancialRecordRepository &requireFinancialRecordRepository() const;
};

} // namespace quorvalin
