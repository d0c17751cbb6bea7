/*
 * Keeps orders in the cloud and repeats successful writes into the local copy. One-shot calls pass
 * the connectivity guard outside attempt, so its failure is never answered from the local copy,
 * while a failed read after it is. Writes let the cloud's failure through and touch the local copy
 * only afterwards. Changes that depend on what the cloud holds run as transactions, which hand
 * their result back through a shared outcome. The live watches are built from a planner, a decoder
 * and a reporter for documents that do not decode.
 */
#include "features/orders/repositories/firestore_order_repository.h"

#include "core/app/app_repository_registry.h"
#include "core/firebase/cloud_record_watch.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/offers/utils/order_visibility.h"
#include "features/orders/repositories/financial_record_repository.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/orders/repositories/firestore_order_repository_queries.h"
#include "features/orders/repositories/firestore_order_repository_transactions.h"
#include "features/orders/repositories/order_repository_counters.h"
#include "platform/cloud/cloud_database.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>

#include <exception>

namespace quorvalin {

namespace {

namespace OrderStoreQueries = FirestoreOrderRepositoryQueries;
namespace OrderStoreMapping = FirestoreOrderRepositoryMapping;
namespace OrderStoreTransactions = FirestoreOrderRepositoryTransactions;

const QString kOrderStoreCreatedAt = QStringLiteral("createdAt");
const QString kOrderStoreSourceOfferId = QStringLiteral("sourceOfferId");
const QString kOrderStoreActiveSourceOfferId = QStringLiteral("activeSourceOfferId");

// "<code> <message>" of a cloud failure, else the failure's text.
QString orderStoreFailureText(const std::exception_ptr &failure)
{
    // Rethrowing is how the type behind an exception_ptr is found out. The pointer must not be
    // null, so callers come here only once a read has failed.
    try {
        std::rethrow_exception(failure);
    } catch (const CloudException &error) {
        return error.code() + QLatin1Char(' ') + error.message();
    } catch (...) {
        return failureText(failure);
    }
}

// Tells getOrders which log line to write; a cloud failure and an unexpected one both end in the
// local copy.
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

// The watches ------------------------------------------------------------------------------

using OrderStoreWatch = CloudRecordWatch<Order>;

// Reports for the assembly plan's watch, in place of the reporter the order list uses, so the log
// shows which of the two left the document out.
void orderStoreReportPlanSkip(const OrderStoreQueries::DecodedOrderDocument &decoded)
{
    qDebug().noquote() << QStringLiteral("Assembly plan order map failed (") + decoded.id + QStringLiteral("): ") + decoded.failure
                              + QLatin1Char('\n') + QStringLiteral("(no stack trace)");
}

// See-all users: one query by "createdAt". Others: the created-by query joined with the
// shared-with query, or the shared-with query alone without an owner id. The viewer's filter on
// every list.
OrderStoreWatch::Planner orderStoreListPlanner(std::optional<AppUser> user)
{
    // Without a user there is nothing to plan: the watch gets an empty function instead of a
    // query.
    if (!user)
        return {};
    // The planner outlives this call, so it holds its own copy of the user. That user stays fixed
    // for the life of the watch, while the scope is handed in each time a plan is made.
    return [user = *user](const FirestorePathResolver &scope) {
        const CloudQuery collection(scope.ordersCollection());
        // Both kinds of plan below use this function. A null shared list means there is no second
        // query to join, and the primary list is filtered alone.
        const OrderStoreWatch::Compose visible = [user](const std::vector<Order> &primary, const std::vector<Order> *shared) {
            if (!shared)
                return OrderVisibility::filterForViewer(primary, user);
            return OrderVisibility::filterForViewer(OrderStoreQueries::combineOrderSnapshots(primary, *shared), user);
        };
        if (OrderVisibility::canViewAllOrders(user))
            return OrderStoreWatch::Plan{collection.orderBy(kOrderStoreCreatedAt, true), std::nullopt, visible};
        return OrderStoreWatch::createdOrSharedPlan(collection, OfferOwnerIdentity::currentOwnerId(user), user.id(), visible);
    };
}

// Every signed-in user plans with every order that has a date: no viewer's filter.
OrderStoreWatch::Planner orderStoreAssemblyPlanPlanner(const std::optional<AppUser> &user)
{
    if (!user)
        return {};
    return [](const FirestorePathResolver &scope) {
        const QString date = QStringLiteral("plannedAssemblyDate");
        // The filter keeps undated orders out of the query, so the plan needs no check of its own.
        // The second list is ignored because this plan has no second query.
        return OrderStoreWatch::Plan{
            CloudQuery(scope.ordersCollection()).where(date, CloudFilterOperator::NotNull, CloudValue()).orderBy(date), std::nullopt,
            [](const std::vector<Order> &primary, const std::vector<Order> *) { return primary; }};
    };
}

// One-shot reads ---------------------------------------------------------------------------

QCoro::Task<std::optional<Order>> orderStoreReadOne(FirestoreOrderRepository::ScopeResolver resolve, QString orderId, bool *exists)
{
    // Resolved inside the coroutine, so a failure to find the tenant is caught by the caller's
    // attempt and counts as a failed read.
    const FirestorePathResolver scope = resolve();
    auto reading = scope.database()->get(OrderStoreMapping::documentPath(scope, orderId));
    const CloudDocumentSnapshot document = co_await reading;
    *exists = document.exists;
    // The result is empty only for a missing document. The flag is set before decoding, so a
    // document that exists but does not decode leaves it true and throws.
    if (!document.exists)
        co_return std::nullopt;
    co_return OrderStoreMapping::mapOrderDocument(document);
}

// The flag tells "nothing matched" from "nothing was readable". If two documents match and neither
// decodes, the list is empty but the flag is false, and ordersWhereEqual returns the empty list
// without asking the local copy.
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

// The default sink. It looks the store up when a record arrives, not when the repository is built,
// and calls saveLocalCopy because the transaction has already written the record to the cloud.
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

// An empty sink is kept as it is; storeFinancialRecord puts the registry's in its place when a
// record has to be stored.
FirestoreOrderRepository::FirestoreOrderRepository(std::shared_ptr<LocalOrderRepository> local, ScopeResolver scope,
                                                   FinancialRecordSink financialRecords)
    : m_local(std::move(local)), m_scope(std::move(scope)), m_financialRecords(std::move(financialRecords))
{
}

CloudListenerRegistration FirestoreOrderRepository::watchOrders(std::optional<AppUser> user, OrdersWatcher onOrders, WatchErrorHandler onError)
{
    // Orders are decoded again at every snapshot, and an unreadable one named every time.
    OrderStoreWatch::Setup setup{m_scope, orderStoreListPlanner(std::move(user)), &OrderStoreQueries::decodeDocument,
                                 &OrderStoreQueries::reportUnreadable, OrderStoreWatch::Cache::Reuse::DecodeEverySnapshot};
    return OrderStoreWatch::start(std::move(setup), std::move(onOrders), std::move(onError));
}

CloudListenerRegistration FirestoreOrderRepository::watchOrdersForAssemblyPlan(std::optional<AppUser> user, OrdersWatcher onOrders,
                                                                               WatchErrorHandler onError)
{
    OrderStoreWatch::Setup setup{m_scope, orderStoreAssemblyPlanPlanner(user), &OrderStoreQueries::decodeDocument, &orderStoreReportPlanSkip,
                                 OrderStoreWatch::Cache::Reuse::DecodeEverySnapshot};
    return OrderStoreWatch::start(std::move(setup), std::move(onOrders), std::move(onError));
}

QCoro::Task<std::vector<Order>> FirestoreOrderRepository::readForUser(std::optional<AppUser> user)
{
    const FirestorePathResolver scope = m_scope();
    // Users who may not see all orders never send the query for the whole collection; their
    // narrower answer is filtered again before it is returned.
    if (user && !OrderVisibility::canViewAllOrders(*user)) {
        auto querying = OrderStoreQueries::queryOrdersForRegularUser(scope, *user);
        const std::vector<Order> orders = co_await querying;
        co_return OrderVisibility::filterForViewer(orders, *user);
    }
    // No user means no orders and no query. From here on the user is known to be set and to see
    // all orders.
    if (!user)
        co_return std::vector<Order>{};
    // Orders by the stored "createdAt". Firestore sorts texts and timestamps apart, which is why
    // encodeOrder turns the date texts into timestamps.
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
    // The query and the decoding both run inside attempt, so a failure of either leads to the
    // local copy below. The guard above stays outside it.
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
    // The flag lives in this coroutine's frame, which stays alive while the read is suspended, so
    // the pointer handed over stays valid.
    bool exists = false;
    auto reading = attempt(orderStoreReadOne(m_scope, orderId, &exists));
    const Attempt<std::optional<Order>> read = co_await reading;
    if (read.failure)
        qDebug().noquote() << QStringLiteral("Firestore order lookup failed: ") + orderStoreFailureText(read.failure);
    // Three cases go to the local copy: the read failed, the document did not decode, or the cloud
    // has no such order. An order the cloud does hold is never looked up locally, even when the
    // viewer may not see it.
    if (read.failure || !exists) {
        auto readingLocal = m_local->getOrderById(orderId, viewer);
        const std::optional<Order> local = co_await readingLocal;
        co_return local;
    }
    // An order found in the cloud is not shown without a viewer. The local lookup above gets the
    // empty viewer passed on instead.
    if (!viewer || !*read.value)
        co_return std::nullopt;
    // The one order goes through the same filter as the lists, so an id cannot open an order that
    // the viewer's list would hide.
    const std::vector<Order> visible = OrderVisibility::filterForViewer({**read.value}, *viewer);
    if (visible.empty())
        co_return std::nullopt;
    const Order order = visible.front();
    co_return order;
}

// Answers both offer lookups. Unlike getOrders, it also turns to the local copy when the query
// matched nothing; only a failure writes the log line. No viewer's filter is applied to the
// result.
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
    // Chooses the local lookup by field name. Whatever is not "sourceOfferId" is taken for
    // "activeSourceOfferId", so a third field would need its own branch here.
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

// Inherits the fallback of the lookup: if the cloud matches no order and the local copy holds one
// for the offer, the answer is true.
QCoro::Task<bool> FirestoreOrderRepository::hasLinkedOrderForOffer(QString offerId)
{
    auto reading = getOrdersBySourceOfferId(offerId);
    const std::vector<Order> orders = co_await reading;
    co_return !orders.empty();
}

// Stores the local copy only after the cloud write has returned; if that write throws, the device
// keeps the order it had.
QCoro::Task<void> FirestoreOrderRepository::saveOrder(Order order)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    auto writing = scope.database()->set(OrderStoreMapping::documentPath(scope, order.id()), OrderStoreMapping::encodeOrder(order));
    co_await writing;
    m_local->storeOrder(order);
}

// The cloud gets the patch at orderId, the local copy the whole order. They agree only when order
// already carries the patch and has that same id.
QCoro::Task<void> FirestoreOrderRepository::updateOrderFields(CloudMap patch, Order order, QString orderId)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    // With nothing to change, neither store is written, so differences in order itself are not
    // kept either. The guard has been passed by then and can still fail the call.
    if (patch.isEmpty())
        co_return;
    const FirestorePathResolver scope = m_scope();
    std::vector<std::pair<QString, CloudValue>> fields;
    for (const CloudMap::Entry &entry : patch)
        fields.emplace_back(entry.first, entry.second);
    auto updating = scope.database()->update(OrderStoreMapping::documentPath(scope, orderId), std::move(fields));
    co_await updating;
    m_local->storeOrder(order);
}

