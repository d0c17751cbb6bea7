/*
 * Converts priorities to their stored names and back, and builds the label keys from those same
 * names, so changing a stored name changes its label key too.
 */
#include "features/orders/models/order_priority.h"

namespace quorvalin {

QString OrderPriorityStorage::storageValue(OrderPriority priority)
{
    switch (priority) {
    case OrderPriority::urgent:
        return QStringLiteral("urgent");
    case OrderPriority::high:
        return QStringLiteral("high");
    case OrderPriority::normal:
        return QStringLiteral("normal");
    case OrderPriority::low:
        return QStringLiteral("low");
    }
    return QStringLiteral("normal");
}

OrderPriority OrderPriorityStorage::fromStorageValue(const std::optional<QString> &value)
{
    if (!value)
        return OrderPriority::normal;
    if (*value == QLatin1String("onHold"))
        return OrderPriority::low;
    // Compares against what storageValue writes, so the two directions cannot drift apart. Case
    // counts: "Urgent" matches nothing and ends as normal.
    for (OrderPriority priority : kAll) {
        if (storageValue(priority) == *value)
            return priority;
    }
    return OrderPriority::normal;
}

QString OrderPriorityStorage::labelKey(OrderPriority priority)
{
    return QStringLiteral("order_priority_") + storageValue(priority);
}

} // namespace quorvalin
