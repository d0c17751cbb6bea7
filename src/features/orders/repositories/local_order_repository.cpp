#include "features/orders/repositories/local_order_repository.h"

#include "core/app/app_repository_registry.h"
#include "features/offers/repositories/company_bound_preference.h"
#include "features/orders/models/order_copy_with.h"
#include "features/orders/models/order_json.h"
#include "features/orders/repositories/financial_record_repository.h"
#include "features/orders/repositories/firestore_order_repository_queries.h"
#include "features/orders/repositories/order_repository_counters.h"
#include "features/offers/utils/order_visibility.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/failure_text.h"
#include "platform/preferences/preference_store.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>

namespace quorvalin {

namespace {

// One stored text: the "id" of its map when it has one, and the order when it reads.
struct LocalOrderEntry {
    std::optional<QString> id;
    std::optional<Order> order;
    QString failure;
};

std::optional<nlohmann::ordered_json> localOrderParse(const QString &text)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    return json;
}

// Only the "id" is needed to find an entry; reading all of it would refuse a damaged one.
std::optional<QString> localOrderIdOf(const QString &text)
{
    const std::optional<nlohmann::ordered_json> json = localOrderParse(text);
    if (!json)
        return std::nullopt;
    const auto id = json->find("id");
    if (id == json->end() || !id->is_string())
        return std::nullopt;
    return QString::fromStdString(id->get<std::string>());
}

LocalOrderEntry localOrderRead(const QString &text)
{
    LocalOrderEntry entry;
    const std::optional<nlohmann::ordered_json> json = localOrderParse(text);
    if (!json) {
        entry.failure = QStringLiteral("not a JSON map");
        return entry;
    }
    const auto id = json->find("id");
    if (id != json->end() && id->is_string())
        entry.id = QString::fromStdString(id->get<std::string>());
    try {
        entry.order = OrderJson::fromJson(CloudMap::fromJson(*json));
    } catch (const std::exception &error) {
        entry.failure = QString::fromStdString(error.what());
    }
    return entry;
}

void localOrderReportSkipped(const LocalOrderEntry &entry, int index)
{
    const QString name = entry.id ? *entry.id : QStringLiteral("entry %1").arg(index);
    qDebug().noquote() << QStringLiteral("Skipped a locally saved order that cannot be read: %1 (%2)").arg(name, entry.failure);
}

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
    : m_preferences(preferences), m_company(std::move(company)), m_financialRecords(std::move(financialRecords))
{
}

PreferenceStore &LocalOrderRepository::preferences() const
{
    return m_preferences ? *m_preferences : PreferenceStore::instance();
}

QStringList LocalOrderRepository::entries() const
{
    PreferenceStore &store = preferences();
    const std::optional<QString> company = m_company ? m_company() : CompanyBoundPreference::activeCompany();
    if (CompanyBoundPreference::claim(store, kPreferenceKey, kCompanyKey, company))
        qDebug().noquote() << "Cleared the orders saved locally for another company";
    return store.getStringList(kPreferenceKey).value_or(QStringList());
}

std::vector<Order> LocalOrderRepository::readAllOrders() const
{
    const QStringList texts = entries();
    std::vector<Order> orders;
    orders.reserve(size_t(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        LocalOrderEntry entry = localOrderRead(texts.at(i));
        if (entry.order)
            orders.push_back(std::move(*entry.order));
        else
            localOrderReportSkipped(entry, i);
    }
    return orders;
}

std::optional<Order> LocalOrderRepository::readById(const QString &orderId) const
{
    const QStringList texts = entries();
    for (int i = 0; i < texts.size(); ++i) {
        if (localOrderIdOf(texts.at(i)) != orderId)
            continue;
        LocalOrderEntry entry = localOrderRead(texts.at(i));
        if (!entry.order)
            localOrderReportSkipped(entry, i);
        return entry.order;
    }
    return std::nullopt;
}

void LocalOrderRepository::storeOrder(const Order &order) const
{
    try {
        QStringList texts = entries();
        const QString text = QString::fromStdString(OrderJson::toJson(order).toJson().dump());
        bool replaced = false;
        for (QString &stored : texts) {
            if (localOrderIdOf(stored) == order.id()) {
                stored = text;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            texts.prepend(text);
        preferences().setStringList(kPreferenceKey, texts);
        qDebug().noquote() << QStringLiteral("Order successfully saved locally: ") + order.id();
    } catch (...) {
        // The local copy follows the cloud; its failure must not turn a stored change into an error.
        qDebug().noquote() << QStringLiteral("Error saving order locally: ") + failureText(std::current_exception());
    }
}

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
    const FinancialRecordSink sink = m_financialRecords ? m_financialRecords : FinancialRecordSink(&localOrderRegistryFinancialRecord);
    auto saving = sink(std::move(record));
    co_await saving;
}

CloudListenerRegistration LocalOrderRepository::watchOrders(std::optional<AppUser> user, OrdersWatcher onOrders, WatchErrorHandler)
{
    auto live = std::make_shared<bool>(true);
    // Queued, so the list arrives after the caller holds its registration, as a cloud one does.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [preferences = m_preferences, company = m_company, user = std::move(user), live, onOrders = std::move(onOrders)] {
            if (!*live)
                return;
            *live = false;
            // The repository may be gone by now; a reader of the same store stands in.
            const LocalOrderRepository reader(preferences, company);
            std::vector<Order> orders;
            try {
                orders = user ? OrderVisibility::filterForViewer(reader.readAllOrders(), *user) : std::vector<Order>{};
            } catch (...) {
                qDebug().noquote() << QStringLiteral("Error getting saved orders locally: ") + failureText(std::current_exception());
            }
            onOrders(orders);
        },
        Qt::QueuedConnection);
    return CloudListenerRegistration([live] { *live = false; });
}

QCoro::Task<std::vector<Order>> LocalOrderRepository::getOrders(std::optional<AppUser> user)
{
    if (!user)
        co_return std::vector<Order>{};
    try {
        co_return OrderVisibility::filterForViewer(readAllOrders(), *user);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Error getting saved orders locally: ") + failureText(std::current_exception());
    }
    co_return std::vector<Order>{};
}

QCoro::Task<std::optional<Order>> LocalOrderRepository::getOrderById(QString orderId, std::optional<AppUser> viewer)
{
    if (!viewer)
        co_return std::nullopt;
    const std::vector<Order> visible =
        OrderVisibility::filterForViewer(ordersWhere([&orderId](const Order &order) { return order.id() == orderId; }), *viewer);
    if (visible.empty())
        co_return std::nullopt;
    const Order first = visible.front();
    co_return first;
}

QCoro::Task<std::vector<Order>> LocalOrderRepository::getOrdersBySourceOfferId(QString offerId)
{
    co_return FirestoreOrderRepositoryQueries::sortByUnitIndex(
        ordersWhere([&offerId](const Order &order) { return order.sourceOfferId() == offerId; }));
}

QCoro::Task<std::vector<Order>> LocalOrderRepository::getOrdersByActiveSourceOfferId(QString offerId)
{
    co_return FirestoreOrderRepositoryQueries::sortByUnitIndex(
        ordersWhere([&offerId](const Order &order) { return order.activeSourceOfferId() == offerId; }));
}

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

QCoro::Task<void> LocalOrderRepository::updateOrderFields(CloudMap, Order order, QString)
{
    storeOrder(order);
    co_return;
}

QCoro::Task<void> LocalOrderRepository::updateVisibleToUserIds(QString orderId, QStringList ids)
{
    const std::optional<Order> stored = readById(orderId);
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
        QStringList texts = entries();
        texts.removeIf([&orderId](const QString &text) { return localOrderIdOf(text) == orderId; });
        preferences().setStringList(kPreferenceKey, texts);
        qDebug().noquote() << QStringLiteral("Order successfully deleted locally: ") + orderId;
    } catch (...) {
        // As with saves: the cloud's deletion stands whatever happens to the copy.
        qDebug().noquote() << QStringLiteral("Error deleting order locally: ") + failureText(std::current_exception());
    }
    co_return;
}

