#pragma once

#include "features/order_revisions/repositories/order_revision_repository.h"
#include "features/orders/repositories/financial_record_repository.h"
#include "features/orders/repositories/order_repository.h"

#include <QCoroTask>

#include <memory>

namespace quorvalin {

// An order store that holds nothing and writes nowhere; fakes override what their test reads.
class StubOrderRepository : public OrderRepository {
public:
    CloudListenerRegistration watchOrders(std::optional<AppUser>, OrdersWatcher onOrders, WatchErrorHandler) override
    {
        onOrders({});
        return {};
    }
    QCoro::Task<std::vector<Order>> getOrders(std::optional<AppUser>) override { co_return std::vector<Order>{}; }
    QCoro::Task<std::optional<Order>> getOrderById(QString, std::optional<AppUser>) override { co_return std::nullopt; }
    QCoro::Task<std::vector<Order>> getOrdersBySourceOfferId(QString) override { co_return std::vector<Order>{}; }
    QCoro::Task<std::vector<Order>> getOrdersByActiveSourceOfferId(QString) override { co_return std::vector<Order>{}; }
    QCoro::Task<bool> hasLinkedOrderForOffer(QString) override { co_return false; }
    QCoro::Task<void> saveOrder(Order) override { co_return; }
    QCoro::Task<void> updateOrderFields(CloudMap, Order, QString) override { co_return; }
    QCoro::Task<void> updateVisibleToUserIds(QString, QStringList) override { co_return; }
    QCoro::Task<void> deleteOrder(QString) override { co_return; }
    CloudListenerRegistration watchOrdersForAssemblyPlan(std::optional<AppUser>, OrdersWatcher onOrders,
                                                         WatchErrorHandler) override
    {
        onOrders({});
        return {};
    }
    QCoro::Task<std::int64_t> allocateWorkOrderNumber() override { co_return std::int64_t(3000); }
    QCoro::Task<std::optional<Order>> changeOrder(QString, bool, OrderChangeBuilder) override { co_return std::nullopt; }
    QCoro::Task<std::vector<Order>> createOrdersForOffer(QString, OfferOrdersBuilder) override
    {
        co_return std::vector<Order>{};
    }
};

// A revision store without revisions.
class StubOrderRevisionRepository : public OrderRevisionRepository {
public:
    QCoro::Task<std::optional<OrderRevision>> getRevisionById(QString) override { co_return std::nullopt; }
    QCoro::Task<std::vector<OrderRevision>> getRevisionsByOrderId(QString) override { co_return std::vector<OrderRevision>{}; }
    QCoro::Task<std::optional<OrderRevision>> getPendingRevisionByOrderId(QString) override { co_return std::nullopt; }
    QCoro::Task<QSet<QString>> getPendingRevisionOrderIds(OrderRevisionReadScope) override { co_return QSet<QString>{}; }
    QCoro::Task<int> allocateNextRevisionNumber(QString) override { co_return 1; }
    QCoro::Task<void> saveRevision(OrderRevision) override { co_return; }
    QCoro::Task<void> updateOperationalCostInclVat(QString, double) override { co_return; }
    CloudListenerRegistration watchRevisionBadgeSets(OrderRevisionReadScope, BadgeSetsWatcher onSets, WatchErrorHandler) override
    {
        onSets({});
        return {};
    }
    QCoro::Task<OrderRevisionBadgeSets> getRevisionBadgeSets(OrderRevisionReadScope) override { co_return OrderRevisionBadgeSets{}; }
};

// A financial record store without records.
class StubFinancialRecordRepository : public FinancialRecordRepository {
public:
    QCoro::Task<std::optional<FinancialRecord>> getFinancialRecord(QString, int) override { co_return std::nullopt; }
    QCoro::Task<void> saveFinancialRecord(FinancialRecord) override { co_return; }
    QCoro::Task<void> updateCustomerInfo(FinancialRecord) override { co_return; }
    QCoro::Task<void> updatePricing(FinancialRecord) override { co_return; }
    QCoro::Task<void> saveLocalCopy(FinancialRecord) override { co_return; }
};

} // namespace quorvalin
