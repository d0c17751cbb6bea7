// STUB: owned by the records engineer, who replaces this file whole.
#include "features/assembly_plan/utils/order_assembly_occupancy.h"

namespace quorvalin::OrderAssemblyOccupancy {

QStringList dateKeys(const Order &) { return {}; }
std::optional<QString> anchorDateKey(const Order &) { return std::nullopt; }
bool isMultiDay(const Order &) { return false; }
bool isConsecutive(const QStringList &) { return true; }
QString rangeLabel(const Order &, const QString &) { return {}; }
QStringList persistKeys(const QStringList &keys) { return keys; }
QStringList clampPickerKeys(const QStringList &previousKeys, const QStringList &) { return previousKeys; }
QStringList shiftKeys(const QStringList &keys, const QString &, const QString &) { return keys; }
Order applyDateKeys(const Order &order, const QStringList &, const LocalDateTime &, const std::optional<QString> &,
                    const std::optional<LocalDateTime> &)
{
    return order;
}

} // namespace quorvalin::OrderAssemblyOccupancy
