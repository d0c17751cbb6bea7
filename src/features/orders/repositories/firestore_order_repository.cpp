#include "features/orders/repositories/firestore_order_repository.h"

#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "core/utils/detached_task.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/orders/repositories/financial_record_cloud_form.h"
#include "features/orders/repositories/financial_record_repository.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/orders/repositories/firestore_order_repository_queries.h"
#include "features/orders/repositories/order_repository_counters.h"
#include "features/offers/utils/order_visibility.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_path.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QCoroFuture>
#include <QDebug>
#include <QFuture>
#include <QtConcurrent>

#include <exception>

namespace quorvalin {

namespace {

namespace OrderStoreQueries = FirestoreOrderRepositoryQueries;
namespace OrderStoreMapping = FirestoreOrderRepositoryMapping;

const QString kOrderStoreCreatedAt = QStringLiteral("createdAt");
const QString kOrderStoreSourceOfferId = QStringLiteral("sourceOfferId");
const QString kOrderStoreActiveSourceOfferId = QStringLiteral("activeSourceOfferId");

QString orderStoreDocumentPath(const FirestorePathResolver &scope, const QString &orderId)
{
    // An id holding "/" would otherwise name a document further down.
    CloudPath::checkSegment(orderId);
    return scope.ordersCollection() + QLatin1Char('/') + orderId;
}

QString orderStoreUnitsCounterPath(const FirestorePathResolver &scope, const QString &offerId)
{
    const QString segment = QStringLiteral("order_units_") + offerId;
    CloudPath::checkSegment(segment);
    return CloudPath::parentOf(scope.workOrderCounterDocument()) + QLatin1Char('/') + segment;
}

// "<code> <message>" of a cloud failure, else the failure's text.
QString orderStoreFailureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CloudException &error) {
        return error.code() + QLatin1Char(' ') + error.message();
    } catch (...) {
        return failureText(failure);
    }
}

bool orderStoreIsCloudFailure(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CloudException &) {
        return true;
    } catch (...) {
        return false;
    }
}

std::optional<CloudMap> orderStoreDataOf(const CloudDocumentSnapshot &document)
{
    if (!document.exists)
        return std::nullopt;
    return document.data;
}

// Decoded in the transaction: creation must see every unit, so an order that does not read
// fails it rather than being left out.
std::vector<Order> orderStoreDecodeStrictly(const CloudQuerySnapshot &snapshot)
{
    std::vector<Order> orders;
    orders.reserve(snapshot.documents.size());
    for (const CloudDocumentSnapshot &document : snapshot.documents)
        orders.push_back(OrderStoreMapping::mapOrderDocument(document));
    return orders;
}

// The watches ------------------------------------------------------------------------------

enum class OrderWatchKind { SeeAll, SharedOnly, Joined, AssemblyPlan };

struct OrderStoreLane {
    CloudListenerRegistration listener;
    std::optional<std::vector<Order>> latest;
    std::optional<CloudQuerySnapshot> pending;
    bool handling = false;
};

struct OrderStoreWatch {
    OrderStoreWatch(FirestoreOrderRepository::ScopeResolver resolve, std::optional<AppUser> watchedUser,
                    OrderRepository::OrdersWatcher ordersWatcher, OrderRepository::WatchErrorHandler errorHandler, bool plan)
        : scope(std::move(resolve)), user(std::move(watchedUser)), onOrders(std::move(ordersWatcher)), onError(std::move(errorHandler)),
          forAssemblyPlan(plan)
    {
    }

    FirestoreOrderRepository::ScopeResolver scope;
    std::optional<AppUser> user;
    OrderRepository::OrdersWatcher onOrders;
    OrderRepository::WatchErrorHandler onError;
    bool forAssemblyPlan = false;
    OrderWatchKind kind = OrderWatchKind::SeeAll;
    OrderStoreLane primary;
    OrderStoreLane shared;
    bool stopped = false;

    void stop()
    {
        stopped = true;
        primary.pending.reset();
        shared.pending.reset();
        primary.listener.remove();
        shared.listener.remove();
    }
};

void orderStoreEnd(OrderStoreWatch &watch, std::exception_ptr failure)
{
    // The failing listener has ended by itself; its partner goes with it.
    watch.stop();
    // A copy: the handler may end the watch.
    const OrderRepository::WatchErrorHandler onError = watch.onError;
    if (onError)
        onError(failure);
}

