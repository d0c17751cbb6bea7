/*
 * Keeps the device's copy of the orders and answers the order repository's calls from it. Reads
 * take the list from m_list and narrow it by id, offer or viewer; writes go through storeOrder,
 * which logs a failure instead of passing it on. Work-order numbers come from a counter in the
 * same preference store. changeOrder and createOrdersForOffer hand stored orders to a builder and
 * save its answer. No transaction guards them: they rely on having no wait between reading and
 * writing the orders.
 */
#include "features/orders/repositories/local_order_repository.h"

#include "core/app/app_repository_registry.h"
#include "core/repositories/local_list_delivery.h"
#include "features/offers/utils/order_visibility.h"
#include "features/orders/models/order_copy_with.h"
#include "features/orders/models/order_json.h"
#include "features/orders/repositories/financial_record_repository.h"
#include "features/orders/repositories/firestore_order_repository_queries.h"
#include "features/orders/repositories/order_repository_counters.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/failure_text.h"
#include "platform/preferences/preference_store.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>

namespace quorvalin {

namespace {

// Turns a conversion error into a failure text, so a damaged entry is reported as a value and does
// not throw out of the read.
LocalRecordList<Order>::Read localOrderRead(const nlohmann::ordered_json &json)
{
    LocalRecordList<Order>::Read read;
    try {
        read.record = OrderJson::fromJson(CloudMap::fromJson(json));
    } catch (const std::exception &error) {
        read.failure = QString::fromStdString(error.what());
    }
    return read;
}

// Tells the generic record list how to handle orders: where they are kept, how one is read and
// written, what its id is and what to call it. The values are matched by position, so two swapped
// strings would still compile.
LocalRecordList<Order>::Form localOrderForm()
{
    return LocalRecordList<Order>::Form{
        LocalOrderRepository::kPreferenceKey,
        LocalOrderRepository::kCompanyKey,
        &localOrderRead,
        [](const Order &order) { return QString::fromStdString(OrderJson::toJson(order).toJson().dump()); },
        [](const Order &order) { return order.id(); },
        QStringLiteral("order"),
        QStringLiteral("orders"),
        QStringLiteral("Order"),
    };
}

// The sink used when none was given. The registry is asked at the time of the save, and without a
// registered repository the record is only logged, so the order change it belongs to still
// succeeds. The record is taken by value, so it lives in the coroutine across the wait.
QCoro::Task<void> localOrderRegistryFinancialRecord(FinancialRecord record)
{
    FinancialRecordRepository *records = AppRepositoryRegistry::financialRecordRepository();
    if (!records) {
        qDebug().noquote() << QStringLiteral("No financial record store to keep a local copy of: ") + record.id();
        co_return;
    }
    auto saving = records->saveLocalCopy(std::move(record));
    co_await saving;
}

} // namespace

LocalOrderRepository::LocalOrderRepository() : LocalOrderRepository(nullptr, {}) {}

LocalOrderRepository::LocalOrderRepository(PreferenceStore *preferences, CompanyResolver company, FinancialRecordSink financialRecords)
    : m_list(localOrderForm(), preferences, std::move(company)), m_financialRecords(std::move(financialRecords))
{
}

PreferenceStore &LocalOrderRepository::preferences() const
{
    // The work-order counter thus shares the list's store, and a store passed to the constructor
    // serves both.
    return m_list.preferences();
}

std::vector<Order> LocalOrderRepository::readAllOrders() const
{
    return m_list.readAll();
}

std::optional<Order> LocalOrderRepository::readById(const QString &orderId) const
{
    return m_list.readById(orderId);
}

// A caller gets no sign of a failed save; the debug line is the only trace.
void LocalOrderRepository::storeOrder(const Order &order) const
{
    try {
        m_list.store(order);
    } catch (...) {
        // The local copy follows the cloud; its failure must not turn a stored change into an error.
        qDebug().noquote() << QStringLiteral("Error saving order locally: ") + failureText(std::current_exception());
    }
}

// Keeps the order of the stored list and applies no visibility rules, so a method that answers a
// particular viewer must filter the result itself.
std::vector<Order> LocalOrderRepository::ordersWhere(const std::function<bool(const Order &)> &keep) const
{
    std::vector<Order> kept;
    for (const Order &order : readAllOrders()) {
        if (keep(order))
            kept.push_back(order);
    }
    return kept;
}

QCoro::Task<void> LocalOrderRepository::storeFinancialRecord(FinancialRecord record) const
{
    // The local copy keeps the sink and whatever it captured alive until the save has finished,
    // independent of the member.
    const FinancialRecordSink sink = m_financialRecords ? m_financialRecords : FinancialRecordSink(&localOrderRegistryFinancialRecord);
    auto saving = sink(std::move(record));
    co_await saving;
}

// The error handler is left unnamed because it is not used: a failed read reaches the watcher as
// an empty list.
CloudListenerRegistration LocalOrderRepository::watchOrders(std::optional<AppUser> user, OrdersWatcher onOrders, WatchErrorHandler)
{
    // The repository may be gone when the list is read; a copy of its list stands in.
    const auto read = [list = m_list, user = std::move(user)] {
        // Without a user the stored list is not read at all.
        return user ? OrderVisibility::filterForViewer(list.readAll(), *user) : std::vector<Order>{};
    };
    // A local list that cannot be read is an empty one, as for getOrders.
    const auto onFailure = [onOrders](std::exception_ptr failure) {
        qDebug().noquote() << QStringLiteral("Error getting saved orders locally: ") + failureText(failure);
        onOrders({});
    };
    return LocalListDelivery::deliverOnce<Order>(read, onOrders, onFailure);
}

QCoro::Task<std::vector<Order>> LocalOrderRepository::getOrders(std::optional<AppUser> user)
{
    if (!user)
        co_return std::vector<Order>{};
    try {
        co_return OrderVisibility::filterForViewer(readAllOrders(), *user);
    } catch (...) {
        // After logging, control falls through to the empty list below, so the caller sees no
        // error.
        qDebug().noquote() << QStringLiteral("Error getting saved orders locally: ") + failureText(std::current_exception());
    }
    co_return std::vector<Order>{};
}

// A missing order and one the viewer may not see both give none, so a caller cannot tell them
// apart. Unlike getOrders, this has no catch: an error while reading the list reaches the caller.
QCoro::Task<std::optional<Order>> LocalOrderRepository::getOrderById(QString orderId, std::optional<AppUser> viewer)
{
    if (!viewer)
        co_return std::nullopt;
    // Narrowing to the id first means the visibility rules run on the matching order and not on
    // the whole list.
    const std::vector<Order> visible =
        OrderVisibility::filterForViewer(ordersWhere([&orderId](const Order &order) { return order.id() == orderId; }), *viewer);
    if (visible.empty())
        co_return std::nullopt;
    const Order first = visible.front();
    co_return first;
}

// Answers for the offer, not for a viewer, so no visibility filter is applied.
QCoro::Task<std::vector<Order>> LocalOrderRepository::getOrdersBySourceOfferId(QString offerId)
{
    co_return FirestoreOrderRepositoryQueries::sortByUnitIndex(
        ordersWhere([&offerId](const Order &order) { return order.sourceOfferId() == offerId; }));
}

// Matches the active source only; an order tied to the offer through sourceOfferId alone is not in
// this list.
QCoro::Task<std::vector<Order>> LocalOrderRepository::getOrdersByActiveSourceOfferId(QString offerId)
{
    co_return FirestoreOrderRepositoryQueries::sortByUnitIndex(
        ordersWhere([&offerId](const Order &order) { return order.activeSourceOfferId() == offerId; }));
}

// Counts only orders found by sourceOfferId; a match on activeSourceOfferId alone gives false.
QCoro::Task<bool> LocalOrderRepository::hasLinkedOrderForOffer(QString offerId)
{
    auto reading = getOrdersBySourceOfferId(offerId);
    const std::vector<Order> orders = co_await reading;
    co_return !orders.empty();
}

QCoro::Task<void> LocalOrderRepository::saveOrder(Order order)
{
    storeOrder(order);
    co_return;
}

// The field map and the last argument are ignored and the whole order is stored, so the order
// passed in must already carry the changed values.
QCoro::Task<void> LocalOrderRepository::updateOrderFields(CloudMap, Order order, QString)
{
    storeOrder(order);
    co_return;
}

QCoro::Task<void> LocalOrderRepository::updateVisibleToUserIds(QString orderId, QStringList ids)
{
    const std::optional<Order> stored = readById(orderId);
    // An order that is not on the device is skipped quietly; there is no copy to bring up to date.
    if (stored) {
        OrderReplacements with;
        with.visibleToUserIds = ids;
        storeOrder(OrderCopyWith::copyWith(*stored, with));
    }
    co_return;
}

QCoro::Task<void> LocalOrderRepository::deleteOrder(QString orderId)
{
    try {
        m_list.remove(orderId);
    } catch (...) {
        // As with saves: the cloud's deletion stands whatever happens to the copy.
        qDebug().noquote() << QStringLiteral("Error deleting order locally: ") + failureText(std::current_exception());
    }
    co_return;
}

// The user only decides whether there is a list at all: signed out gives an empty one, signed in
// gives the stored orders that have a planned assembly date. Read errors go to the handler, unlike
// in watchOrders.
CloudListenerRegistration LocalOrderRepository::watchOrdersForAssemblyPlan(std::optional<AppUser> user, OrdersWatcher onOrders,
                                                                           WatchErrorHandler onError)
{
    // Captures a copy of the list and a plain flag, so the read depends on neither the repository
    // nor the user object.
    const auto read = [list = m_list, signedIn = user.has_value()] {
        std::vector<Order> planned;
        if (!signedIn)
            return planned;
        for (const Order &order : list.readAll()) {
            if (order.plannedAssemblyDate())
                planned.push_back(order);
        }
        return planned;
    };
    return LocalListDelivery::deliverOnce<Order>(read, std::move(onOrders), std::move(onError));
}

// The counter holds the last number given out: with 41 stored, this stores and returns 42. With
// nothing stored, counting starts one above kNumberBeforeFirstWorkOrder. The number is used up
// even if the caller drops it.
QCoro::Task<std::int64_t> LocalOrderRepository::allocateWorkOrderNumber()
{
    PreferenceStore &store = preferences();
    const std::int64_t next = store.getInt(kCounterKey).value_or(OrderRepositoryCounters::kNumberBeforeFirstWorkOrder) + 1;
    store.setInt(kCounterKey, next);
    co_return next;
}

QCoro::Task<std::optional<Order>> LocalOrderRepository::changeOrder(QString orderId, bool needsWorkOrderNumber, OrderChangeBuilder build)
{
    // Reading, building and writing happen with no wait in between: nothing can slip in.
    const std::optional<Order> stored = readById(orderId);
    if (!stored)
        throw CloudException::notFound(QStringLiteral("no saved order with this id"));
    std::optional<std::int64_t> number;
    // The number is only proposed here and the counter stays as it is. With 41 stored the builder
    // is offered 42; if it declines, the next change is offered 42 again.
    if (needsWorkOrderNumber && !stored->workOrderNumber())
        number = preferences().getInt(kCounterKey).value_or(OrderRepositoryCounters::kNumberBeforeFirstWorkOrder) + 1;
    const std::optional<OrderChange> change = build(*stored, number);
    if (!change)
        co_return std::nullopt;
    if (number)
        preferences().setInt(kCounterKey, *number);
    // The list keeps whole orders, so a patch in the change is not looked at; the order in the
    // change must already contain the patched values.
    storeOrder(change->order);
    const Order written = change->order;
    // The only wait comes after the counter and the order have been handled, so it cannot let
    // another change in between reading and writing them.
    if (change->financialRecord) {
        auto saving = storeFinancialRecord(*change->financialRecord);
        co_await saving;
    }
    co_return written;
}

QCoro::Task<std::vector<Order>> LocalOrderRepository::createOrdersForOffer(QString offerId, OfferOrdersBuilder build)
{
    // Each list is sorted before the merge, which returns the first as it is when the second is
    // empty: source units 2, 1 with no active match must already be 1, 2 by then.
    const std::vector<Order> stored = FirestoreOrderRepositoryQueries::mergeOrdersOfOffer(
        FirestoreOrderRepositoryQueries::sortByUnitIndex(ordersWhere([&offerId](const Order &order) { return order.sourceOfferId() == offerId; })),
        FirestoreOrderRepositoryQueries::sortByUnitIndex(
            ordersWhere([&offerId](const Order &order) { return order.activeSourceOfferId() == offerId; })));
    const std::vector<Order> created = build(stored);
    // A failed save is only logged by storeOrder, so the answer is what the builder made, not
    // proof of what was stored.
    for (const Order &order : created)
        storeOrder(order);
    co_return created;
}

} // namespace quorvalin