QCoro::Task<void> FirestoreOrderRepository::updateVisibleToUserIds(QString orderId, QStringList ids)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    // The list replaces the stored one instead of being merged: after two ids, a call with only
    // the second leaves just that one, and an empty list clears the field.
    CloudArray list;
    list.reserve(size_t(ids.size()));
    for (const QString &id : ids)
        list.emplace_back(id);
    auto updating = scope.database()->update(OrderStoreMapping::documentPath(scope, orderId), {{QStringLiteral("visibleToUserIds"), CloudValue(list)}});
    co_await updating;
    auto updatingLocal = m_local->updateVisibleToUserIds(orderId, ids);
    co_await updatingLocal;
}

QCoro::Task<void> FirestoreOrderRepository::deleteOrder(QString orderId)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    // The cloud goes first: if the removal fails, the local order is still there.
    const FirestorePathResolver scope = m_scope();
    auto removing = scope.database()->remove(OrderStoreMapping::documentPath(scope, orderId));
    co_await removing;
    auto removingLocal = m_local->deleteOrder(orderId);
    co_await removingLocal;
}

// Awaiting the guard first means that a lost connection is reported as such, and the refusal below
// comes only when the guard passes. Both reach the caller when the task is awaited.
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
    // The chosen sink is held in this coroutine's frame until the save has ended, so a callable
    // with captures stays alive while its task runs.
    const FinancialRecordSink sink = m_financialRecords ? m_financialRecords : FinancialRecordSink(&orderStoreRegistryFinancialRecord);
    auto saving = attempt(sink(std::move(record)));
    const Attempt<void> saved = co_await saving;
    // The cloud holds the record: a failed device copy is only a debug line.
    if (saved.failure)
        qDebug().noquote() << QStringLiteral("Error saving financial record locally: ") + failureText(saved.failure);
}

