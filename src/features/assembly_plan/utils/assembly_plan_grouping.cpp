/*
 * Builds the plan's day groups by spreading orders and reservations over the days they occupy,
 * then sorting each day. Orders go in first, because a reservation is checked against the orders
 * already placed on the same day. While sorting, a day holds light entries pointing into the
 * caller's lists; the group items are made from them only at the end. The sort time and finished
 * rules are shared with sortTimeOf and isFinished, so other callers judge an entry as the grouping
 * does.
 */
#include "features/assembly_plan/utils/assembly_plan_grouping.h"

#include "common/utils/order_production_stage_resolver.h"
#include "features/assembly_plan/services/assembly_plan_service.h"
#include "features/assembly_plan/utils/order_assembly_occupancy.h"
#include "features/assembly_plan/utils/reservation_assembly_occupancy.h"

#include <QDebug>
#include <QHash>

#include <algorithm>

namespace quorvalin::AssemblyPlanGrouping {

namespace {

const LocalDateTime &orderSortTime(const Order &order)
{
    if (order.assemblyPlanSortAt())
        return *order.assemblyPlanSortAt();
    if (order.plannedAssemblyDateAssignedAt())
        return *order.plannedAssemblyDateAssignedAt();
    return order.createdAt();
}

const LocalDateTime &reservationSortTime(const AssemblyReservation &reservation)
{
    return reservation.sortAt() ? *reservation.sortAt() : reservation.createdAt();
}

bool isFinishedReservation(const AssemblyReservation &reservation)
{
    return reservation.isPlaceholder() && reservation.isDelivered();
}

// One entry of a day while the day is sorted: what the order looks at, taken once per entry.
struct GroupingEntry {
    bool finished = false;
    // In UTC fields, so that comparisons never convert.
    LocalDateTime sortTime;
    // Points into the caller's order or reservation, as do the two below, so those lists must stay
    // in place until the groups are built. Exactly one of order and reservation is set, and a null
    // order marks a reservation.
    const QString *id = nullptr;
    const Order *order = nullptr;
    const AssemblyReservation *reservation = nullptr;
};

// Open before finished, then earlier sort time, then id as text.
bool entryComesFirst(const GroupingEntry &a, const GroupingEntry &b)
{
    if (a.finished != b.finished)
        return !a.finished;
    const int byTime = LocalDateTime::compare(a.sortTime, b.sortTime);
    if (byTime != 0)
        return byTime < 0;
    // Settles equal times, so the result does not hang on the order of the input lists.
    return *a.id < *b.id;
}

LocalDateTime inUtcFields(const LocalDateTime &time)
{
    return time.isUtc() ? time : time.toUtc();
}

// Canonical keys are "YYYY-MM-DD"; anything else can match no shown day.
bool isCanonicalDateKey(const QString &key)
{
    // The length is tested first, so that positions 4 and 7 exist. Only the shape is checked:
    // "2024-13-45" passes.
    if (key.size() != 10 || key.at(4) != QLatin1Char('-') || key.at(7) != QLatin1Char('-'))
        return false;
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (i != 4 && i != 7 && !key.at(i).isDigit())
            return false;
    }
    return true;
}

// Called for keys outside the shown days. A well-formed one usually just belongs to another period
// and is passed over silently.
void noteUnreadableKey(const char *kind, const QString &id, const QString &key)
{
    if (!isCanonicalDateKey(key))
        qDebug().noquote() << "Assembly plan:" << kind << id << "has a day key that is not a date, shown on no day:" << key;
}

// The first orderCount entries are the day's orders and reservations follow them, until the day is
// sorted.
struct DayEntries {
    std::vector<GroupingEntry> entries;
    qsizetype orderCount = 0;
    bool hasDayBlock = false;
};

} // namespace