void orderStoreDeliver(OrderStoreWatch &watch)
{
    if (watch.stopped || !watch.primary.latest)
        return;
    std::vector<Order> orders;
    switch (watch.kind) {
    case OrderWatchKind::AssemblyPlan:
        // Every signed-in user plans with every order that has a date.
        orders = *watch.primary.latest;
        break;
    case OrderWatchKind::Joined:
        if (!watch.shared.latest)
            return;
        orders = OrderVisibility::filterForViewer(OrderStoreQueries::combineOrderSnapshots(*watch.primary.latest, *watch.shared.latest),
                                                  *watch.user);
        break;
    case OrderWatchKind::SeeAll:
    case OrderWatchKind::SharedOnly:
        orders = OrderVisibility::filterForViewer(*watch.primary.latest, *watch.user);
        break;
    }
    const OrderRepository::OrdersWatcher onOrders = watch.onOrders;
    onOrders(orders);
}

void orderStoreReportPlanSkip(const OrderStoreQueries::DecodedOrderDocument &decoded)
{
    qDebug().noquote() << QStringLiteral("Assembly plan order map failed (") + decoded.id + QStringLiteral("): ") + decoded.failure
                              + QLatin1Char('\n') + QStringLiteral("(no stack trace)");
}

QFuture<std::vector<OrderStoreQueries::DecodedOrderDocument>> orderStoreDecodeOnWorker(std::vector<CloudDocumentSnapshot> documents)
{
    return QtConcurrent::run([documents = std::move(documents)] { return OrderStoreQueries::decodeAll(documents); });
}

// Below this many documents a worker costs more than it saves.
constexpr size_t kOrderStoreInlineDecodeLimit = 32;

// Handles a lane's snapshots one after another; one that arrives meanwhile waits, and only the
// newest waiting one is handled (it holds every commit before it). The watch is held by this task.
QCoro::Task<void> orderStoreDrain(std::shared_ptr<OrderStoreWatch> watch, bool isShared)
{
    OrderStoreLane &lane = isShared ? watch->shared : watch->primary;
    lane.handling = true;
    while (lane.pending && !watch->stopped) {
        CloudQuerySnapshot snapshot = std::move(*lane.pending);
        lane.pending.reset();
        std::vector<OrderStoreQueries::DecodedOrderDocument> decoded;
        if (snapshot.documents.size() <= kOrderStoreInlineDecodeLimit) {
            decoded = OrderStoreQueries::decodeAll(snapshot.documents);
        } else {
            auto decoding = orderStoreDecodeOnWorker(std::move(snapshot.documents));
            decoded = co_await decoding;
        }
        std::vector<Order> orders;
        orders.reserve(decoded.size());
        for (OrderStoreQueries::DecodedOrderDocument &document : decoded) {
            if (document.order)
                orders.push_back(std::move(*document.order));
            else if (watch->forAssemblyPlan)
                orderStoreReportPlanSkip(document);
            else
                OrderStoreQueries::reportUnreadable(document);
        }
        if (watch->stopped)
            break;
        lane.latest = std::move(orders);
        orderStoreDeliver(*watch);
    }
    lane.handling = false;
}

CloudListenerRegistration orderStoreListen(const std::shared_ptr<OrderStoreWatch> &watch, const FirestorePathResolver &scope,
                                           const CloudQuery &query, bool isShared)
{
    const std::weak_ptr<OrderStoreWatch> weak = watch;
    return scope.database()->listen(
        query,
        [weak, isShared](const CloudQuerySnapshot &snapshot) {
            const std::shared_ptr<OrderStoreWatch> held = weak.lock();
            if (!held || held->stopped)
                return;
            OrderStoreLane &lane = isShared ? held->shared : held->primary;
            lane.pending = snapshot;
            if (!lane.handling)
                DetachedTask::start(orderStoreDrain(held, isShared));
        },
        [weak](const CloudException &error) {
            const std::shared_ptr<OrderStoreWatch> held = weak.lock();
            if (!held || held->stopped)
                return;
            orderStoreEnd(*held, std::make_exception_ptr(error));
        });
}

