/*
 * Writes where orders and reservations stand in the plan: the days an entry covers and its place
 * within a day. moveOrderToDate leads into placePlanItem, which restamps the entries of a day
 * among the current groups and hands a move to any other day to persistCrossPeriodMove. Orders
 * change through builders applied to the stored order, so checks made on the caller's copy are
 * repeated there. The place within a day is a time stamp, with neighbours a millisecond apart
 * after a placing. A saving span covers the writes, and the held orders change only after a write
 * succeeded.
 */
#include "features/assembly_plan/controllers/assembly_plan_controller.h"

#include "common/utils/order_production_stage_resolver.h"
#include "features/assembly_plan/repositories/assembly_reservation_repository.h"
#include "features/assembly_plan/utils/assembly_plan_grouping.h"
#include "features/assembly_plan/utils/assembly_plan_policy.h"
#include "features/assembly_plan/utils/assembly_plan_reorder.h"
#include "features/assembly_plan/utils/order_assembly_occupancy.h"
#include "features/assembly_plan/utils/reservation_assembly_occupancy.h"
#include "features/orders/models/order_copy_with.h"
#include "features/orders/repositories/order_repository.h"
#include "features/orders/utils/order_field_patches.h"
#include "features/orders/utils/order_logistics_policy.h"

#include <QPointer>
#include <QScopeGuard>

#include <algorithm>

