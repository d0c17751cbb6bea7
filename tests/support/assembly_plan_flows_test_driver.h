#pragma once

#include "features/assembly_plan/controllers/assembly_plan_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "support/assembly_plan_store_fakes.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace quorvalin::test {

// QuorvalinTest.AssemblyPlanFlowsTestDriver: the process-wide plan controller over fake order and
// reservation stores, for the page's taps to run through the real dialogs and form down to the
// stores. The signed-in user is AuthController's; the company is "c1". The stores answer what
// the test gives them and record every write; their watches deliver only when the test says.
class AssemblyPlanFlowsTestDriver : public QObject {
    Q_OBJECT

public:
    // Once, before QML first reads the plan singleton: the engine keeps the instance it got.
    Q_INVOKABLE void install()
    {
        if (m_installed)
            return;
        m_installed = true;
        AssemblyPlanController::Dependencies d;
        d.orderRepository = [this] { return &m_orders; };
        d.reservationRepository = [this] { return &m_reservations; };
        d.currentUser = [] { return AuthController::instance().currentUser(); };
        d.companyId = [] { return std::optional<QString>(QStringLiteral("c1")); };
        d.ownerId = [](const std::optional<AppUser> &u) { return u ? std::optional<QString>(u->id()) : std::nullopt; };
        d.newId = [this] { return QStringLiteral("new-id-%1").arg(++m_idsMade); };
        d.openDetail = [](QQuickItem *, Order, std::function<void(const Order &)>) -> QCoro::Task<void> { co_return; };
        d.clearPlannedAssemblyDate = [this](Order order) -> QCoro::Task<std::optional<Order>> {
            m_cleared.append(order.id());
            Order::Fields f = order.fields();
            f.plannedAssemblyDate = std::nullopt;
            f.plannedAssemblyDateKeys = {};
            f.plannedAssemblyDateAssignedAt = std::nullopt;
            f.assemblyPlanSortAt = std::nullopt;
            const std::optional<Order> cleared = Order(std::move(f));
            co_return cleared;
        };
        AssemblyPlanController::replaceInstanceForTests(std::make_unique<AssemblyPlanController>(std::move(d)));
    }

    // Forgets the recorded writes and lets held writes through.
    Q_INVOKABLE void reset()
    {
        m_reservations.writeGate.open();
        m_reservations.saved.clear();
        m_reservations.deleted.clear();
        m_orders.changes.clear();
        m_cleared.clear();
    }

    // What the watches deliver next: an approved order "o-1" (work order 1042) planned on the
    // day, and a placeholder "r-1" for "Kuzey İnşaat" on the same day.
    Q_INVOKABLE void deliverDay(const QString &dateKey)
    {
        Order::Fields f = plannedOrder(QStringLiteral("o-1"), {dateKey}).fields();
        f.workOrderNumber = 1042;
        f.customerTitle = QStringLiteral("Ege Su Yapı");
        const Order order(std::move(f));
        m_orders.store(order);
        m_shownOrders = {order};
        AssemblyReservation::Fields r = planReservation(QStringLiteral("r-1"), {dateKey}, AssemblyReservationType::Placeholder).fields();
        r.customerName = QStringLiteral("Kuzey İnşaat");
        m_shownReservations = {AssemblyReservation(std::move(r))};
        m_orders.firstList = m_shownOrders;
        m_reservations.firstList = m_shownReservations;
        m_orders.deliver(m_shownOrders);
        m_reservations.deliver(m_shownReservations);
    }

    // The reservation watch delivers the list as the cloud holds it after the recorded saves
    // and deletes.
    Q_INVOKABLE void deliverReservationWrites()
    {
        for (const AssemblyReservation &saved : m_reservations.saved) {
            std::erase_if(m_shownReservations, [&](const AssemblyReservation &r) { return r.id() == saved.id(); });
            m_shownReservations.push_back(saved);
        }
        for (const QString &id : m_reservations.deleted)
            std::erase_if(m_shownReservations, [&](const AssemblyReservation &r) { return r.id() == id; });
        m_reservations.deliver(m_shownReservations);
    }

    // Holds every reservation save and delete until released.
    Q_INVOKABLE void holdReservationWrites() { m_reservations.writeGate.close(); }
    Q_INVOKABLE void releaseReservationWrites() { m_reservations.writeGate.open(); }

    Q_INVOKABLE QStringList deletedReservationIds() const { return QStringList(m_reservations.deleted.begin(), m_reservations.deleted.end()); }
    Q_INVOKABLE QStringList clearedOrderIds() const { return m_cleared; }
    Q_INVOKABLE int orderChanges() const { return int(m_orders.changes.size()); }
    // Each saved reservation: id, type ("placeholder" | "dayBlock"), date, days, customer
    // name (absent when none) and order id (absent when none).
    Q_INVOKABLE QVariantList savedReservations() const
    {
        QVariantList list;
        for (const AssemblyReservation &r : m_reservations.saved) {
            QVariantMap entry{{QStringLiteral("id"), r.id()},
                              {QStringLiteral("type"), r.isPlaceholder() ? QStringLiteral("placeholder") : QStringLiteral("dayBlock")},
                              {QStringLiteral("date"), r.reservationDate()},
                              {QStringLiteral("days"), r.reservationDateKeys()}};
            if (r.customerName())
                entry.insert(QStringLiteral("customerName"), *r.customerName());
            if (r.orderId())
                entry.insert(QStringLiteral("orderId"), *r.orderId());
            list.append(entry);
        }
        return list;
    }

private:
    bool m_installed = false;
    PlanOrderStore m_orders;
    PlanReservationStore m_reservations;
    std::vector<Order> m_shownOrders;
    std::vector<AssemblyReservation> m_shownReservations;
    QStringList m_cleared;
    int m_idsMade = 0;
};

} // namespace quorvalin::test