CloudListenerRegistration LocalOrderRepository::watchOrdersForAssemblyPlan(std::optional<AppUser> user, OrdersWatcher onOrders,
                                                                           WatchErrorHandler onError)
{
    auto live = std::make_shared<bool>(true);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [preferences = m_preferences, company = m_company, user = std::move(user), live, onOrders = std::move(onOrders),
         onError = std::move(onError)] {
            if (!*live)
                return;
            *live = false;
            const LocalOrderRepository reader(preferences, company);
            std::vector<Order> orders;
            try {
                if (user)
                    orders = reader.ordersWhere([](const Order &order) { return order.plannedAssemblyDate().has_value(); });
            } catch (...) {
                if (onError)
                    onError(std::current_exception());
                return;
            }
            onOrders(orders);
        },
        Qt::QueuedConnection);
    return CloudListenerRegistration([live] { *live = false; });
}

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
    if (needsWorkOrderNumber && !stored->workOrderNumber())
        number = preferences().getInt(kCounterKey).value_or(OrderRepositoryCounters::kNumberBeforeFirstWorkOrder) + 1;
    const std::optional<OrderChange> change = build(*stored, number);
    if (!change)
        co_return std::nullopt;
    if (number)
        preferences().setInt(kCounterKey, *number);
    storeOrder(change->order);
    const Order written = change->order;
    if (change->financialRecord) {
        auto saving = storeFinancialRecord(*change->financialRecord);
        co_await saving;
    }
    co_return written;
}

QCoro::Task<std::vector<Order>> LocalOrderRepository::createOrdersForOffer(QString offerId, OfferOrdersBuilder build)
{
    const std::vector<Order> stored = FirestoreOrderRepositoryQueries::mergeOrdersOfOffer(
        FirestoreOrderRepositoryQueries::sortByUnitIndex(ordersWhere([&offerId](const Order &order) { return order.sourceOfferId() == offerId; })),
        FirestoreOrderRepositoryQueries::sortByUnitIndex(
            ordersWhere([&offerId](const Order &order) { return order.activeSourceOfferId() == offerId; })));
    const std::vector<Order> created = build(stored);
    for (const Order &order : created)
        storeOrder(order);
    co_return created;
}

} // namespace quorvalin