namespace quorvalin {

namespace {

// The moved order's new days: shifted from the source day so that gaps stay, or the target day
// alone for an order without days. Throws the key's format error for an unreadable key.
QStringList movedDateKeys(const Order &order, const QString &sourceDateKey, const QString &targetDateKey)
{
    const QStringList keys = OrderAssemblyOccupancy::dateKeys(order);
    if (keys.isEmpty())
        return {targetDateKey};
    // With gaps kept, an order on the 3rd and 5th dragged from the 3rd to the 10th lands on the
    // 10th and 12th; dragged by its 5th to the 10th, it lands on the 8th and 10th.
    return OrderAssemblyOccupancy::shiftKeys(keys, sourceDateKey, targetDateKey);
}

// Moves the stored order, so that days another device gave it in the meantime move with it,
// and only while the stored order may still be planned.
OrderChangeBuilder moveBuilder(std::optional<AppUser> user, QString sourceDateKey, QString targetDateKey, LocalDateTime assignedAt,
                               std::optional<QString> owner, LocalDateTime sortAt)
{
    // Everything is captured by value because the builder is used after this function has
    // returned. Returning no change means that nothing is to be written.
    return [=](const Order &stored, std::optional<std::int64_t>) -> std::optional<OrderChange> {
        if (!OrderLogisticsPolicy::canSetAssemblyDate(stored, user))
            return std::nullopt;
        const QStringList keys = movedDateKeys(stored, sourceDateKey, targetDateKey);
        const Order planned = OrderAssemblyOccupancy::applyDateKeys(stored, keys, assignedAt, owner, sortAt);
        // The patch is taken from the planned copy and covers the assembly plan fields, so the
        // write does not carry the rest of the order.
        return OrderChange{planned, OrderFieldPatches::assemblyPlan(planned), std::nullopt};
    };
}

// A new place within the day and nothing else: an order that left the day meanwhile keeps what
// is stored.
OrderChangeBuilder restampBuilder(QString dateKey, LocalDateTime sortAt)
{
    return [=](const Order &stored, std::optional<std::int64_t>) -> std::optional<OrderChange> {
        // Checked against the stored days and not the caller's: a stamp meant for this day would
        // otherwise change the order's place on a day it has since moved to.
        if (!OrderAssemblyOccupancy::dateKeys(stored).contains(dateKey))
            return std::nullopt;
        OrderReplacements with;
        with.assemblyPlanSortAt = sortAt;
        const Order restamped = OrderCopyWith::copyWith(stored, with);
        return OrderChange{restamped, OrderFieldPatches::assemblyPlanSortAt(restamped), std::nullopt};
    };
}

// Adds an order the list lacks, since a placed order may come from a repository read and not from
// the plan.
void putOrder(std::vector<Order> &orders, const Order &order)
{
    const auto found = std::find_if(orders.begin(), orders.end(), [&](const Order &held) { return held.id() == order.id(); });
    if (found == orders.end())
        orders.push_back(order);
    else
        *found = order;
}

// Unlike putOrder, this adds nothing: a reservation missing from the list is skipped.
void replaceReservation(std::vector<AssemblyReservation> &reservations, const AssemblyReservation &reservation)
{
    const auto found = std::find_if(reservations.begin(), reservations.end(),
                                    [&](const AssemblyReservation &held) { return held.id() == reservation.id(); });
    if (found != reservations.end())
        *found = reservation;
}

// With no latest yet the candidate wins; on equal times the latest is kept, so the result never
// moves backwards.
LocalDateTime laterOf(const std::optional<LocalDateTime> &latest, const LocalDateTime &candidate)
{
    return latest && !candidate.isAfter(*latest) ? *latest : candidate;
}

} // namespace

QCoro::Task<bool> AssemblyPlanController::moveOrderToDate(Order order, QString targetDateKey)
{
    // An order without days has no anchor and takes the target as its source. placePlanItem still
    // treats it as a new placing, because its same-day test also asks for existing days.
    const QString sourceDateKey = OrderAssemblyOccupancy::anchorDateKey(order).value_or(targetDateKey);
    const auto group = std::find_if(m_dayGroups.begin(), m_dayGroups.end(),
                                    [&](const AssemblyPlanDayGroup &day) { return day.dateKey == targetDateKey; });
    // The end of the day's open entries: placeItem puts finished entries after it.
    const int targetIndex = group == m_dayGroups.end() ? 0 : int(group->items.size());
    auto placing = placePlanItem(AssemblyPlanOrderDrag{std::move(order), sourceDateKey}, std::move(targetDateKey), targetIndex);
    const bool placed = co_await placing;
    co_return placed;
}

QCoro::Task<bool> AssemblyPlanController::placePlanItem(AssemblyPlanOrderDrag request, QString targetDateKey, int targetIndex)
{
    const std::optional<AppUser> user = currentUser();
    if (!AssemblyPlanPolicy::canWriteReservations(user))
        co_return false;
    const Order &order = request.order;
    if (OrderProductionStageResolver::isFullyCompleted(order))
        co_return false;
    // Reordering within a day needs only the right to write reservations, while a change of days
    // must also pass canSetAssemblyDate. An order without days never counts as same-day, even when
    // source and target keys are equal.
    const bool sameDay = !OrderAssemblyOccupancy::dateKeys(order).isEmpty() && request.sourceDateKey == targetDateKey;
    if (!sameDay && !OrderLogisticsPolicy::canSetAssemblyDate(order, user))
        co_return false;

    const auto group = std::find_if(m_dayGroups.begin(), m_dayGroups.end(),
                                    [&](const AssemblyPlanDayGroup &day) { return day.dateKey == targetDateKey; });
    // A day without a group has no entries here to restamp. Staying on it is already done and
    // counts as success; moving to it writes the one order alone.
    if (group == m_dayGroups.end()) {
        if (sameDay)
            co_return true;
        auto moving = persistCrossPeriodMove(std::move(request), std::move(targetDateKey));
        const bool moved = co_await moving;
        co_return moved;
    }
    const std::vector<AssemblyPlanItem> dayItems = group->items;
    const std::vector<AssemblyPlanItem> placed = AssemblyPlanReorder::placeItem(AssemblyPlanOrderItem{order}, dayItems, targetIndex);
    // Dropping an entry back where it was would only write new stamps, so it succeeds without a
    // write.
    if (sameDay && AssemblyPlanReorder::sameOrder(placed, dayItems))
        co_return true;

    // One base time serves the whole run. Reading the clock again for each entry would let slow
    // writes stretch the gaps and mix up the stamps.
    const LocalDateTime base = LocalDateTime::now();
    const std::optional<QString> owner = m_dependencies.ownerId(user);
    // An unreadable key fails here, before anything is written.
    if (!sameDay)
        OrderAssemblyOccupancy::applyDateKeys(order, movedDateKeys(order, request.sourceDateKey, targetDateKey), base, owner, base);

    // The controller may be destroyed while a write is awaited. The pointer then turns null, and
    // neither the guard nor the code after the check touches a dead object.
    QPointer<AssemblyPlanController> self = this;
    beginSaving();
    // Runs on each way out, including the early returns in the loop and a thrown write error, so
    // the saving count cannot stay raised.
    const auto saved = qScopeGuard([self] {
        if (self)
            self->endSaving();
    });
    // Results are gathered in copies, so the page does not see a half-renumbered day between two
    // writes.
    std::vector<Order> orders = m_orders;
    std::vector<AssemblyReservation> reservations = m_reservations;
    // Written one after another, each a millisecond after the one before.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const AssemblyPlanItem &item = placed[i];
        // With a base of 10:00:00.000, entries 0, 1 and 2 get .000, .001 and .002. The index is
        // widened to 64 bits before the multiplication.
        const LocalDateTime sortAt = base.addMicroseconds(qint64(i) * 1000);
        if (item.isReservation()) {
            AssemblyReservationCopyWith stamp;
            stamp.sortAt = sortAt;
            stamp.updatedAt = base;
            const AssemblyReservation restamped = item.reservation().copyWith(stamp);
            auto saving = reservationRepository().saveReservation(restamped);
            co_await saving;
            replaceReservation(reservations, restamped);
            continue;
        }
        // Only the dragged order changes its days, and only when it comes from another day. Its
        // new neighbours, and the order itself in a same-day drag, get a new stamp and nothing
        // more.
        const bool isMoved = !sameDay && item.id() == order.id();
        OrderChangeBuilder build =
            isMoved ? moveBuilder(user, request.sourceDateKey, targetDateKey, base, owner, sortAt) : restampBuilder(targetDateKey, sortAt);
        auto changing = orderRepository().changeOrder(item.id(), false, std::move(build));
        const std::optional<Order> written = co_await changing;
        if (!self)
            co_return false;
        // A neighbour that gives no order back has left the day meanwhile; it is passed over and
        // the rest of the day is still written.
        if (written)
            putOrder(orders, *written);
        else if (isMoved)
            co_return false; // the stored order may no longer be planned; the watch shows what is stored
    }
    if (!self)
        co_return false;
    // Both lists go in before the groups are rebuilt, because the groups are made from the two
    // together.
    publishOrders(std::move(orders));
    publishReservations(std::move(reservations));
    rebuildGroups();
    co_return true;
}