QCoro::Task<void> orderStoreStartWatch(std::shared_ptr<OrderStoreWatch> watch)
{
    auto passing = attempt(FirebaseConnectivityGuard::requireAccess());
    const Attempt<void> passed = co_await passing;
    if (watch->stopped)
        co_return;
    if (passed.failure) {
        orderStoreEnd(*watch, passed.failure);
        co_return;
    }
    if (!watch->user) {
        watch->stopped = true;
        const OrderRepository::OrdersWatcher onOrders = watch->onOrders;
        onOrders({});
        co_return;
    }
    std::optional<FirestorePathResolver> scope;
    try {
        scope = watch->scope();
    } catch (...) {
        orderStoreEnd(*watch, std::current_exception());
        co_return;
    }
    const AppUser &user = *watch->user;
    const CloudQuery collection(scope->ordersCollection());
    if (watch->forAssemblyPlan) {
        watch->kind = OrderWatchKind::AssemblyPlan;
        watch->primary.listener = orderStoreListen(
            watch, *scope, collection.where(QStringLiteral("plannedAssemblyDate"), CloudFilterOperator::NotNull, CloudValue()).orderBy(QStringLiteral("plannedAssemblyDate")),
            false);
        co_return;
    }
    if (OrderVisibility::canViewAllOrders(user)) {
        watch->kind = OrderWatchKind::SeeAll;
        watch->primary.listener = orderStoreListen(watch, *scope, collection.orderBy(kOrderStoreCreatedAt, true), false);
        co_return;
    }
    const CloudQuery sharedQuery = collection.where(QStringLiteral("visibleToUserIds"), CloudFilterOperator::ArrayContains, user.id());
    const std::optional<QString> ownerId = OfferOwnerIdentity::currentOwnerId(user);
    if (!ownerId || ownerId->isEmpty()) {
        watch->kind = OrderWatchKind::SharedOnly;
        watch->primary.listener = orderStoreListen(watch, *scope, sharedQuery, false);
        co_return;
    }
    watch->kind = OrderWatchKind::Joined;
    watch->primary.listener =
        orderStoreListen(watch, *scope, collection.where(QStringLiteral("createdByUserId"), CloudFilterOperator::Equal, *ownerId), false);
    watch->shared.listener = orderStoreListen(watch, *scope, sharedQuery, true);
}

// One-shot reads ---------------------------------------------------------------------------

QCoro::Task<std::optional<Order>> orderStoreReadOne(FirestoreOrderRepository::ScopeResolver resolve, QString orderId, bool *exists)
{
    const FirestorePathResolver scope = resolve();
    auto reading = scope.database()->get(orderStoreDocumentPath(scope, orderId));
    const CloudDocumentSnapshot document = co_await reading;
    *exists = document.exists;
    if (!document.exists)
        co_return std::nullopt;
    co_return OrderStoreMapping::mapOrderDocument(document);
}

QCoro::Task<std::vector<Order>> orderStoreQueryWhere(FirestoreOrderRepository::ScopeResolver resolve, QString field, QString value,
                                                     bool *empty)
{
    const FirestorePathResolver scope = resolve();
    auto reading = scope.database()->query(CloudQuery(scope.ordersCollection()).where(field, CloudFilterOperator::Equal, value));
    const CloudQuerySnapshot snapshot = co_await reading;
    *empty = snapshot.isEmpty();
    auto decoding = OrderStoreQueries::readableOrders(snapshot.documents);
    const std::vector<Order> orders = co_await decoding;
    co_return OrderStoreQueries::sortByUnitIndex(orders);
}

// Transactions: free functions, not coroutine lambdas, since the transaction may resume them
// after a lambda is gone. Each attempt starts from an empty outcome.

struct OrderStoreChangeOutcome {
    std::optional<OrderChange> change;
};

struct OrderStoreChangePaths {
    QString order;
    QString workOrderCounter;
    QString financialRecords;
};