std::vector<AssemblyPlanDayGroup> buildWeekGroups(const ReportingPeriod &period, const std::vector<Order> &orders,
                                                  const std::vector<AssemblyReservation> &reservations)
{
    const QStringList shownDays = AssemblyPlanService::weekDateKeys(period);
    QHash<QString, qsizetype> dayIndex;
    dayIndex.reserve(shownDays.size());
    for (qsizetype i = 0; i < shownDays.size(); ++i)
        dayIndex.insert(shownDays.at(i), i);
    // Same positions as shownDays, so an index from dayIndex serves both.
    std::vector<DayEntries> days(std::size_t(shownDays.size()));

    for (const Order &order : orders) {
        if (order.status() == OrderStatus::cancelled)
            continue;
        const QStringList keys = OrderAssemblyOccupancy::dateKeys(order);
        // Worked out at the first shown day and reused for the order's other days; an order with
        // no shown day skips the work.
        std::optional<bool> finished;
        for (const QString &key : keys) {
            const auto found = dayIndex.constFind(key);
            if (found == dayIndex.cend()) {
                noteUnreadableKey("order", order.id(), key);
                continue;
            }
            if (!finished)
                finished = OrderProductionStageResolver::isFullyCompleted(order);
            DayEntries &day = days[std::size_t(*found)];
            day.entries.push_back({*finished, inUtcFields(orderSortTime(order)), &order.id(), &order, nullptr});
            ++day.orderCount;
        }
    }

    for (const AssemblyReservation &reservation : reservations) {
        const QStringList keys = ReservationAssemblyOccupancy::dateKeys(reservation);
        for (const QString &key : keys) {
            const auto found = dayIndex.constFind(key);
            if (found == dayIndex.cend()) {
                noteUnreadableKey("reservation", reservation.id(), key);
                continue;
            }
            DayEntries &day = days[std::size_t(*found)];
            // The linked order stands for its placeholder on the days it shows.
            if (reservation.orderId()) {
                // Searches the leading orders only, so a reservation with the same id cannot
                // match. The check is made per day: with the order on the 11th and 12th and its
                // placeholder on the 12th and 13th, the placeholder is hidden on the 12th and
                // shown on the 13th. A cancelled order was never placed, so its placeholder stays
                // visible.
                const auto linkedShows = std::any_of(day.entries.cbegin(), day.entries.cbegin() + day.orderCount,
                                                     [&](const GroupingEntry &entry) { return *entry.id == *reservation.orderId(); });
                if (linkedShows)
                    continue;
            }
            day.entries.push_back(
                {isFinishedReservation(reservation), inUtcFields(reservationSortTime(reservation)), &reservation.id(), nullptr, &reservation});
            // Reached only for reservations that are shown; a hidden one does not mark the day.
            day.hasDayBlock = day.hasDayBlock || reservation.isDayBlock();
        }
    }

    std::vector<AssemblyPlanDayGroup> groups;
    groups.reserve(days.size());
    // Days without entries still yield a group, so the result has one group for each shown day, in
    // the same order.
    for (std::size_t i = 0; i < days.size(); ++i) {
        DayEntries &day = days[i];
        // Must come after both loops, since sorting mixes orders with reservations and ends the
        // meaning of orderCount.
        std::stable_sort(day.entries.begin(), day.entries.end(), entryComesFirst);
        AssemblyPlanDayGroup group;
        group.dateKey = shownDays.at(qsizetype(i));
        group.hasDayBlock = day.hasDayBlock;
        group.items.reserve(day.entries.size());
        for (const GroupingEntry &entry : day.entries) {
            if (entry.order)
                group.items.emplace_back(AssemblyPlanOrderItem{*entry.order});
            else
                group.items.emplace_back(AssemblyPlanReservationItem{*entry.reservation});
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

LocalDateTime sortTimeOf(const AssemblyPlanItem &item)
{
    // Returned as stored, without the change to UTC fields that the grouping makes for its
    // comparisons.
    return item.isOrder() ? orderSortTime(item.order()) : reservationSortTime(item.reservation());
}

bool isFinished(const AssemblyPlanItem &item)
{
    if (item.isOrder())
        return OrderProductionStageResolver::isFullyCompleted(item.order());
    return isFinishedReservation(item.reservation());
}

} // namespace quorvalin::AssemblyPlanGrouping
