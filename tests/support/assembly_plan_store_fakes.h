#pragma once

#include "features/assembly_plan/repositories/assembly_reservation_repository.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"
#include "platform/cloud/cloud_exception.h"
#include "support/live_list_fakes.h"
#include "support/order_record_samples.h"
#include "support/stub_order_repository.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The plan's order and reservation stores, without a test framework: the controller's unit
// tests and the QML flows share them.

namespace quorvalin::test {

// The order store the plan sees: planned-order watches the test drives, stored orders that
// changeOrder reads and builds on, and the patches each change wrote.
class PlanOrderStore : public StubOrderRepository {
public:
    struct Change {
        QString orderId;
        QStringList patchKeys;
    };

    std::map<QString, Order> stored;
    std::vector<Change> changes;
    int watchesStarted = 0;
    // Thrown by the next watch start instead of starting it.
    std::exception_ptr watchStartFailure;
    // The first list each new watch delivers on the next event-loop turn; none delivers nothing.
    std::optional<std::vector<Order>> firstList = std::vector<Order>{};
    // getOrders answers these, or fails with readFailure.
    std::vector<Order> visibleOrders;
    std::exception_ptr readFailure;
    // changeOrder fails with this from the given write on (0: the first), once.
    std::exception_ptr writeFailure;
    int writeFailureAt = 0;
    // Holds every changeOrder until opened.
    ReadGate writeGate;

    void store(const Order &order) { stored.insert_or_assign(order.id(), order); }
    std::optional<Order> storedOrder(const QString &id) const
    {
        const auto found = stored.find(id);
        return found == stored.end() ? std::nullopt : std::optional<Order>(found->second);
    }

    CloudListenerRegistration watchOrdersForAssemblyPlan(std::optional<AppUser>, OrdersWatcher onOrders, WatchErrorHandler onError) override
    {
        ++watchesStarted;
        if (watchStartFailure)
            std::rethrow_exception(std::exchange(watchStartFailure, nullptr));
        return m_watches.start(std::move(onOrders), std::move(onError), firstList);
    }
    void deliver(const std::vector<Order> &orders) { m_watches.deliver(orders); }
    void fail(std::exception_ptr failure) { m_watches.fail(std::move(failure)); }
    int activeWatches() const { return m_watches.active(); }

    QCoro::Task<std::vector<Order>> getOrders(std::optional<AppUser>) override
    {
        if (readFailure)
            std::rethrow_exception(readFailure);
        const std::vector<Order> listed = visibleOrders;
        co_return listed;
    }
    QCoro::Task<std::optional<Order>> getOrderById(QString orderId, std::optional<AppUser> viewer) override
    {
        if (!viewer)
            co_return std::nullopt;
        const std::optional<Order> found = storedOrder(orderId);
        co_return found;
    }
    QCoro::Task<std::optional<Order>> changeOrder(QString orderId, bool, OrderChangeBuilder build) override
    {
        auto passing = writeGate.pass();
        co_await passing;
        if (writeFailure && int(changes.size()) >= writeFailureAt)
            std::rethrow_exception(std::exchange(writeFailure, nullptr));
        const std::optional<Order> current = storedOrder(orderId);
        if (!current)
            throw CloudException::notFound(orderId);
        const std::optional<OrderChange> change = build(*current, std::nullopt);
        if (!change)
            co_return std::nullopt;
        changes.push_back(Change{orderId, change->patch ? change->patch->keys() : QStringList()});
        store(change->order);
        const Order written = change->order;
        co_return written;
    }

private:
    FakeWatches<std::vector<Order>> m_watches;
};

// The reservation store the plan sees: range watches the test drives, and every save and delete.
class PlanReservationStore : public AssemblyReservationRepository {
public:
    std::vector<std::pair<QString, QString>> ranges;
    std::vector<AssemblyReservation> saved;
    std::vector<QString> deleted;
    std::optional<std::vector<AssemblyReservation>> firstList = std::vector<AssemblyReservation>{};
    std::exception_ptr saveFailure;
    // Thrown by the next watch start instead of starting it.
    std::exception_ptr watchStartFailure;
    // Holds every save and delete until opened.
    ReadGate writeGate;

    CloudListenerRegistration watchReservationsInRange(QString startKey, QString endKey, ReservationsWatcher onReservations,
                                                       WatchErrorHandler onError) override
    {
        ranges.emplace_back(startKey, endKey);
        if (watchStartFailure)
            std::rethrow_exception(std::exchange(watchStartFailure, nullptr));
        return m_watches.start(std::move(onReservations), std::move(onError), firstList);
    }
    QCoro::Task<void> saveReservation(AssemblyReservation reservation) override
    {
        auto passing = writeGate.pass();
        co_await passing;
        if (saveFailure)
            std::rethrow_exception(saveFailure);
        saved.push_back(reservation);
        co_return;
    }
    QCoro::Task<void> deleteReservation(QString id) override
    {
        auto passing = writeGate.pass();
        co_await passing;
        deleted.push_back(id);
        co_return;
    }

    void deliver(const std::vector<AssemblyReservation> &reservations) { m_watches.deliver(reservations); }
    void fail(std::exception_ptr failure) { m_watches.fail(std::move(failure)); }
    int activeWatches() const { return m_watches.active(); }

private:
    FakeWatches<std::vector<AssemblyReservation>> m_watches;
};

// An approved order planned on the keys (the first is the anchor), with its place in the day.
inline Order plannedOrder(const QString &id, const QStringList &keys, std::optional<LocalDateTime> sortAt = std::nullopt)
{
    Order::Fields f = newOrderFields();
    f.id = id;
    f.status = OrderStatus::approved;
    if (!keys.isEmpty()) {
        f.plannedAssemblyDate = AssemblyPlanDateCodec::storageUtcFromDateKey(keys.first());
        f.plannedAssemblyDateKeys = keys.size() > 1 ? keys : QStringList();
        f.plannedAssemblyDateAssignedAt = sortAt;
        f.assemblyPlanSortAt = sortAt;
    }
    return Order(f);
}

inline AssemblyReservation planReservation(const QString &id, const QStringList &keys, AssemblyReservationType type,
                                           std::optional<LocalDateTime> sortAt = std::nullopt)
{
    AssemblyReservation::Fields f;
    f.id = id;
    f.reservationDate = keys.value(0);
    f.reservationDateKeys = keys.size() > 1 ? keys : QStringList();
    f.type = type;
    f.sortAt = sortAt;
    f.createdByUserId = QStringLiteral("u1");
    f.createdAt = LocalDateTime(2025, 2, 1, 8, 0, 0, 0, 0, true);
    f.updatedAt = f.createdAt;
    return AssemblyReservation(f);
}

inline AppUser planUser(const QString &id, const AppUserChanges &changes)
{
    return AppUser(id, QStringLiteral("Plan ") + id, id + QStringLiteral("@firma.test")).copyWith(changes);
}

} // namespace quorvalin::test
