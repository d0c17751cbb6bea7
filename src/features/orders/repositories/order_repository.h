#pragma once

#include "features/auth/models/app_user.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"
#include "platform/cloud/cloud_listener_registration.h"
#include "platform/cloud/cloud_map.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

// What a checked change of one order writes.
struct OrderChange {
    Order order;
    // Only these fields change in the cloud document; none replaces the whole document. The
    // local copy always takes the whole order.
    std::optional<CloudMap> patch;
    // Written in the same commit as the order (an approval's record).
    std::optional<FinancialRecord> financialRecord;
};

// Builds a change from the order as stored now and, when the change asked for one and the
// stored order has no number yet, a work-order number taken in the same commit. None writes
// nothing (the rule no longer allows the change).
using OrderChangeBuilder = std::function<std::optional<OrderChange>(const Order &stored,
                                                                    std::optional<std::int64_t> newWorkOrderNumber)>;

// Builds the new orders of an offer from the offer's orders as stored now (by source or active
// source offer). An empty list writes nothing.
using OfferOrdersBuilder = std::function<std::vector<Order>(const std::vector<Order> &storedOrdersOfOffer)>;

// The company's production orders, in the cloud with a local copy or only locally. The cloud
// store waits for the connectivity guard before every step and lets its failure through.
class OrderRepository {
public:
    // Each call replaces the previous list.
    using OrdersWatcher = std::function<void(const std::vector<Order> &)>;
    // A failed connectivity check or a failed live query.
    using WatchErrorHandler = std::function<void(std::exception_ptr)>;

    virtual ~OrderRepository() = default;

    // The orders the user may see. The local store delivers one list and ends; without a user
    // one empty list.
    virtual CloudListenerRegistration watchOrders(std::optional<AppUser> user, OrdersWatcher onOrders,
                                                  WatchErrorHandler onError) = 0;
    // Empty without a user. A failed cloud read answers from the local copy; an empty cloud
    // answer stands.
    virtual QCoro::Task<std::vector<Order>> getOrders(std::optional<AppUser> user) = 0;
    // None without a viewer, when the viewer may not see the order, or when it exists nowhere.
    virtual QCoro::Task<std::optional<Order>> getOrderById(QString orderId, std::optional<AppUser> viewer) = 0;
    // By unit index, without a visibility filter; an empty or failed cloud read answers from the
    // local copy.
    virtual QCoro::Task<std::vector<Order>> getOrdersBySourceOfferId(QString offerId) = 0;
    virtual QCoro::Task<std::vector<Order>> getOrdersByActiveSourceOfferId(QString offerId) = 0;
    virtual QCoro::Task<bool> hasLinkedOrderForOffer(QString offerId) = 0;
    // Replaces the whole document, then the local copy.
    virtual QCoro::Task<void> saveOrder(Order order) = 0;
    // Writes only the patched fields of the stored document (which must exist), then the whole
    // order locally. An empty patch writes nothing anywhere.
    virtual QCoro::Task<void> updateOrderFields(CloudMap patch, Order order, QString orderId) = 0;
    // Replaces the order's grant list and nothing else. In the cloud the order must exist (a
    // missing one fails the update), and a local copy of it follows; locally a missing order is
    // left alone.
    virtual QCoro::Task<void> updateVisibleToUserIds(QString orderId, QStringList ids) = 0;
    virtual QCoro::Task<void> deleteOrder(QString orderId) = 0;
    // Every order with a planned assembly date, for every signed-in user.
    virtual CloudListenerRegistration watchOrdersForAssemblyPlan(std::optional<AppUser> user, OrdersWatcher onOrders,
                                                                 WatchErrorHandler onError) = 0;
    // The installation's next work-order number (3000 first), for local-only mode. The cloud
    // store hands out none on its own: there a number is taken only by the approval that
    // carries it (changeOrder), and this call fails with "failed-precondition".
    virtual QCoro::Task<std::int64_t> allocateWorkOrderNumber() = 0;

    // Reads the stored order and builds the change from it in one transaction, so that the rule
    // the builder checks holds for what is written; writes the work-order counter (when a number
    // was taken), the financial record and the order together, then their local copies. None
    // when the builder wrote nothing. A missing order fails with "not-found".
    virtual QCoro::Task<std::optional<Order>> changeOrder(QString orderId, bool needsWorkOrderNumber,
                                                          OrderChangeBuilder build) = 0;
    // Creates the offer's new orders in one transaction that raises the offer's unit counter
    // (counters/order_units_{offerId}) and reads the offer's orders again, so that no unit is
    // taken twice: all or nothing. The written orders.
    virtual QCoro::Task<std::vector<Order>> createOrdersForOffer(QString offerId, OfferOrdersBuilder build) = 0;
};

} // namespace quorvalin
