#pragma once

#include "common/utils/local_date_time.h"
#include "features/orders/models/order.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// The business days an order's assembly occupies, and how they change.
namespace OrderAssemblyOccupancy {

// None without a planned date; else the stored keys (unique, sorted) with the planned date's key.
QStringList dateKeys(const Order &order);
std::optional<QString> anchorDateKey(const Order &order);
bool isMultiDay(const Order &order);
bool isConsecutive(const QStringList &keys);
// "" without days; one day: its date; consecutive days: first " – " last; else all, ", ".
QString rangeLabel(const Order &order, const QString &languageCode);
// The normalised keys when there are more than one, else none.
QStringList persistKeys(const QStringList &keys);
// The picked keys when they hold 1 to 14, else the previous ones; normalised.
QStringList clampPickerKeys(const QStringList &previousKeys, const QStringList &pickedKeys);
// Every key moved by the days from fromKey to toKey, normalised.
QStringList shiftKeys(const QStringList &keys, const QString &fromKey, const QString &toKey);
// Empty keys clear the planned date; otherwise the date is the first key's stored instant, the
// keys are kept (persistKeys), the assignment is stamped and the sort key is sortAt or the
// assignment time.
Order applyDateKeys(const Order &order, const QStringList &keys, const LocalDateTime &assignedAt,
                    const std::optional<QString> &assignedByUserId, const std::optional<LocalDateTime> &sortAt = std::nullopt);

} // namespace OrderAssemblyOccupancy

} // namespace quorvalin
