#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/orders/repositories/local_order_repository.h"
#include "features/orders/repositories/order_repository.h"

#include <functional>
#include <memory>

namespace quorvalin {

// The orders of the company's cloud database, one document per order under the product root's
// "orders", each write repeated into the local copy, which also answers failed one-shot reads.
// Every call passes the connectivity guard first, and its failure always reaches the caller.
//
// A document that cannot be read is left out of every list, live or one-shot, with one debug
// line naming it: one damaged order never fails or freezes a list. An empty cloud answer stands.
class FirestoreOrderRepository final : public OrderRepository {
public:
    // The path resolver of the tenant at the time of each call.
    using ScopeResolver = std::function<FirestorePathResolver()>;
    using FinancialRecordSink = LocalOrderRepository::FinancialRecordSink;

    // Fails with a StateError while the cloud is not available.
    explicit FirestoreOrderRepository(std::shared_ptr<LocalOrderRepository> local);
    // An empty sink: the registry's financial records keep the local copy.
    FirestoreOrderRepository(std::shared_ptr<LocalOrderRepository> local, ScopeResolver scope, FinancialRecordSink financialRecords = {});

    // See-all users: one live query by "createdAt". Others: the created-by and shared-with
    // queries joined, delivering nothing before both have answered once.
    CloudListenerRegistration watchOrders(std::optional<AppUser> user, OrdersWatcher onOrders, WatchErrorHandler onError) override;
    QCoro::Task<std::vector<Order>> getOrders(std::optional<AppUser> user) override;
    QCoro::Task<std::optional<Order>> getOrderById(QString orderId, std::optional<AppUser> viewer) override;
    QCoro::Task<std::vector<Order>> getOrdersBySourceOfferId(QString offerId) override;
    QCoro::Task<std::vector<Order>> getOrdersByActiveSourceOfferId(QString offerId) override;
    QCoro::Task<bool> hasLinkedOrderForOffer(QString offerId) override;
    QCoro::Task<void> saveOrder(Order order) override;
    QCoro::Task<void> updateOrderFields(CloudMap patch, Order order, QString orderId) override;
    QCoro::Task<void> updateVisibleToUserIds(QString orderId, QStringList ids) override;
    QCoro::Task<void> deleteOrder(QString orderId) override;
    CloudListenerRegistration watchOrdersForAssemblyPlan(std::optional<AppUser> user, OrdersWatcher onOrders,
                                                         WatchErrorHandler onError) override;
    // Fails with "failed-precondition" once the guard passes: the cloud counter moves only with
    // the approval that carries the number (changeOrder), and never the installation's counter,
    // which two devices would hand out twice.
    QCoro::Task<std::int64_t> allocateWorkOrderNumber() override;
    QCoro::Task<std::optional<Order>> changeOrder(QString orderId, bool needsWorkOrderNumber, OrderChangeBuilder build) override;
    QCoro::Task<std::vector<Order>> createOrdersForOffer(QString offerId, OfferOrdersBuilder build) override;

private:
    QCoro::Task<std::vector<Order>> readForUser(std::optional<AppUser> user);
    QCoro::Task<std::vector<Order>> ordersWhereEqual(QString field, QString value, QString failureLine);
    QCoro::Task<void> storeFinancialRecord(FinancialRecord record) const;

    std::shared_ptr<LocalOrderRepository> m_local;
    ScopeResolver m_scope;
    FinancialRecordSink m_financialRecords;
};

} // namespace quorvalin