QCoro::Task<void> orderStoreChangeInTransaction(CloudTransaction &transaction, OrderStoreChangePaths paths, bool needsWorkOrderNumber,
                                                OrderChangeBuilder build, std::shared_ptr<OrderStoreChangeOutcome> outcome)
{
    outcome->change.reset();
    auto reading = transaction.get(paths.order);
    const CloudDocumentSnapshot document = co_await reading;
    if (!document.exists)
        throw CloudException::notFound(QStringLiteral("the order does not exist"));
    const Order stored = OrderStoreMapping::mapOrderDocument(document);
    std::optional<std::int64_t> number;
    if (needsWorkOrderNumber && !stored.workOrderNumber()) {
        auto readingCounter = transaction.get(paths.workOrderCounter);
        const CloudDocumentSnapshot counter = co_await readingCounter;
        number = OrderRepositoryCounters::nextWorkOrderNumber(orderStoreDataOf(counter));
    }
    std::optional<OrderChange> change = build(stored, number);
    if (!change)
        co_return;
    if (number)
        transaction.merge(paths.workOrderCounter, {{OrderRepositoryCounters::kWorkOrderCurrentField, CloudValue(*number)}});
    if (change->financialRecord) {
        const QString recordId = change->financialRecord->id();
        CloudPath::checkSegment(recordId);
        transaction.set(paths.financialRecords + QLatin1Char('/') + recordId, FinancialRecordCloudForm::encode(*change->financialRecord));
    }
    if (change->patch) {
        std::vector<std::pair<QString, CloudValue>> fields;
        for (const CloudMap::Entry &entry : *change->patch)
            fields.emplace_back(entry.first, entry.second);
        if (!fields.empty())
            transaction.update(paths.order, std::move(fields));
    } else {
        transaction.set(paths.order, OrderStoreMapping::encodeOrder(change->order));
    }
    outcome->change = std::move(change);
}

struct OrderStoreCreateOutcome {
    std::vector<Order> created;
};

QCoro::Task<void> orderStoreCreateInTransaction(CloudTransaction &transaction, FirestorePathResolver scope, QString offerId,
                                                OfferOrdersBuilder build, std::shared_ptr<OrderStoreCreateOutcome> outcome)
{
    outcome->created.clear();
    const QString counterPath = orderStoreUnitsCounterPath(scope, offerId);
    auto readingCounter = transaction.get(counterPath);
    const CloudDocumentSnapshot counter = co_await readingCounter;
    const std::int64_t revision = OrderRepositoryCounters::nextOrderUnitsRevision(orderStoreDataOf(counter));
    const CloudQuery collection(scope.ordersCollection());
    auto readingSource = transaction.query(collection.where(kOrderStoreSourceOfferId, CloudFilterOperator::Equal, offerId));
    const CloudQuerySnapshot bySource = co_await readingSource;
    auto readingActive = transaction.query(collection.where(kOrderStoreActiveSourceOfferId, CloudFilterOperator::Equal, offerId));
    const CloudQuerySnapshot byActive = co_await readingActive;
    const std::vector<Order> stored = OrderStoreQueries::mergeOrdersOfOffer(OrderStoreQueries::sortByUnitIndex(orderStoreDecodeStrictly(bySource)),
                                                                            OrderStoreQueries::sortByUnitIndex(orderStoreDecodeStrictly(byActive)));
    std::vector<Order> created = build(stored);
    if (created.empty())
        co_return;
    transaction.merge(counterPath, {{OrderRepositoryCounters::kOrderUnitsRevisionField, CloudValue(revision)}});
    for (const Order &order : created)
        transaction.set(orderStoreDocumentPath(scope, order.id()), OrderStoreMapping::encodeOrder(order));
    outcome->created = std::move(created);
}

QCoro::Task<void> orderStoreRegistryFinancialRecord(FinancialRecord record)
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

FirestoreOrderRepository::FirestoreOrderRepository(std::shared_ptr<LocalOrderRepository> local)
    : FirestoreOrderRepository(std::move(local), &FirestoreScope::active)
{
    FirebaseBootstrap::requireDatabase();
}

FirestoreOrderRepository::FirestoreOrderRepository(std::shared_ptr<LocalOrderRepository> local, ScopeResolver scope,
                                                   FinancialRecordSink financialRecords)
    : m_local(std::move(local)), m_scope(std::move(scope)), m_financialRecords(std::move(financialRecords))
{
}

CloudListenerRegistration FirestoreOrderRepository::watchOrders(std::optional<AppUser> user, OrdersWatcher onOrders, WatchErrorHandler onError)
{
    auto watch = std::make_shared<OrderStoreWatch>(m_scope, std::move(user), std::move(onOrders), std::move(onError), false);
    // Every failure is handed to onError inside the task.
    DetachedTask::start(orderStoreStartWatch(watch));
    return CloudListenerRegistration([watch] { watch->stop(); });
}

CloudListenerRegistration FirestoreOrderRepository::watchOrdersForAssemblyPlan(std::optional<AppUser> user, OrdersWatcher onOrders,
                                                                               WatchErrorHandler onError)
{
    auto watch = std::make_shared<OrderStoreWatch>(m_scope, std::move(user), std::move(onOrders), std::move(onError), true);
    DetachedTask::start(orderStoreStartWatch(watch));
    return CloudListenerRegistration([watch] { watch->stop(); });
}

