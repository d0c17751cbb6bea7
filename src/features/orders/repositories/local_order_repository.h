#pragma once

#include "core/repositories/local_record_list.h"
#include "features/orders/repositories/order_repository.h"

#include <QString>

#include <functional>
#include <optional>

namespace quorvalin {

class PreferenceStore;

// The orders in the preference store: under "saved_orders_list" a list of texts, each the JSON
// stored form of one order, newest first, matched by their "id". The list belongs to one company
// (kept beside it): once another company is active it is cleared before use, so orders never
// cross companies. "work_order_number_counter" is the installation's last work-order number,
// used in local-only mode.
//
// Each write reads, changes and stores the list with no wait in between: overlapping writes
// follow one another and none is lost. An entry that does not read is left out of what is read
// (one debug line naming it) and kept as it is by writes of other orders.
class LocalOrderRepository final : public OrderRepository {
public:
    static inline const QString kPreferenceKey = QStringLiteral("saved_orders_list");
    static inline const QString kCompanyKey = QStringLiteral("saved_orders_list_company_id");
    static inline const QString kCounterKey = QStringLiteral("work_order_number_counter");

    using CompanyResolver = std::function<std::optional<QString>()>;
    // Stores an order's financial record on the device (the registry's record store by default).
    using FinancialRecordSink = std::function<QCoro::Task<void>(FinancialRecord)>;

    // The installation's preference store, the company of CompanyContext and the registry's
    // financial records.
    LocalOrderRepository();
    // Null store: the installation's at each call; empty resolver or sink: the defaults.
    LocalOrderRepository(PreferenceStore *preferences, CompanyResolver company, FinancialRecordSink financialRecords = {});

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
    QCoro::Task<std::int64_t> allocateWorkOrderNumber() override;
    QCoro::Task<std::optional<Order>> changeOrder(QString orderId, bool needsWorkOrderNumber, OrderChangeBuilder build) override;
    QCoro::Task<std::vector<Order>> createOrdersForOffer(QString offerId, OfferOrdersBuilder build) override;

    // Every readable stored order in store order, unfiltered.
    std::vector<Order> readAllOrders() const;
    // The first stored order with the id, unfiltered.
    std::optional<Order> readById(const QString &orderId) const;
    // Writes the order's entry; a failure is a debug line, never the caller's.
    void storeOrder(const Order &order) const;

private:
    PreferenceStore &preferences() const;
    std::vector<Order> ordersWhere(const std::function<bool(const Order &)> &keep) const;
    QCoro::Task<void> storeFinancialRecord(FinancialRecord record) const;

    LocalRecordList<Order> m_list;
    FinancialRecordSink m_financialRecords;
};

} // namespace quorvalin