// Runs build inside a cloud transaction, then repeats the committed result locally: the order
// first, then its financial record if there is one. An empty result means the transaction made no
// change, and nothing is stored.
QCoro::Task<std::optional<Order>> FirestoreOrderRepository::changeOrder(QString orderId, bool needsWorkOrderNumber, OrderChangeBuilder build)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    const OrderStoreTransactions::ChangePaths paths = OrderStoreTransactions::changePaths(scope, orderId);
    // Shared between this coroutine and the transaction's function, which has no other way to
    // return the change. It may be read only after the transaction has been awaited.
    auto outcome = std::make_shared<OrderStoreTransactions::ChangeOutcome>();
    // Firestore may run a transaction's function again when a document it read has changed
    // meanwhile, so build must bear being called more than once. The local writes stay outside for
    // the same reason.
    auto running = scope.database()->runTransaction([paths, needsWorkOrderNumber, build, outcome](CloudTransaction &transaction) {
        return OrderStoreTransactions::changeOrder(transaction, paths, needsWorkOrderNumber, build, outcome);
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

// Creates an offer's orders in one transaction, so they are committed together or not at all. The
// local copies follow one by one after the commit; if none were created, the loop does nothing and
// the list is empty.
QCoro::Task<std::vector<Order>> FirestoreOrderRepository::createOrdersForOffer(QString offerId, OfferOrdersBuilder build)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    auto outcome = std::make_shared<OrderStoreTransactions::CreateOutcome>();
    auto running = scope.database()->runTransaction([scope, offerId, build, outcome](CloudTransaction &transaction) {
        return OrderStoreTransactions::createOrdersForOffer(transaction, scope, offerId, build, outcome);
    });
    co_await running;
    const std::vector<Order> created = outcome->created;
    for (const Order &order : created)
        m_local->storeOrder(order);
    co_return created;
}

} // namespace quorvalin