// Gives a stamp one millisecond after the last entry of the day, or none when the day has no
// stamped entry. It sees only the orders and reservations the controller holds.
std::optional<LocalDateTime> AssemblyPlanController::appendSortAtForDate(const QString &dateKey) const
{
    std::optional<LocalDateTime> latest;
    for (const Order &order : m_orders) {
        if (!OrderAssemblyOccupancy::dateKeys(order).contains(dateKey))
            continue;
        // An order never placed by hand counts with the time its date was assigned; one with
        // neither time does not affect the result.
        const std::optional<LocalDateTime> &sortAt = order.assemblyPlanSortAt() ? order.assemblyPlanSortAt() : order.plannedAssemblyDateAssignedAt();
        if (sortAt)
            latest = laterOf(latest, *sortAt);
    }
    for (const AssemblyReservation &reservation : m_reservations) {
        // A reservation has a creation time to fall back on, so each one on the day counts.
        if (ReservationAssemblyOccupancy::dateKeys(reservation).contains(dateKey))
            latest = laterOf(latest, reservation.sortAt().value_or(reservation.createdAt()));
    }
    if (!latest)
        return std::nullopt;
    // If the latest order stands at 09:00:00.000 and a reservation at 09:00:00.005, the new entry
    // gets 09:00:00.006.
    return latest->addMicroseconds(1000);
}

