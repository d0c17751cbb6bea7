#include "features/orders/controllers/orders_list_controller.h"
#include "features/orders/repositories/order_repository.h"
#include "features/orders/services/orders_list_preferences_service.h"
#include "features/orders/utils/order_list_filter.h"
#include "features/orders/utils/order_list_mosaro_date_grouping.h"
#include "features/orders/utils/order_search_filter.h"
#include "support/list_bench_support.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace quorvalin;

namespace {

// Orders 2.5 hours apart, newest first, 40 customers, 12 creators; a fifth cancelled, a tenth
// on hold, the approved ones with three stages in every state of progress.
std::vector<Order> benchOrders(int count)
{
    const QStringList stages{QStringLiteral("Kesim"), QStringLiteral("Kaynak"), QStringLiteral("Montaj")};
    const QDateTime newest(QDate(2026, 12, 16), QTime(17, 0));
    std::vector<Order> orders;
    orders.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Order::Fields fields;
        ListBench::fillCommonFields(fields, i);
        fields.id = QStringLiteral("order-%1").arg(i);
        fields.createdAt = LocalDateTime::fromQDateTime(newest.addSecs(-qint64(i) * 9000));
        fields.sourceOfferId = QStringLiteral("offer-%1").arg(i / 2);
        fields.sourceOfferNumber = QString::number(1700000000 + i, 16).toUpper();
        fields.specialNotes = QStringLiteral("Merdiven ve menhol dahil");
        fields.status = i % 5 == 0 ? OrderStatus::cancelled : (i % 5 == 1 ? OrderStatus::pendingApproval : OrderStatus::approved);
        fields.isOnHold = i % 10 == 3;
        if (fields.status == OrderStatus::approved) {
            fields.workOrderNumber = 3000 + i;
            fields.productionStageSnapshot = stages;
            for (int done = 0; done < i % 4; ++done) {
                OrderProductionStageEntry::Fields entry;
                entry.stageLabel = stages.at(done);
                entry.enteredAt = fields.createdAt;
                fields.completedProductionStages.push_back(OrderProductionStageEntry(std::move(entry)));
            }
        }
        orders.push_back(Order(std::move(fields)));
    }
    return orders;
}

// Only the watch is asked for.
class BenchOrderRepository final : public OrderRepository {
public:
    ListBench::HeldList<Order> held;

    CloudListenerRegistration watchOrders(std::optional<AppUser>, OrdersWatcher onOrders, WatchErrorHandler) override
    {
        return held.watch(std::move(onOrders));
    }
    QCoro::Task<std::vector<Order>> getOrders(std::optional<AppUser>) override
    {
        const std::vector<Order> listed = held.records;
        co_return listed;
    }
    QCoro::Task<std::optional<Order>> getOrderById(QString, std::optional<AppUser>) override { co_return std::nullopt; }
    QCoro::Task<std::vector<Order>> getOrdersBySourceOfferId(QString) override { co_return std::vector<Order>{}; }
    QCoro::Task<std::vector<Order>> getOrdersByActiveSourceOfferId(QString) override { co_return std::vector<Order>{}; }
    QCoro::Task<bool> hasLinkedOrderForOffer(QString) override { co_return false; }
    QCoro::Task<void> saveOrder(Order) override { co_return; }
    QCoro::Task<void> updateOrderFields(CloudMap, Order, QString) override { co_return; }
    QCoro::Task<void> updateVisibleToUserIds(QString, QStringList) override { co_return; }
    QCoro::Task<void> deleteOrder(QString) override { co_return; }
    CloudListenerRegistration watchOrdersForAssemblyPlan(std::optional<AppUser>, OrdersWatcher, WatchErrorHandler) override { return {}; }
    QCoro::Task<std::int64_t> allocateWorkOrderNumber() override { co_return std::int64_t(3000); }
    QCoro::Task<std::optional<Order>> changeOrder(QString, bool, OrderChangeBuilder) override { co_return std::nullopt; }
    QCoro::Task<std::vector<Order>> createOrdersForOffer(QString, OfferOrdersBuilder) override { co_return std::vector<Order>{}; }
};

