#pragma once

#include "features/assembly_plan/models/assembly_reservation.h"
#include "features/orders/models/order.h"

#include <QString>

#include <memory>
#include <utility>
#include <variant>

namespace quorvalin {

struct AssemblyPlanOrderItem {
    Order order;
};

// Shares its record: one reservation shows on up to 14 days, and the plan copies a day's entries
// whenever it is rebuilt or reordered.
struct AssemblyPlanReservationItem {
    explicit AssemblyPlanReservationItem(AssemblyReservation record)
        : reservation(std::make_shared<const AssemblyReservation>(std::move(record)))
    {
    }
    explicit AssemblyPlanReservationItem(std::shared_ptr<const AssemblyReservation> shared) : reservation(std::move(shared)) {}

    std::shared_ptr<const AssemblyReservation> reservation;
};

// One entry of a day on the plan: an order or a reservation. Its id is the id of what it holds.
class AssemblyPlanItem {
public:
    AssemblyPlanItem(AssemblyPlanOrderItem item) : m_item(std::move(item)) {}
    AssemblyPlanItem(AssemblyPlanReservationItem item) : m_item(std::move(item)) {}

    const QString &id() const
    {
        return isOrder() ? order().id() : reservation().id();
    }
    bool isOrder() const { return std::holds_alternative<AssemblyPlanOrderItem>(m_item); }
    bool isReservation() const { return !isOrder(); }
    // Only for an order entry.
    const Order &order() const { return std::get<AssemblyPlanOrderItem>(m_item).order; }
    // Only for a reservation entry.
    const AssemblyReservation &reservation() const { return *std::get<AssemblyPlanReservationItem>(m_item).reservation; }
    bool isDayBlock() const { return isReservation() && reservation().isDayBlock(); }

private:
    std::variant<AssemblyPlanOrderItem, AssemblyPlanReservationItem> m_item;
};

} // namespace quorvalin