QCoro::Task<std::vector<Order>> FirestoreOrderRepository::readForUser(std::optional<AppUser> user)
{
    const FirestorePathResolver scope = m_scope();
    if (user && !OrderVisibility::canViewAllOrders(*user)) {
        auto querying = OrderStoreQueries::queryOrdersForRegularUser(scope, *user);
        const std::vector<Order> orders = co_await querying;
        co_return OrderVisibility::filterForViewer(orders, *user);
    }
    if (!user)
        co_return std::vector<Order>{};
    auto reading = scope.database()->query(CloudQuery(scope.ordersCollection()).orderBy(kOrderStoreCreatedAt, true));
    const CloudQuerySnapshot snapshot = co_await reading;
    auto decoding = OrderStoreQueries::readableOrders(snapshot.documents);
    const std::vector<Order> orders = co_await decoding;
    co_return OrderStoreQueries::finalizeOrders(orders, user);
}

QCoro::Task<std::vector<Order>> FirestoreOrderRepository::getOrders(std::optional<AppUser> user)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    auto reading = attempt(readForUser(user));
    const Attempt<std::vector<Order>> read = co_await reading;
    if (read.value) {
        // An empty answer stands: only a failed read turns to the local copy.
        const std::vector<Order> orders = *read.value;
        co_return orders;
    }
    if (orderStoreIsCloudFailure(read.failure))
        qDebug().noquote() << QStringLiteral("Firestore orders query failed: ") + orderStoreFailureText(read.failure);
    else
        qDebug().noquote() << QStringLiteral("Unexpected orders query error: ") + failureText(read.failure);
    auto readingLocal = m_local->getOrders(user);
    const std::vector<Order> local = co_await readingLocal;
    co_return local;
}

QCoro::Task<std::optional<Order>> FirestoreOrderRepository::getOrderById(QString orderId, std::optional<AppUser> viewer)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    bool exists = false;
    auto reading = attempt(orderStoreReadOne(m_scope, orderId, &exists));
    const Attempt<std::optional<Order>> read = co_await reading;
    if (read.failure)
        qDebug().noquote() << QStringLiteral("Firestore order lookup failed: ") + orderStoreFailureText(read.failure);
    if (read.failure || !exists) {
        auto readingLocal = m_local->getOrderById(orderId, viewer);
        const std::optional<Order> local = co_await readingLocal;
        co_return local;
    }
    if (!viewer || !*read.value)
        co_return std::nullopt;
    const std::vector<Order> visible = OrderVisibility::filterForViewer({**read.value}, *viewer);
    if (visible.empty())
        co_return std::nullopt;
    const Order order = visible.front();
    co_return order;
}

QCoro::Task<std::vector<Order>> FirestoreOrderRepository::ordersWhereEqual(QString field, QString value, QString failureLine)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    bool empty = false;
    auto reading = attempt(orderStoreQueryWhere(m_scope, field, value, &empty));
    const Attempt<std::vector<Order>> read = co_await reading;
    if (read.value && !empty) {
        const std::vector<Order> orders = *read.value;
        co_return orders;
    }
    if (read.failure)
        qDebug().noquote() << failureLine + orderStoreFailureText(read.failure);
    auto readingLocal = field == kOrderStoreSourceOfferId ? m_local->getOrdersBySourceOfferId(value)
                                                          : m_local->getOrdersByActiveSourceOfferId(value);
    const std::vector<Order> local = co_await readingLocal;
    co_return local;
}

QCoro::Task<std::vector<Order>> FirestoreOrderRepository::getOrdersBySourceOfferId(QString offerId)
{
    auto reading = ordersWhereEqual(kOrderStoreSourceOfferId, offerId, QStringLiteral("Firestore orders lookup failed: "));
    const std::vector<Order> orders = co_await reading;
    co_return orders;
}

QCoro::Task<std::vector<Order>> FirestoreOrderRepository::getOrdersByActiveSourceOfferId(QString offerId)
{
    auto reading = ordersWhereEqual(kOrderStoreActiveSourceOfferId, offerId, QStringLiteral("Firestore active-source orders lookup failed: "));
    const std::vector<Order> orders = co_await reading;
    co_return orders;
}