struct BenchOrdersList : ListBench::Fixture<OrdersListController, BenchOrderRepository, OrdersListPreferencesService> {
    explicit BenchOrdersList(int count)
    {
        repository.held.records = benchOrders(count);
        OrdersListController::Dependencies dependencies;
        dependencies.orderRepository = [this] { return &repository; };
        dependencies.orderRevisionRepository = [] { return nullptr; };
        dependencies.publishActiveOrderOfferIds = [](QSet<QString>) {};
        start(std::move(dependencies));
    }
};

// The status rules over every order with two statuses selected.
void BM_OrdersStatusFilter(benchmark::State &state)
{
    const std::vector<Order> orders = benchOrders(int(state.range(0)));
    const auto selection = OrderListStatusFilterSelection::of({OrderListStatusFilter::OnHold, OrderListStatusFilter::InProduction});
    for (auto _ : state) {
        int kept = 0;
        for (const Order &order : orders)
            kept += OrderListFilter::matchesSelection(order, selection) ? 1 : 0;
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_OrdersStatusFilter)->Apply(ListBench::sizes);

// The search over every order without prepared texts (the first keystroke after a delivery).
void BM_OrdersSearchUnprepared(benchmark::State &state)
{
    const std::vector<Order> orders = benchOrders(int(state.range(0)));
    for (auto _ : state) {
        int kept = 0;
        for (const Order &order : orders)
            kept += OrderSearchFilter::matches(order, QStringLiteral("ışık 1")) ? 1 : 0;
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_OrdersSearchUnprepared)->Apply(ListBench::sizes);

// filteredOrders with a search and a status selection, as a keystroke asks for it.
void BM_OrdersListFilteredOrdersWithSearchAndStatus(benchmark::State &state)
{
    BenchOrdersList list(int(state.range(0)));
    list.controller->setStatusFilterSelection(OrderListStatusFilterSelection::of({OrderListStatusFilter::PendingApproval, OrderListStatusFilter::InProduction}));
    list.controller->setSearchQuery(QStringLiteral("ışık 1"));
    for (auto _ : state)
        benchmark::DoNotOptimize(list.controller->filteredOrders());
}
BENCHMARK(BM_OrdersListFilteredOrdersWithSearchAndStatus)->Apply(ListBench::sizes);

// A keystroke in the search field: filter, date groups and the row model moved to the result.
void BM_OrdersListSearchKeystrokeRows(benchmark::State &state)
{
    BenchOrdersList list(int(state.range(0)));
    ListBench::typeInSearch(state, *list.controller);
}
BENCHMARK(BM_OrdersListSearchKeystrokeRows)->Apply(ListBench::sizes);

// The date groups of every order: sorted for display and labelled.
void BM_OrdersDateGroups(benchmark::State &state)
{
    const std::vector<Order> orders = benchOrders(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(OrderListMosaroDateGrouping::groupsFor(QStringLiteral("tr"), orders));
}
BENCHMARK(BM_OrdersDateGroups)->Apply(ListBench::sizes);

// The list's rows of every order: filtered, sorted, labelled, grouped and moved into the model.
void BM_OrdersListRows(benchmark::State &state)
{
    BenchOrdersList list(int(state.range(0)));
    ListBench::rebuildAllRows(state, *list.controller);
}
BENCHMARK(BM_OrdersListRows)->Apply(ListBench::sizes);

// The UI-thread step of a watch delivery while the list loads: the whole list taken, the
// offers list's ids published and the rows rebuilt.
void BM_OrdersListDelivery(benchmark::State &state)
{
    BenchOrdersList list(int(state.range(0)));
    ListBench::deliverOneChangeAtATime(state, list.repository.held);
}
BENCHMARK(BM_OrdersListDelivery)->Apply(ListBench::sizes);

// The first delivery while the list loads: nothing held before it.
void BM_OrdersListFirstDelivery(benchmark::State &state)
{
    BenchOrdersList list(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        list.controller->prepareForReload();
        state.ResumeTiming();
        list.repository.held.watcher(list.repository.held.records);
    }
}
BENCHMARK(BM_OrdersListFirstDelivery)->Apply(ListBench::sizes);

} // namespace
