/*
 * Builds the orders and reservations for plan rule tests as plain values, with no store or clock
 * behind them. Each record is created at the same midnight, so creation time never tells two of
 * them apart; only what the test passes in, such as the id or sort time, does. The variants copy a
 * record's fields, change the copy and build a new record, leaving the one passed in untouched.
 */
#pragma once

#include "common/utils/local_date_time.h"
#include "features/assembly_plan/models/assembly_reservation.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/orders/models/order.h"
#include "features/orders/models/order_production_stage_entry.h"
#include "support/order_record_samples.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorvalin::test {

// A UTC instant on 2026-03-02 (a Monday) at the given hour and minute: the sort times of plan tests.
inline LocalDateTime planClock(int hour, int minute = 0, int millisecond = 0)
{
    // The millisecond lets two times within one minute still have a clear order.
    return LocalDateTime(2026, 3, 2, hour, minute, 0, millisecond, 0, true);
}

// An approved order planned on the keys (the first is the anchor), sorted at sortAt.
inline Order planRuleOrder(const QString &id, const QStringList &keys, std::optional<LocalDateTime> sortAt = std::nullopt)
{
    Order::Fields f = newOrderFields();
    f.id = id;
    f.status = OrderStatus::approved;
    // Without keys the order has no planned date set here. One key sets only the date; the key
    // list is filled from two keys on.
    if (!keys.isEmpty()) {
        f.plannedAssemblyDate = AssemblyPlanDateCodec::storageUtcFromDateKey(keys.first());
        f.plannedAssemblyDateKeys = keys.size() > 1 ? keys : QStringList();
    }
    f.assemblyPlanSortAt = sortAt;
    f.createdAt = planClock(0);
    return Order(std::move(f));
}

// The order with every stage of its production done.
inline Order planRuleCompleted(const Order &order)
{
    Order::Fields f = order.fields();
    // The labels here and in the entries must match for each stage to count as done.
    f.productionStageSnapshot = {QStringLiteral("Cutting"), QStringLiteral("Welding")};
    OrderProductionStageEntry::Fields cutting;
    cutting.stageLabel = QStringLiteral("Cutting");
    OrderProductionStageEntry::Fields welding;
    welding.stageLabel = QStringLiteral("Welding");
    f.completedProductionStages = {OrderProductionStageEntry(cutting), OrderProductionStageEntry(welding)};
    return Order(std::move(f));
}

inline AssemblyReservation planRuleReservation(const QString &id, AssemblyReservationType type, const QString &anchor,
                                               const QStringList &keys = {}, std::optional<LocalDateTime> sortAt = std::nullopt)
{
    AssemblyReservation::Fields f;
    f.id = id;
    f.type = type;
    f.reservationDate = anchor;
    // Kept just as passed, even for a single key, unlike planRuleOrder, which drops a list of one.
    f.reservationDateKeys = keys;
    f.sortAt = sortAt;
    f.createdByUserId = QStringLiteral("manager-1");
    f.createdAt = planClock(0);
    f.updatedAt = planClock(0);
    return AssemblyReservation(std::move(f));
}

inline AssemblyReservation planRulePlaceholder(const QString &id, const QString &anchor, const QStringList &keys = {},
                                               std::optional<LocalDateTime> sortAt = std::nullopt)
{
    return planRuleReservation(id, AssemblyReservationType::Placeholder, anchor, keys, sortAt);
}

inline AssemblyReservation planRuleDayBlock(const QString &id, const QString &anchor, std::optional<LocalDateTime> sortAt = std::nullopt)
{
    // A day block made here covers its anchor day only; use planRuleReservation for one with
    // several keys.
    return planRuleReservation(id, AssemblyReservationType::DayBlock, anchor, {}, sortAt);
}

inline AssemblyReservation planRuleWith(const AssemblyReservation &reservation, const std::function<void(AssemblyReservation::Fields &)> &change)
{
    AssemblyReservation::Fields f = reservation.fields();
    // Works on a copy of the fields. The function must not be empty, since calling an empty
    // std::function throws.
    change(f);
    return AssemblyReservation(std::move(f));
}

} // namespace quorvalin::test