QCoro::Task<bool> FirestoreOrderRepository::hasLinkedOrderForOffer(QString offerId)
{
    auto reading = getOrdersBySourceOfferId(offerId);
    const std::vector<Order> orders = co_await reading;
    co_return !orders.empty();
}

QCoro::Task<void> FirestoreOrderRepository::saveOrder(Order order)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    auto writing = scope.database()->set(orderStoreDocumentPath(scope, order.id()), OrderStoreMapping::encodeOrder(order));
    co_await writing;
    m_local->storeOrder(order);
}

QCoro::Task<void> FirestoreOrderRepository::updateOrderFields(CloudMap patch, Order order, QString orderId)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    if (patch.isEmpty())
        co_return;
    const FirestorePathResolver scope = m_scope();
    std::vector<std::pair<QString, CloudValue>> fields;
    for (const CloudMap::Entry &entry : patch)
        fields.emplace_back(entry.first, entry.second);
    auto updating = scope.database()->update(orderStoreDocumentPath(scope, orderId), std::move(fields));
    co_await updating;
    m_local->storeOrder(order);
}

QCoro::Task<void> FirestoreOrderRepository::updateVisibleToUserIds(QString orderId, QStringList ids)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    CloudArray list;
    list.reserve(size_t(ids.size()));
    for (const QString &id : ids)
        list.emplace_back(id);
    auto updating = scope.database()->update(orderStoreDocumentPath(scope, orderId), {{QStringLiteral("visibleToUserIds"), CloudValue(list)}});
    co_await updating;
    auto updatingLocal = m_local->updateVisibleToUserIds(orderId, ids);
    co_await updatingLocal;
}

QCoro::Task<void> FirestoreOrderRepository::deleteOrder(QString orderId)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    auto removing = scope.database()->remove(orderStoreDocumentPath(scope, orderId));
    co_await removing;
    auto removingLocal = m_local->deleteOrder(orderId);
    co_await removingLocal;
}

QCoro::Task<std::int64_t> FirestoreOrderRepository::allocateWorkOrderNumber()
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    // The company's counter moves only in the commit of the approval that carries the number
    // (changeOrder); a number taken on its own would be one no order holds, and the access
    // rules refuse it.
    throw CloudException::failedPrecondition(QStringLiteral("work-order numbers are taken with the approval that carries them"));
}

QCoro::Task<void> FirestoreOrderRepository::storeFinancialRecord(FinancialRecord record) const
{
    const FinancialRecordSink sink = m_financialRecords ? m_financialRecords : FinancialRecordSink(&orderStoreRegistryFinancialRecord);
    auto saving = attempt(sink(std::move(record)));
    const Attempt<void> saved = co_await saving;
    // The cloud holds the record: a failed device copy is only a debug line.
    if (saved.failure)
        qDebug().noquote() << QStringLiteral("Error saving financial record locally: ") + failureText(saved.failure);
}

QCoro::Task<std::optional<Order>> FirestoreOrderRepository::changeOrder(QString orderId, bool needsWorkOrderNumber, OrderChangeBuilder build)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    const OrderStoreChangePaths paths{orderStoreDocumentPath(scope, orderId), scope.workOrderCounterDocument(),
                                      scope.financialRecordsCollection()};
    auto outcome = std::make_shared<OrderStoreChangeOutcome>();
    auto running = scope.database()->runTransaction([paths, needsWorkOrderNumber, build, outcome](CloudTransaction &transaction) {
        return orderStoreChangeInTransaction(transaction, paths, needsWorkOrderNumber, build, outcome);
    });
    co_await running;
    if (!outcome->change)
        co_return std::nullopt;
    const OrderChange change = *outcome->change;
    m_local->storeOrder(change.order);
    if (change.financialRecord) {
        auto saving = storeFinancialRecord(*change.financialRecord);
        co_await saving;
    }
    co_return change.order;
}

QCoro::Task<std::vector<Order>> FirestoreOrderRepository::createOrdersForOffer(QString offerId, OfferOrdersBuilder build)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    auto outcome = std::make_shared<OrderStoreCreateOutcome>();
    auto running = scope.database()->runTransaction([scope, offerId, build, outcome](CloudTransaction &transaction) {
        return orderStoreCreateInTransaction(transaction, scope, offerId, build, outcome);
    });
    co_await running;
    const std::vector<Order> created = outcome->created;
    for (const Order &order : created)
        m_local->storeOrder(order);
    co_return created;
}

} // namespace quorvalin
