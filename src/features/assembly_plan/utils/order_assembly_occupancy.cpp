/*
 * Works out which days an order's assembly occupies and writes changed days into a copy of the
 * order. dateKeys merges the planned date with the stored keys, and the anchor, the multi-day test
 * and the range label all read its result. applyDateKeys is the way back: the first key becomes
 * the planned date, and the list is kept only for two days or more. Keys are sorted as text, which
 * is date order as long as they have the form YYYY-MM-DD.
 */
#include "features/assembly_plan/utils/order_assembly_occupancy.h"

#include "features/assembly_plan/utils/assembly_plan_constants.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/orders/models/order_copy_with.h"

#include <algorithm>

namespace quorvalin::OrderAssemblyOccupancy {

namespace {

// Unique and ascending as text; an order's keys are neither trimmed nor parsed here.
QStringList normalisedOrderKeys(QStringList keys)
{
    // std::unique drops only equal neighbours, so the sort has to come first.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

QString formattedDay(const QString &key, const QString &languageCode)
{
    return AssemblyPlanDateCodec::formatAssemblyDate(AssemblyPlanDateCodec::storageUtcFromDateKey(key), languageCode);
}

} // namespace

QStringList dateKeys(const Order &order)
{
    // The planned date decides: without it the order occupies no day, even if keys are stored.
    const std::optional<QString> anchor = AssemblyPlanDateCodec::dateKeyFromAssemblyDate(order.plannedAssemblyDate());
    if (!anchor)
        return {};
    QStringList stored = normalisedOrderKeys(order.plannedAssemblyDateKeys());
    if (stored.isEmpty())
        return {*anchor};
    if (stored.contains(*anchor))
        return stored;
    // Sorted again after the append, since the planned day may belong before the stored ones:
    // stored 2025-03-05 and 2025-03-06 with a planned 2025-03-04 must give 2025-03-04 first.
    stored.append(*anchor);
    return normalisedOrderKeys(std::move(stored));
}

std::optional<QString> anchorDateKey(const Order &order)
{
    const QStringList keys = dateKeys(order);
    if (keys.isEmpty())
        return std::nullopt;
    // The earliest occupied day, which need not be the planned date's own key when an earlier one
    // is stored.
    return keys.first();
}

bool isMultiDay(const Order &order)
{
    return dateKeys(order).size() > 1;
}

bool isConsecutive(const QStringList &keys)
{
    // Normalising removes duplicates, which would otherwise break the one-day step below. An empty
    // list or a single key never enters the loop and counts as consecutive.
    const QStringList sorted = normalisedOrderKeys(keys);
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        if (AssemblyPlanDateCodec::addDaysToDateKey(sorted.at(i - 1), 1) != sorted.at(i))
            return false;
    }
    return true;
}

QString rangeLabel(const Order &order, const QString &languageCode)
{
    const QStringList keys = dateKeys(order);
    if (keys.isEmpty())
        return {};
    if (keys.size() == 1)
        return formattedDay(keys.first(), languageCode);
    if (isConsecutive(keys))
        return formattedDay(keys.first(), languageCode) + QStringLiteral(" – ") + formattedDay(keys.last(), languageCode);
    QStringList days;
    for (const QString &key : keys)
        days.append(formattedDay(key, languageCode));
    return days.join(QStringLiteral(", "));
}

QStringList persistKeys(const QStringList &keys)
{
    const QStringList normalised = normalisedOrderKeys(keys);
    // A single day needs no list, because dateKeys rebuilds it from the planned date alone.
    return normalised.size() > 1 ? normalised : QStringList();
}

QStringList clampPickerKeys(const QStringList &previousKeys, const QStringList &pickedKeys)
{
    const QStringList picked = normalisedOrderKeys(pickedKeys);
    // An empty or too long pick is rejected as a whole, not cut down to the limit.
    if (!picked.isEmpty() && picked.size() <= AssemblyPlanConstants::kMaxOccupancyDays)
        return picked;
    return normalisedOrderKeys(previousKeys);
}

QStringList shiftKeys(const QStringList &keys, const QString &fromKey, const QString &toKey)
{
    // From 2025-03-10 to 2025-03-12 the offset is 2, so the 10th and 11th become the 12th and
    // 13th; gaps between days are kept.
    const int offset = AssemblyPlanDateCodec::dayOffset(fromKey, toKey);
    if (offset == 0)
        return normalisedOrderKeys(keys);
    QStringList moved;
    moved.reserve(keys.size());
    for (const QString &key : keys)
        moved.append(AssemblyPlanDateCodec::addDaysToDateKey(key, offset));
    return normalisedOrderKeys(std::move(moved));
}

Order applyDateKeys(const Order &order, const QStringList &keys, const LocalDateTime &assignedAt,
                    const std::optional<QString> &assignedByUserId, const std::optional<LocalDateTime> &sortAt)
{
    const QStringList normalised = normalisedOrderKeys(keys);
    if (normalised.isEmpty()) {
        OrderClearFlags clear;
        // Clearing the date is enough to free every day, as dateKeys returns none without it.
        clear.clearPlannedAssemblyDate = true;
        return OrderCopyWith::copyWith(order, {}, clear);
    }
    OrderReplacements with;
    with.plannedAssemblyDate = AssemblyPlanDateCodec::storageUtcFromDateKey(normalised.first());
    with.plannedAssemblyDateKeys = persistKeys(normalised);
    with.plannedAssemblyDateAssignedAt = assignedAt;
    with.plannedAssemblyDateAssignedByUserId = assignedByUserId;
    with.assemblyPlanSortAt = sortAt.value_or(assignedAt);
    return OrderCopyWith::copyWith(order, with);
}

} // namespace quorvalin::OrderAssemblyOccupancy