// Relies on placePlanItem having checked the user's rights; the builder checks the stored order
// once more. The other entries of the target day are not rewritten, so the order can only go to
// the end.
QCoro::Task<bool> AssemblyPlanController::persistCrossPeriodMove(AssemblyPlanOrderDrag request, QString targetDateKey)
{
    const std::optional<AppUser> user = currentUser();
    const LocalDateTime base = LocalDateTime::now();
    // A day without stamped entries has nothing to follow, so the present time opens it.
    const LocalDateTime sortAt = appendSortAtForDate(targetDateKey).value_or(base);
    const std::optional<QString> owner = m_dependencies.ownerId(user);
    // An unreadable key fails here, before anything is written.
    OrderAssemblyOccupancy::applyDateKeys(request.order, movedDateKeys(request.order, request.sourceDateKey, targetDateKey), base, owner,
                                          sortAt);

    QPointer<AssemblyPlanController> self = this;
    beginSaving();
    const auto saved = qScopeGuard([self] {
        if (self)
            self->endSaving();
    });
    auto changing = orderRepository().changeOrder(request.order.id(), false,
                                                  moveBuilder(user, request.sourceDateKey, targetDateKey, base, owner, sortAt));
    const std::optional<Order> written = co_await changing;
    if (!self || !written)
        co_return false;
    // Copied after the write, so orders the watch delivered while it ran are kept.
    std::vector<Order> orders = m_orders;
    putOrder(orders, *written);
    publishOrders(std::move(orders));
    rebuildGroups();
    co_return true;
}

QCoro::Task<bool> AssemblyPlanController::setOrderAssemblyOccupancy(QStringList pickedDateKeys, Order order)
{
    const std::optional<AppUser> user = currentUser();
    if (!OrderLogisticsPolicy::canSetAssemblyDate(order, user))
        co_return false;
    // The picked days are fitted to the days the order has now. This first pass on the caller's
    // copy refuses an empty result before a saving span opens.
    const QStringList days = OrderAssemblyOccupancy::clampPickerKeys(OrderAssemblyOccupancy::dateKeys(order), pickedDateKeys);
    if (days.isEmpty())
        co_return false;
    const LocalDateTime now = LocalDateTime::now();
    const std::optional<QString> owner = m_dependencies.ownerId(user);
    // An unreadable key fails here, before anything is written.
    OrderAssemblyOccupancy::applyDateKeys(order, days, now, owner, order.assemblyPlanSortAt().value_or(now));

    QPointer<AssemblyPlanController> self = this;
    beginSaving();
    const auto saved = qScopeGuard([self] {
        if (self)
            self->endSaving();
    });
    // The picked days apply to the order as stored: its place within the day stays.
    OrderChangeBuilder build = [user, owner, now, pickedDateKeys](const Order &stored,
                                                                  std::optional<std::int64_t>) -> std::optional<OrderChange> {
        if (!OrderLogisticsPolicy::canSetAssemblyDate(stored, user))
            return std::nullopt;
        // Fitted again to the stored days, which may differ from those of the caller's copy; the
        // result of the first pass is not reused.
        const QStringList storedDays = OrderAssemblyOccupancy::clampPickerKeys(OrderAssemblyOccupancy::dateKeys(stored), pickedDateKeys);
        if (storedDays.isEmpty())
            return std::nullopt;
        const Order planned =
            OrderAssemblyOccupancy::applyDateKeys(stored, storedDays, now, owner, stored.assemblyPlanSortAt().value_or(now));
        return OrderChange{planned, OrderFieldPatches::assemblyPlan(planned), std::nullopt};
    };
    auto changing = orderRepository().changeOrder(order.id(), false, std::move(build));
    const std::optional<Order> written = co_await changing;
    if (!self || !written)
        co_return false;
    // The order is stored even when the plan does not hold it; in that case the held list stays as
    // it is and the result is still true.
    replaceOrder(*written);
    co_return true;
}

QCoro::Task<bool> AssemblyPlanController::setReservationOccupancy(QStringList pickedDateKeys, AssemblyReservation reservation)
{
    if (!AssemblyPlanPolicy::canWriteReservations(currentUser()))
        co_return false;
    const QStringList days = OrderAssemblyOccupancy::clampPickerKeys(ReservationAssemblyOccupancy::dateKeys(reservation), pickedDateKeys);
    if (days.isEmpty())
        co_return false;
    const LocalDateTime now = LocalDateTime::now();
    // The reservation keeps its place within the day, and one without a stamp is placed at the
    // present time.
    const AssemblyReservation placed =
        ReservationAssemblyOccupancy::applyDateKeys(reservation, days, reservation.sortAt().value_or(now), now);
    // updateReservation opens the saving span and repeats the rights check, so neither a span nor
    // a direct repository call is needed here.
    auto updating = updateReservation(placed);
    const std::optional<AssemblyReservation> stored = co_await updating;
    co_return stored.has_value();
}

} // namespace quorvalin
